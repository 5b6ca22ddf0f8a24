/*
 * Builds the stock motions out of keyframes and hands them out as shared immutable clips. Clips
 * without parameters live in function-local statics; those with parameters go through Cached, with
 * one map per function keyed by the exact arguments. Entries are not removed, so each distinct
 * argument set stays in memory for the rest of the run.
 */
#include "platform/AnimClips.h"

#include <map>
#include <tuple>

#include "platform/Animator.h"

namespace lp {

namespace {

// Clips with parameters are cached per parameter set; the game asks for few.
template <class Key, class Build>
std::shared_ptr<const AnimClip> Cached(std::map<Key, std::shared_ptr<const AnimClip>>& cache, const Key& key,
                                       Build build) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The build lambda runs only on a miss, and later callers with an equal key get this same
    // object.
    auto clip = build().Share();
    cache.emplace(key, clip);
    return clip;
}

}  // namespace

namespace AnimClips {

std::shared_ptr<const AnimClip> OpenCoinPopup() {
    // Alpha is full at 0.2 s, before the overshoot peaks at 0.25 s, and then holds at 1.
    static const auto clip = AnimClip::Make("OpenCoinPopup", 0.35f)
                                 .Scale(0, 0)
                                 .Scale(0.25f, 1.08f, Ease::Out)
                                 .Scale(0.35f, 1, Ease::InOut)
                                 .Alpha(0, 0)
                                 .Alpha(0.2f, 1, Ease::Out)
                                 .Share();
    return clip;
}

std::shared_ptr<const AnimClip> HideCoinPopup() {
    // Ease::In starts slowly: halfway, at 0.25 s, scale and alpha are still 0.75.
    static const auto clip = AnimClip::Make("HideCoinPopup", 0.5f)
                                 .Scale(0, 1)
                                 .Scale(0.5f, 0, Ease::In)
                                 .Alpha(0, 1)
                                 .Alpha(0.5f, 0, Ease::In)
                                 .Share();
    return clip;
}

std::shared_ptr<const AnimClip> Pulse(float amount, float period) {
    static std::map<std::pair<float, float>, std::shared_ptr<const AnimClip>> cache;
    return Cached(cache, std::make_pair(amount, period), [&] {
        // A period of 0 or less falls back to 0.8 s so that the loop has a length; the cache key
        // keeps the period as passed.
        float p = period > 0 ? period : 0.8f;
        return AnimClip::Make("Pulse", p, true).Scale(0, 1).Scale(p / 2, amount, Ease::InOut).Scale(p, 1, Ease::InOut);
    });
}

std::shared_ptr<const AnimClip> FadeIn(float seconds) {
    static std::map<float, std::shared_ptr<const AnimClip>> cache;
    return Cached(cache, seconds, [&] { return AnimClip::Make("FadeIn", seconds).Alpha(0, 0).Alpha(seconds, 1); });
}

std::shared_ptr<const AnimClip> FadeOut(float seconds) {
    static std::map<float, std::shared_ptr<const AnimClip>> cache;
    return Cached(cache, seconds, [&] { return AnimClip::Make("FadeOut", seconds).Alpha(0, 1).Alpha(seconds, 0); });
}

std::shared_ptr<const AnimClip> Pop() {
    static const auto clip = AnimClip::Make("Pop", 0.3f)
                                 .Scale(0, 0)
                                 .Scale(0.18f, 1.2f, Ease::Out)
                                 .Scale(0.3f, 1, Ease::InOut)
                                 .Share();
    return clip;
}

std::shared_ptr<const AnimClip> FloatUpAndFade(float distance, float seconds) {
    static std::map<std::pair<float, float>, std::shared_ptr<const AnimClip>> cache;
    return Cached(cache, std::make_pair(distance, seconds), [&] {
        // The second alpha key repeats 1 so that the fade cannot start before 60 % of the time.
        // Ease::Out puts the object at 0.75 of the distance by half time.
        return AnimClip::Make("FloatUpAndFade", seconds)
            .Move(0, {0, 0})
            .Move(seconds, {0, distance}, Ease::Out)
            .Alpha(0, 1)
            .Alpha(seconds * 0.6f, 1)
            .Alpha(seconds, 0);
    });
}

std::shared_ptr<const AnimClip> Shake(float amplitude, float seconds) {
    static std::map<std::pair<float, float>, std::shared_ptr<const AnimClip>> cache;
    return Cached(cache, std::make_pair(amplitude, seconds), [&] {
        AnimClip c = AnimClip::Make("Shake", seconds);
        constexpr int kSwings = 8;
        c.Move(0, {0, 0});
        for (int i = 1; i < kSwings; ++i) {
            float decay = 1.0f - static_cast<float>(i) / kSwings;
            // With amplitude 0.1 and 0.4 s, the keys are +0.0875 at 0.05 s, -0.075 at 0.1 s, and
            // so on down to +0.0125 at 0.35 s.
            c.Move(seconds * i / kSwings, {(i % 2 ? amplitude : -amplitude) * decay, 0}, Ease::InOut);
        }
        // The last key brings the object back to where it started.
        c.Move(seconds, {0, 0}, Ease::InOut);
        return c;
    });
}

void AddPopupStates(Animator& animator) {
    // Neither state names a follower, so each holds its last pose when it ends.
    animator.AddState("OpenCoinPopup", OpenCoinPopup());
    animator.AddState("HideCoinPopup", HideCoinPopup());
}

}  // namespace AnimClips

}  // namespace lp
