#pragma once
// The level advertisement of the level map: a button that shows while the
// configuration names both a link and a picture, and the panel it opens
// with the picture and a download button.

#include <memory>

#include "platform/Component.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class Transform;
class UIImage;
class WebRequest;
}  // namespace lp

class LevelAdsController : public lp::Component {
public:
    lp::GameObject* levelAdsBtn = nullptr;
    lp::GameObject* downloadBtn = nullptr;
    lp::GameObject* loading = nullptr;
    /// The panel.
    lp::GameObject* levelAds = nullptr;
    std::shared_ptr<lp::Sprite> icon;
    lp::UIImage* imageAds = nullptr;
    /// True while the panel is open (the level map reads it).
    static inline bool isPopupLevelAds = false;

    void PopupLevelAds();
    void HandleDownloadBtn();
    void CloseLevelAds();

    std::string TypeName() const override { return "LevelAdsController"; }

    /// Builds the button under buttonParent and the (hidden) panel under
    /// panelParent; returns the controller.
    static LevelAdsController* Build(lp::Transform* buttonParent, lp::Transform* panelParent);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<lp::WebRequest> www_;
};
