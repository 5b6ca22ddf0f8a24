#pragma once
// A timed move of its object to a destination, with an arc offset that rises
// and falls during the move. Any object may carry one; the camera's moves
// the view during the intro.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

class MovingQueue : public lp::Component {
public:
    /// True from the start of a world-space move (including its delay) to its end.
    bool isMoving = false;
    /// Seconds of movement over the component's whole life; never reset.
    float TimeMoved = 0;

    /// Stops every move of this component and moves the object's world
    /// position to destination over duration seconds, after delayTime
    /// seconds. manipulate is the arc offset (see ArcOffset). nextAction is
    /// accepted and never called.
    void moveTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                std::function<void()> nextAction = {}, float delayTime = 0);
    /// Stops every move of this component and moves the local position;
    /// calls nextAction (if any) when the object arrives.
    void moveToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                     std::function<void()> nextAction = {});

    /// Rises linearly from 0 to length and falls back, period 2 × length.
    static float PingPong(float t, float length);
    /// The arc term of a move: lerp(0, manipulate, pingpong(elapsed, duration / 2)),
    /// a factor in seconds, so a 0.2 s move reaches at most 0.1 × manipulate.
    static lp::Vector3 ArcOffset(lp::Vector3 manipulate, float elapsed, float duration);
    /// Where a move from start stands after elapsed seconds.
    static lp::Vector3 PositionAt(lp::Vector3 start, lp::Vector3 destination, lp::Vector3 manipulate,
                                  float elapsed, float duration);

    std::string TypeName() const override { return "MovingQueue"; }

private:
    lp::Sequence tweenTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate, float delayTime);
    lp::Sequence tweenToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate,
                              std::function<void()> nextAction);
};
