#pragma once
// The smart more-apps panel: a few picture slots filled from the
// configuration's smart entries (the big advertisement first), each opening
// its app when tapped. Loads once per visit of the screen that holds it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class Transform;
class UIImage;
class WebRequest;
}  // namespace lp

/// Downloads a promotion picture into a slot: the stand-in shows meanwhile;
/// once it is there the picture replaces it and the download button shows.
/// Only addresses with a three-letter extension are downloaded. done gets
/// the sprite. Returns the request (null when nothing was started).
std::shared_ptr<lp::WebRequest> LoadSlotPicture(lp::Component* owner, const std::string& url, lp::UIImage* imageAds,
                                                lp::GameObject* loading, lp::GameObject* downloadBtn,
                                                std::function<void(std::shared_ptr<lp::Sprite>)> done);

class SmartMoreAppItem : public lp::Component {
public:
    std::string appUrl, imageUrl;
    std::shared_ptr<lp::Sprite> icon;
    lp::UIImage* imageAds = nullptr;
    lp::GameObject* downloadBtn = nullptr;
    lp::GameObject* loading = nullptr;

    /// Starts loading the slot's picture (nothing when it has none).
    void Load();
    /// Opens the slot's app when it has an address.
    void OnClickItem();
    std::string TypeName() const override { return "SmartMoreAppItem"; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<lp::WebRequest> www_;
};

class SmartMoreAppsController : public lp::Component {
public:
    std::vector<SmartMoreAppItem*> itemList;
    /// Shown instead of the slots when there are no entries.
    lp::GameObject* emptyLabel = nullptr;
    static inline bool isLoaded = false;

    std::string TypeName() const override { return "SmartMoreAppsController"; }

    /// Builds the panel (hidden) under parent: one big slot and three small
    /// ones, a button to the full list and the close button.
    static SmartMoreAppsController* Build(lp::Transform* parent, std::function<void()> onSeeAll,
                                          std::function<void()> onClose);

protected:
    void Awake() override;
    void OnEnable() override;
};
