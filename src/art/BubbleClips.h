#pragma once
// The animation states every bubble look carries, as procedural clips:
// "Idle" (rest), "Touched", "Burst", "Break", "IceBreak", "LockBreak",
// "DeathExplose", "smoke_bubble_fade_out", "CannonShot" and "Fade" (the morph mark).

#include <memory>

#include "platform/AnimClip.h"

namespace lp {
class Animator;
}

class BubbleClips {
public:
    /// Adds every bubble state to animator and makes "Idle" its default state.
    static void AddBubbleStates(lp::Animator& animator);
    /// The clip of a state above; nullptr for other names.
    static std::shared_ptr<const lp::AnimClip> Clip(const std::string& state);
};
