#pragma once
// An on/off switch drawn as two groups of pictures, one shown per state. The
// scene binds toggleDelegate to what the switch controls; both setting the
// state and tapping the switch raise it with the new state.

#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"

class CustomToggle : public lp::Component {
public:
    bool toggleState = false;
    /// Shown while on / while off (either may be missing).
    lp::Ref<lp::GameObject> OnGroup;
    lp::Ref<lp::GameObject> OffGroup;
    /// Raised with the new state by SetToggle and Toggle.
    std::function<void(bool)> toggleDelegate;

    /// The switch's button: the tap sound, then the other state.
    void Toggle();
    /// Shows state and raises toggleDelegate with it (even when unchanged).
    void SetToggle(bool enable);

    std::string TypeName() const override { return "CustomToggle"; }

private:
    void Apply(bool state);
};
