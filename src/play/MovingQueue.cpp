/*
 * Runs each move as a sequence that sets a new position every frame and snaps onto the destination
 * at the end. moveTo and moveToLocal first stop the sequences already running, so that two moves
 * do not pull at the same object, then start tweenTo or tweenToLocal. Both tweens get their points
 * from PositionAt, which adds ArcOffset to a straight line.
 */
#include "play/MovingQueue.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

float MovingQueue::PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float m = std::fmod(std::fabs(t), 2 * length);
    // With length 0.6, t = 0.9 is past the peak and gives 1.2 - 0.9 = 0.3.
    return m <= length ? m : 2 * length - m;
}

lp::Vector3 MovingQueue::ArcOffset(lp::Vector3 manipulate, float elapsed, float duration) {
    // The clamp matters for moves longer than 2 s: at duration 3 the arc stays at its full offset
    // from 1 s to 2 s.
    return lp::Vector3::Lerp({0, 0, 0}, manipulate, lp::Mathf::Clamp01(PingPong(elapsed, duration / 2)));
}

lp::Vector3 MovingQueue::PositionAt(lp::Vector3 start, lp::Vector3 destination, lp::Vector3 manipulate,
                                    float elapsed, float duration) {
    const float f = duration > 0 ? lp::Mathf::Clamp01(elapsed / duration) : 1.0f;
    return lp::Vector3::Lerp(start, destination, f) + ArcOffset(manipulate, elapsed, duration);
}

void MovingQueue::moveTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                         std::function<void()> nextAction, float delayTime) {
    (void)nextAction;
    StopAllSequences();
    if (!StartSequence(tweenTo(destination, duration, manipulate, delayTime))) {
        // An inactive object cannot run the move: it arrives at once.
        transform()->SetPosition(destination);
        // A move stopped above may have left the flag set.
        isMoving = false;
    }
}

void MovingQueue::moveToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                              std::function<void()> nextAction) {
    StopAllSequences();
    if (!StartSequence(tweenToLocal(destination, duration, manipulate, nextAction))) {
        transform()->localPosition = destination;
        // tweenToLocal took a copy, so nextAction can still be called here.
        if (nextAction) nextAction();
    }
}

lp::Sequence MovingQueue::tweenTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                                  float delayTime) {
    isMoving = true;
    if (delayTime > 0) co_await lp::Wait{delayTime};
    lp::Transform* t = transform();
    // Read after the delay, so the move departs from wherever the object stands by then.
    const lp::Vector3 start = t->position();
    float elapsed = 0;
    // Coming within 0.05 units ends the move early; a move that starts that close snaps over
    // without waiting a frame.
    while (lp::Vector3::Distance(t->position(), destination) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        TimeMoved += lp::Time::deltaTime();
        t->SetPosition(PositionAt(start, destination, manipulate, elapsed, duration));
        co_await lp::NextFrame{};
    }
    t->SetPosition(destination);
    isMoving = false;
}

lp::Sequence MovingQueue::tweenToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                                       std::function<void()> nextAction) {
    lp::Transform* t = transform();
    const lp::Vector3 start = t->localPosition;
    float elapsed = 0;
    while (lp::Vector3::Distance(t->localPosition, destination) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        TimeMoved += lp::Time::deltaTime();
        t->localPosition = PositionAt(start, destination, manipulate, elapsed, duration);
        co_await lp::NextFrame{};
    }
    t->localPosition = destination;
    if (nextAction) nextAction();
}
