/*
 * Toggle and SetToggle both end in Apply, which stores the state, shows the matching group and
 * then calls the delegate.
 */
#include "audio/CustomToggle.h"

#include "audio/AudioClipManager.h"

void CustomToggle::Toggle() {
    AudioClipManager::GetInstance()->TapButton();
    Apply(!toggleState);
}

void CustomToggle::SetToggle(bool enable) { Apply(enable); }

void CustomToggle::Apply(bool state) {
    toggleState = state;
    if (lp::GameObject* on = OnGroup.get()) on->SetActive(state);
    if (lp::GameObject* off = OffGroup.get()) off->SetActive(!state);
    if (toggleDelegate) toggleDelegate(state);
}
