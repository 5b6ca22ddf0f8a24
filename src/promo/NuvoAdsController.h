#pragma once
// The home screen's promotion surfaces: the full-screen house advertisement,
// the smart more-apps panel and the more-apps list. Opens and closes them and
// keeps the home popup state the home screen's back key reads. At most one
// of the two automatic promotions (smart panel, full-screen advertisement)
// shows in a run.

#include <memory>

#include "economy/Configurations.h"
#include "platform/Component.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
}

class NuvoAdsController : public lp::Component {
public:
    /// The full-screen panel; its child 0 holds the picture.
    lp::GameObject* FullScreen = nullptr;
    /// The object carrying the more-apps list.
    lp::GameObject* MoreApp = nullptr;
    /// The smart more-apps panel.
    lp::GameObject* SmartMoreApp = nullptr;
    Configurations::State LastState = Configurations::State::NOTHING;
    std::shared_ptr<lp::Sprite> sprite;
    /// The home popup state these surfaces keep (the home screen's own when
    /// it has one; else this object's).
    Configurations::State* state = &ownState_;

    /// Whether an automatic promotion may still show in this run.
    static inline bool isFirstTime = true;

    void ShowSmartMoreApps();
    void HideSmartMoreApps();
    void MoreAppShow();
    void MoreAppHide();
    void ShowFullScreen();
    void ClickImageFull();
    void CloseFullScreen();
    void ExitOK();
    /// The back key over these surfaces: closes the top-most open one; false when none was open.
    bool BackPress();

    std::string TypeName() const override { return "NuvoAdsController"; }

protected:
    void Start() override;
    void Update() override;

private:
    Configurations::State ownState_ = Configurations::State::NOTHING;
};
