#pragma once
// The input-script verb "FRAME shoot DEG": aims at DEG degrees (0 right, 90
// straight up) from the launcher and releases, through the normal touch
// path: a press in the touchable area on that bearing, released two frames later.

#include "platform/Math.h"

class GameplayController;

class ShootVerb {
public:
    /// Distance from the launcher of the scripted press, world units.
    static constexpr float kPressDistance = 1.5f;

    /// Registers the verb with the input scripts (before a script is parsed).
    static void Register();
    /// The world point a scripted shot presses for the controller's launcher.
    static lp::Vector3 PressPoint(const GameplayController& ctrl, float degrees);
    /// The angle the launcher fires at for "shoot DEG": the press goes to the
    /// screen and the launcher reads it back, which may move a shot on the
    /// edge of two cells by a hair. DEG itself when no level is in play.
    static float FlownDegrees(const GameplayController& ctrl, float degrees);
};
