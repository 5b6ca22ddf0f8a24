/*
 * Supplies the easing curves that AnimTrack blends its keys with, and the factory that starts a
 * clip for the builder calls.
 */
#include "platform/AnimClip.h"

namespace lp {

float ApplyEase(Ease e, float t) {
    t = Mathf::Clamp01(t);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - (1 - t) * (1 - t);
        case Ease::InOut: return t * t * (3 - 2 * t);
        case Ease::Step: return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

AnimClip AnimClip::Make(std::string name, float duration, bool loop) {
    AnimClip c;
    c.name = std::move(name);
    // A negative or NaN length becomes 0.
    c.duration = duration > 0 ? duration : 0;
    c.loop = loop;
    return c;
}

}  // namespace lp
