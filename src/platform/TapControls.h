#pragma once
// Named on-screen controls, for input scripts ("FRAME tap NAME") and the
// state dump's "controls" member.
//
// A control is a visible, interactable UIButton whose centre is not covered
// by another UI element (the press would reach it), or a TapTarget in the
// world. Names are scene-object names. While a full-screen ad covers the
// game, the only control is its close control, "AdClose", once it can be
// pressed.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace lp {

struct TapControls {
    /// The screen point (pixels, origin bottom left) a tap on the control
    /// named `name` presses; false when no such control is on screen now.
    static bool Find(const std::string& name, Vector2& screenPoint);
    /// Names of the controls on screen now, sorted, each once.
    static std::vector<std::string> Visible();
    /// Presses mouse button 0 at `screenPoint` in the coming frame's input
    /// (call it before the frame runs, as input scripts do) and releases it at
    /// the same point holdFrames - 1 frames after the press (3: down, held,
    /// up), through the normal pointer path (UI buttons and the game's own
    /// touch handling).
    static void PressAndRelease(Vector2 screenPoint, int holdFrames = 3);
};

}  // namespace lp
