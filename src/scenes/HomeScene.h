#pragma once
// The home screen. For now: the title, a Play button that starts the first
// level, and the back key quits. The full home screen (level map, endless
// mode, settings, promotions) replaces this.

#include "platform/Component.h"

class HomeScene : public lp::Component {
public:
    /// The Play button's action: puzzle mode at level 1.
    void PlayHome();
    /// Builds the screen's canvas, title and buttons in the current scene.
    static void Build();

protected:
    void Update() override;
};
