#include "art/BubbleClips.h"

#include <map>
#include <string>

#include "platform/Animator.h"

namespace {

const std::map<std::string, std::shared_ptr<const lp::AnimClip>>& Clips() {
    using lp::AnimClip;
    using lp::Ease;
    static const std::map<std::string, std::shared_ptr<const AnimClip>> clips = {
        // Idle animates nothing: whoever places a look keeps control of its scale.
        {"Idle", AnimClip::Make("Idle", 1, true).Share()},
        {"Touched", AnimClip::Make("Touched", 0.25f).Scale(0, 1).Scale(0.08f, {1.15f, 0.88f}, Ease::Out)
                        .Scale(0.25f, 1, Ease::InOut).Share()},
        {"Burst", AnimClip::Make("Burst", 0.3f).Scale(0, 1).Scale(0.3f, 1.45f, Ease::Out).Alpha(0, 1)
                      .Alpha(0.3f, 0, Ease::In).Share()},
        {"Break", AnimClip::Make("Break", 0.3f).Scale(0, 1).Scale(0.1f, 1.15f).Scale(0.3f, 0.2f, Ease::In)
                      .Alpha(0, 1).Alpha(0.3f, 0).Share()},
        // The ice shakes and swells as its shatter flies off (no colour track: a
        // turn may thaw dozens at once).
        {"IceBreak", AnimClip::Make("IceBreak", 0.25f).Rotate(0, 0).Rotate(0.06f, 8).Rotate(0.12f, -8)
                         .Rotate(0.18f, 0).Scale(0, 1).Scale(0.12f, 1.12f, Ease::Out).Scale(0.25f, 0.85f).Share()},
        // The shackle springs open, then the broken lock or chain drops away.
        {"LockBreak", AnimClip::Make("LockBreak", 0.5f).Scale(0, 1).Scale(0.08f, 1.25f, Ease::Out)
                          .Scale(0.5f, 0.9f).Move(0, {0, 0}).Move(0.1f, {0, 0.08f}, Ease::Out)
                          .Move(0.5f, {0.06f, -0.5f}, Ease::In).Rotate(0, 0).Rotate(0.5f, 35, Ease::In)
                          .Alpha(0, 1).Alpha(0.2f, 1).Alpha(0.5f, 0).Share()},
        // The morph mark spins away and back as the colour changes under it.
        {"Fade", AnimClip::Make("Fade", 0.5f).Rotate(0, 0).Rotate(0.5f, 360, Ease::InOut).Scale(0, 1)
                     .Scale(0.25f, 0.55f, Ease::In).Scale(0.5f, 1, Ease::Out).Alpha(0, 1).Alpha(0.25f, 0.25f)
                     .Alpha(0.5f, 1).Share()},
        {"DeathExplose", AnimClip::Make("DeathExplose", 0.8f).Scale(0, 1).Scale(0.5f, 1.3f, Ease::InOut)
                             .Scale(0.8f, 1.8f, Ease::In).Tint(0, lp::Color::White())
                             .Tint(0.5f, lp::Color(1, 0.3f, 0.3f, 1)).Tint(0.8f, lp::Color(1, 0.2f, 0.2f, 0))
                             .Share()},
        {"smoke_bubble_fade_out", AnimClip::Make("smoke_bubble_fade_out", 0.9f).Alpha(0, 1)
                                      .Alpha(0.9f, 0, Ease::Out).Scale(0, 1).Scale(0.9f, 1.2f).Share()},
        // The cannon kicks back along its barrel and settles.
        {"CannonShot", AnimClip::Make("CannonShot", 0.3f).Scale(0, 1).Scale(0.05f, {0.85f, 1.1f})
                           .Scale(0.3f, 1, Ease::Out).Move(0, {0, 0}).Move(0.05f, {-0.09f, 0}, Ease::Out)
                           .Move(0.3f, {0, 0}, Ease::InOut).Share()},
    };
    return clips;
}

}  // namespace

void BubbleClips::AddBubbleStates(lp::Animator& animator) {
    for (const auto& [name, clip] : Clips())
        animator.AddState(name, clip, name == "Touched" || name == "CannonShot" ? "Idle" : "");
    animator.defaultState = "Idle";
}

std::shared_ptr<const lp::AnimClip> BubbleClips::Clip(const std::string& state) {
    auto it = Clips().find(state);
    return it == Clips().end() ? nullptr : it->second;
}
