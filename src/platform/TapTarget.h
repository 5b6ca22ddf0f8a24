#pragma once
// Marks a world-space object (a sprite the game hit-tests itself, such as a
// lantern or the waiting bubble) as a named on-screen control, so that input
// scripts can "tap" it and state dumps list it. UI buttons need no marker:
// every visible, interactable UIButton is a control already.
//
// The control's name is its object's name. It counts as on screen while the
// object is active, the component enabled, interactable() is true and the
// press point falls inside the screen.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace lp {

class TapTarget : public Component {
public:
    /// World-space offset of the press point from the object's position.
    Vector3 offset{0, 0, 0};
    /// When set and returning false, the control is not tappable now.
    std::function<bool()> interactable;

    std::string TypeName() const override { return "TapTarget"; }
};

}  // namespace lp
