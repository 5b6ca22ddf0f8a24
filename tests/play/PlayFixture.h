#pragma once
// A game scene around a level written by the test, driven frame by frame
// through the intro into play.

#include <functional>

#include "board/BoardFixture.h"
#include "board/Bubble.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "play/MovingQueue.h"

class PlayTest : public BoardTest {
protected:
    /// Runs frames until pred holds (checked before each frame); false after max frames.
    static bool RunUntil(const std::function<bool()>& pred, int max = 2000) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    /// Starts the level and plays through the intro until a resting bubble is loaded.
    void StartPlaying(const leveldocs::Doc& doc) {
        ASSERT_NE(Start(doc), nullptr);
        ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));
        ASSERT_TRUE(RunUntil([&] { return ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving; }));
    }

    /// A world point at distance 1.5 from the launcher on a bearing in degrees.
    lp::Vector3 Bearing(float degrees, float distance = 1.5f) const {
        const lp::Vector3 from = ctrl->LoadedPosition->position();
        const float r = degrees * lp::kDeg2Rad;
        return {from.x + std::cos(r) * distance, from.y + std::sin(r) * distance, 0};
    }

    /// Presses, then releases two frames later, at a world point (through the mouse).
    static void Tap(lp::Vector3 world, bool release = true) {
        const lp::Vector3 s = lp::Camera::main()->WorldToScreenPoint(world);
        lp::Input::QueueMouseButton(0, true, {s.x, s.y});
        Frame(2);
        if (release) {
            lp::Input::QueueMouseButton(0, false, {s.x, s.y});
            Frame();
        }
    }

    /// A level with a few bubbles in its top row only, so aiming lines run free below.
    static leveldocs::Doc TopRowLevel(int moves = 25) {
        leveldocs::Doc d = Level({{0, 8, 0, -1, -1}, {1, 8, 2, -1, -1}, {10, 8, 0, -1, -1}, {11, 8, 2, -1, -1}});
        d.Set("@remainingBubble", leveldocs::Str(std::to_string(moves)));
        d.Set("@forcedFirstBubble", leveldocs::Str("2"));
        d.Set("@forcedSecondBubble", leveldocs::Str("0"));
        return d;
    }
};
