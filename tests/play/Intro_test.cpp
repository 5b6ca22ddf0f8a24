/*
 * Starts levels through the play fixture and times the opening in engine seconds: the camera's
 * pan, the waits after it and the ready-go text that is up when play begins. MovingQueue carries
 * the camera, so its path formulas are tested first on their own. The later tests wait on the
 * controller's flags, allLoadingDone before gameStarted, and a tap between the two is what
 * shortens the pan.
 */
#include "PlayFixture.h"
#include "platform/Animator.h"
#include "tutorial/TutorialController.h"

// The offset is a triangle wave: with a length of 0.1 it climbs to 0.1, then 0.15 folds back to
// 0.05 and 0.2 to 0.
TEST(MovingQueueArc, OffsetRisesAndFallsInSeconds) {
    EXPECT_FLOAT_EQ(MovingQueue::PingPong(0.05f, 0.1f), 0.05f);
    EXPECT_FLOAT_EQ(MovingQueue::PingPong(0.15f, 0.1f), 0.05f);
    EXPECT_NEAR(MovingQueue::PingPong(0.2f, 0.1f), 0.0f, 1e-6);
    // A 0.2 s move with arc (0, 2.5, 0) rises at most 0.1 × 2.5 at its middle.
    EXPECT_NEAR(MovingQueue::ArcOffset({0, 2.5f, 0}, 0.1f, 0.2f).y, 0.25f, 1e-6);
    EXPECT_NEAR(MovingQueue::PositionAt({0, 0, 0}, {1, 0, 0}, {0, 2.5f, 0}, 0.2f, 0.2f).y, 0, 1e-6);
    EXPECT_NEAR(MovingQueue::PositionAt({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.1f, 0.2f).x, 0.5f, 1e-6);
}

class IntroTest : public PlayTest {
protected:
    float CameraY() const { return lp::Camera::main()->transform()->position().y; }
};

TEST_F(IntroTest, UninterruptedPanThenLanternsThenReadyGo) {
    ASSERT_NE(Start(TopRowLevel()), nullptr);
    const double t0 = lp::Time::time();
    EXPECT_GT(CameraY(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return ctrl->allLoadingDone; }));
    ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));
    // The pan lasts one moveTimeARow per map row, so a taller level starts later; the other terms
    // are fixed waits.
    const float pan = ctrl->moveTimeARow * static_cast<float>(board->mapData->mapSizeY);
    EXPECT_NEAR(lp::Time::time() - t0, 0.5 + pan + 0.6 + 1.0, 0.1);
    EXPECT_NEAR(CameraY(), 0, 1e-4);
    EXPECT_TRUE(ctrl->ReadyGoText->activeSelf());
    EXPECT_EQ(ctrl->ReadyGoText->GetComponent<lp::Animator>()->GetCurrentState(), "ReadyGoAppear");
    ASSERT_NE(TutorialController::instance, nullptr);
    ASSERT_FALSE(TutorialController::instance->requests().empty());
    EXPECT_EQ(TutorialController::instance->requests().back().second, TutorialAppear::afterReadyGo);
}

TEST_F(IntroTest, TapDuringThePanFinishesItInARemainderOverThreeAndAHalf) {
    ASSERT_NE(Start(TopRowLevel()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ctrl->allLoadingDone; }));
    MovingQueue* mover = ctrl->CameraMover();
    ASSERT_TRUE(RunUntil([&] { return mover->TimeMoved > 0.3f; }));
    ASSERT_FALSE(ctrl->startGamePhase1Ended);
    // Read before the tap, because the shortened pan is worked out from it: 0.7 s left would
    // finish in 0.7 / 3.5 = 0.2 s.
    const float remaining = ctrl->camMoveTime - mover->TimeMoved;
    ASSERT_GT(remaining, 0.2f);

    lp::Input::QueueMouseButton(0, true, {270, 400});
    Frame();
    lp::Input::QueueMouseButton(0, false, {270, 400});
    // The release is queued but no frame has handled it yet, so the press alone ended the phase.
    EXPECT_TRUE(ctrl->startGamePhase1Ended);
    const double tapped = lp::Time::time();
    const float d = remaining / 3.5f;
    ASSERT_TRUE(RunUntil([&] { return std::abs(CameraY()) < 1e-4f; }));
    EXPECT_NEAR(lp::Time::time() - tapped, d, 2.5 / 60);
    ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));
    EXPECT_NEAR(lp::Time::time() - tapped, d + 0.6 + 1.0, 3.0 / 60);
    EXPECT_TRUE(ctrl->ReadyGoText->activeSelf());
}

TEST_F(IntroTest, TapsOutsideThePanDoNothing) {
    ASSERT_NE(Start(TopRowLevel()), nullptr);
    // Before the board's loading is seen (the first frame of the scene), a tap changes nothing.
    EXPECT_FALSE(ctrl->startGamePhase1Ended);
    ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));
    const int running = ctrl->RunningSequenceCount();
    lp::Input::QueueMouseButton(0, true, {270, 400});
    Frame();
    lp::Input::QueueMouseButton(0, false, {270, 400});
    Frame();
    // Sequences may finish by themselves during these two frames, so the count can fall, but the
    // tap must not add one.
    EXPECT_LE(ctrl->RunningSequenceCount(), running);
    EXPECT_TRUE(ctrl->gameStarted);
}

TEST_F(IntroTest, FirstThrowOpensTheLanternAndFirstThrowTutorials) {
    StartPlaying(TopRowLevel());
    auto& requests = TutorialController::instance->requests();
    const size_t before = requests.size();
    Tap(Bearing(70));
    ASSERT_TRUE(RunUntil([&] { return !ctrl->isThrowing; }, 60));
    EXPECT_EQ(requests.size(), before);
    Frame(30);
    // The requests come between 30 and 40 frames after the throw has ended, the lantern's first.
    EXPECT_EQ(requests.size(), before);
    Frame(10);
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before].second, TutorialAppear::laternFill);
    EXPECT_EQ(requests[before + 1].second, TutorialAppear::afterFirstThrow);
}
