#pragma once
// The home screen. For now: the title, a Play button that starts the first
// level, the sound and music switches, the home music, and the back key quits. The full home screen (level map, endless
// mode, settings, promotions) replaces this.

#include "platform/Component.h"

class HomeScene : public lp::Component {
public:
    /// The Play button's action: puzzle mode at level 1.
    void PlayHome();
    /// Builds the screen's canvas, title and buttons in the current scene.
    static void Build();

protected:
    /// Starts the home music (when music is on).
    void Start() override;
    void Update() override;

private:
    class NuvoAdsController* promotions_ = nullptr;
};
