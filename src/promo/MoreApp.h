#pragma once
// The more-apps list: one entry per app of the configuration's more-apps
// list, in two columns (two rows a screen in landscape), built one entry a
// frame, with a picture, title, description and rating stars each. The
// container scrolls when dragged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/Sequence.h"
#include "promo/RemoteRecords.h"

namespace lp {
class GameObject;
class RectTransform;
class UIImage;
class UIText;
class WebRequest;
}  // namespace lp

/// One entry of the list.
class Item : public lp::Component {
public:
    MoreVo item;
    lp::UIText* Description = nullptr;
    lp::UIText* Title = nullptr;
    lp::UIImage* image = nullptr;
    /// The first star, also the template of the others.
    lp::GameObject* Star = nullptr;
    std::shared_ptr<lp::Sprite> sprite;
    std::shared_ptr<lp::Texture> text2d;
    std::shared_ptr<lp::WebRequest> www;

    /// Fills the entry; false when its star count is not a decimal integer.
    bool SetItem(const MoreVo& entry, bool landscape);
    /// Opens the entry's app address.
    void ItemClick();

    std::string TypeName() const override { return "Item"; }

protected:
    void OnDestroy() override;

private:
    lp::Sequence ShowPicture();
};

class MoreApp : public lp::Component {
public:
    /// The most stars an entry shows, whatever its document says.
    static constexpr int kMaxStars = 10;
    static constexpr float kPitch = 295;

    std::vector<Item*> MoreAppItem;
    /// Builders of the left-column (0) and right-column (1) entry under a parent.
    std::function<Item*(lp::Transform* parent)> ItemTemplates[2];
    lp::RectTransform* Container = nullptr;
    float dtsize = 0;

    void ShowMoreApp();
    void HideMoreApp();

    std::string TypeName() const override { return "MoreApp"; }

    /// Builds the list's panel (hidden) under parent and returns its component.
    static MoreApp* Build(lp::Transform* parent, std::function<void()> onClose);

protected:
    void Update() override;

private:
    lp::Sequence Fill();
    float dragFrom_ = 0, containerFrom_ = 0;
    bool dragging_ = false;
};
