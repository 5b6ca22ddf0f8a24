#pragma once
// The scene's lookup of bubble sprites by colour, and of the help, description
// and combo pictures other screens show.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

class SpriteManager : public lp::Component {
public:
    /// The instance of the current scene: set when its object is enabled,
    /// cleared when it is destroyed.
    static inline SpriteManager* _instance = nullptr;

    // Editor-set content (InstallDefaultContent fills it with the game's own looks).
    std::vector<std::shared_ptr<lp::Sprite>> BubbleSprites;  // colours 0 to 4
    std::shared_ptr<lp::Sprite> TransparentBubble;
    std::vector<std::shared_ptr<lp::Sprite>> LeafActiveSprites;
    std::vector<std::shared_ptr<lp::Sprite>> helps;
    std::vector<std::shared_ptr<lp::Sprite>> descs;
    std::vector<std::shared_ptr<lp::Sprite>> ComboSprites;

    /// The sprite of colour id (0 to 4) of the current scene's instance;
    /// nullptr for other ids or without an instance. arg is unused.
    static std::shared_ptr<lp::Sprite> GetSprite(int id, int arg = 0);
    std::shared_ptr<lp::Sprite> GetSpriteWithID(int id, int arg = 0) const;
    /// The neutralised bubble's look: the instance's TransparentBubble, or the
    /// game's own when there is no instance or it has none.
    static std::shared_ptr<lp::Sprite> TransparentSprite();

    /// Fills the sprite lists with the game's procedural looks.
    void InstallDefaultContent();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
