// Timed moves of a bubble (queue bubbles, cannon shots): a straight move to
// the destination plus an arc offset that rises and falls with time.

#include <cmath>

#include "board/Bubble.h"
#include "platform/Time.h"

namespace {

// Rises from 0 to length and falls back, period 2 × length.
float PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float m = std::fmod(t, 2 * length);
    return m <= length ? m : 2 * length - m;
}

lp::Vector3 LerpClamped(lp::Vector3 a, lp::Vector3 b, float t) {
    return lp::Vector3::Lerp(a, b, t < 0 ? 0 : t > 1 ? 1 : t);
}

// The arc term is measured in seconds, not normalised: a 0.2 s move lifts
// by at most 0.1 × manipulate.
lp::Vector3 Step(lp::Vector3 start, lp::Vector3 destination, lp::Vector3 manipulate, float elapsed, float duration) {
    const float t = duration > 0 ? elapsed / duration : 1;
    return LerpClamped(start, destination, t) + LerpClamped({0, 0, 0}, manipulate, PingPong(elapsed, duration / 2));
}

}  // namespace

lp::Sequence Bubble::tweenTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate) {
    isMoving = true;
    lp::Transform* t = transform();
    const lp::Vector3 start = t->position();
    float elapsed = 0;
    while (lp::Vector3::Distance(t->position(), destination) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        t->SetPosition(Step(start, destination, manipulate, elapsed, duration));
        co_await lp::NextFrame{};
    }
    t->SetPosition(destination);
    isMoving = false;
}

lp::Sequence Bubble::tweenToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate) {
    isMoving = true;
    lp::Transform* t = transform();
    const lp::Vector3 start = t->localPosition;
    float elapsed = 0;
    while (lp::Vector3::Distance(t->localPosition, destination) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        t->localPosition = Step(start, destination, manipulate, elapsed, duration);
        co_await lp::NextFrame{};
    }
    t->localPosition = destination;
    isMoving = false;
}

void Bubble::moveTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate) {
    StopAllSequences();
    StartSequence(tweenTo(destination, duration, manipulate));
}

void Bubble::moveToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate) {
    StopAllSequences();
    StartSequence(tweenToLocal(destination, duration, manipulate));
}
