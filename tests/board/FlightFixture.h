#pragma once
// A playing level with shots put into the flight by hand: the shot is a
// bubble with a velocity, started the way the frame loop starts a new shot.
// In the game scene the controller's wall events are its motion callback;
// shots that never reach a wall, or are handed to the board directly, need
// no controller: the board may be hosted by the fake.

#include <string>
#include <string_view>
#include <vector>

#include "BoardFixture.h"
#include "board/LanternHooks.h"

class FlightTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Bubble::playSound = [this](std::string_view s) { sounds.emplace_back(s); };
    }
    /// Starts the level and play.
    void Play(const leveldocs::Doc& doc) {
        ASSERT_NE(Start(doc), nullptr);
        ctrl->gameStarted = true;
        CountDrains();
    }
    /// The same on a board hosted by the fake.
    void PlayHosted(const leveldocs::Doc& doc) {
        ASSERT_NE(Open(doc), nullptr);
        host->started = true;
        CountDrains();
    }
    void CountDrains() {
        LanternHooks::installed.drainLanterns = [this] { ++drains; };
    }

    /// World position of a cell's centre.
    lp::Vector3 CellWorld(int x, int y) const {
        lp::Vector3 p = board->tmpTransform->TransformPoint(board->CellLocalPosition(x, y));
        p.z = 0;
        return p;
    }

    /// A shot of a kind at a world position, not yet flying.
    Bubble* MakeShot(int id, lp::Vector3 world, lp::Vector2 velocity = {0, 0}) {
        lp::GameObject* g = lp::GameObject::Create("Shot");
        auto* b = g->AddComponent<Bubble>();
        b->SetBubbleColor(id, 0, false, -1, -1);
        g->transform()->SetPosition(world);
        b->velocity = velocity;
        b->gameplayController = Host();
        return b;
    }

    /// Puts the shot into the flight. In the game scene its motion reports
    /// to play's wall events; on the fake host it meets no walls.
    Bubble* Fly(Bubble* b) {
        if (ctrl) b->SetMotionDelegate([this, b](lp::Vector3 p) { return ctrl->onBubbleMove(p, b); });
        b->isMoving = true;
        Host()->FlyingBubbles().push_back(b);
        b->StartSequence(b->Move());
        return b;
    }

    /// Frames until the shot has left the flight; -1 when it never does.
    int RunUntilLanded(const Bubble* b, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            const std::vector<Bubble*>& flying = Host()->FlyingBubbles();
            if (std::find(flying.begin(), flying.end(), b) == flying.end()) return n;
        }
        return -1;
    }

    /// (cos, sin) / 4: the flight velocity of the default speed divisor.
    static lp::Vector2 Heading(float degrees) {
        const float a = degrees * 3.14159265358979f / 180.0f;
        return {std::cos(a) / 4.0f, std::sin(a) / 4.0f};
    }

    bool Played(const std::string& s) const { return std::find(sounds.begin(), sounds.end(), s) != sounds.end(); }

    std::vector<std::string> sounds;
    int drains = 0;
};
