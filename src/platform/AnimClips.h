#pragma once
// Ready-made clips for the game's common motions. Each call returns a shared,
// immutable clip (built once, reused).

#include <memory>

#include "platform/AnimClip.h"

namespace lp {

class Animator;

namespace AnimClips {
/// Popup opening: scale 0 -> 1.08 -> 1 over 0.35 s while fading in.
std::shared_ptr<const AnimClip> OpenCoinPopup();
/// Popup closing: scale 1 -> 0 while fading out, 0.5 s.
std::shared_ptr<const AnimClip> HideCoinPopup();
/// Looping gentle breathe: scale 1 -> amount -> 1 every period seconds.
std::shared_ptr<const AnimClip> Pulse(float amount = 1.08f, float period = 0.8f);
/// Alpha 0 -> 1 and 1 -> 0 over seconds.
std::shared_ptr<const AnimClip> FadeIn(float seconds = 0.3f);
std::shared_ptr<const AnimClip> FadeOut(float seconds = 0.3f);
/// Appear with a bounce: scale 0 -> 1.2 -> 1 in 0.3 s.
std::shared_ptr<const AnimClip> Pop();
/// Flying text: rises by distance (local units) over seconds and fades out
/// in the last 40 %.
std::shared_ptr<const AnimClip> FloatUpAndFade(float distance = 1.0f, float seconds = 1.0f);
/// Side-to-side shake of the given amplitude (local units), decaying, 0.4 s.
std::shared_ptr<const AnimClip> Shake(float amplitude = 0.1f, float seconds = 0.4f);

/// Adds the popup states "OpenCoinPopup" and "HideCoinPopup" to an animator.
void AddPopupStates(Animator& animator);
}  // namespace AnimClips

}  // namespace lp
