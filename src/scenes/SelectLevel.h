#pragma once
// One level button of the map: its number, its stars and whether it may be
// played. A locked button hides its number and stars and shows a padlock; a
// level whose document failed to load shows as unavailable and says so when
// tapped.

#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace lp

class SelectLevel : public lp::Component {
public:
    int ID = 1;
    lp::UIText* MapName = nullptr;
    lp::UIImage* StarContainer = nullptr;
    /// The pictures for 0 to 3 stars.
    std::array<std::shared_ptr<lp::Sprite>, 4> starOn;
    lp::UIButton* button = nullptr;
    lp::UIImage* face = nullptr;
    lp::GameObject* lockMark = nullptr;
    lp::GameObject* brokenMark = nullptr;

    /// Shows level id: its number and stars when it may be played, else the lock.
    void SetLevel(int id);
    /// Whether the button takes taps (unlocked, or level 1, or a broken level
    /// that must say why it does not open).
    bool interactable() const;
    /// Whether the level's document failed to load.
    bool unavailable() const { return unavailable_; }
    /// The button's tap: 0.3 s later Selected (the button's own delay).
    void Select();
    /// Remembers the level as last visited and opens its play dialog.
    void Selected();
    /// Gives the button the current-level or other-level face.
    void SetIcon(const std::shared_ptr<lp::Sprite>& sprite);

    /// Whether level id may be played: level 1 always, others once unlocked.
    static bool IsUnlocked(int id);
    /// The stored stars of level id, 0 to 3.
    static int StoredStars(int id);

    std::string TypeName() const override { return "SelectLevel"; }

private:
    bool unavailable_ = false;
};
