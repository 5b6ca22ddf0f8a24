// The sequencer on its own: which steps a request shows, the waits each
// dismissal sets, and when each step ends.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "scenes/ClassWideState.h"
#include "tutorial/TutorialController.h"

namespace {

// Exercises the tutorial sequencer without a game scene: a test fills its list, asks for a level
// and a moment, and follows the step until it ends. The waits are public fields, so a test meets a
// condition by changing the field directly and then runs frames for the controller to notice.
// waitDone tells which wait ended the step: 1 for the timeout, 2 for a tap, 3 for a swap, 4 for
// lanterns and 5 for a purchase. Time passes only through frames of a sixtieth of a second.
TutorialItem Step(int world, int level, TutorialAppear when, DismissMethod how, const char* text = "t") {
    TutorialItem s;
    s.world = world;
    s.level = level;
    s.tutorialAppear = when;
    s.dismissMethod = how;
    s.text = text;
    return s;
}

// Fixture with a controller, a pause button and two callbacks standing in for the level. The
// callbacks only record what the controller asks for, so nothing here fires a shot or fills a
// lantern.
class DismissalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects and process-wide state left by an earlier test go first, before the new
        // controller is created.
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        lp::GameObject* g = lp::GameObject::Create("Tutorial");
        tut = g->AddComponent<TutorialController>();
        pause = lp::GameObject::Create("Pause")->AddComponent<lp::UIButton>();
        tut->PauseButton = pause;
        tut->setShooting = [this](bool on) { shooting = on; };
        tut->fillLantern = [this](int type) { filled.push_back(type); };
        Frame();
    }
    void TearDown() override { lp::Engine::Get().Shutdown(); }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    // Adding a half rounds to the nearest frame, so 5.2 seconds are 312 frames.
    static void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }
    /// Shows the one step given for level 12 after the start, past its play lock.
    void Show(DismissMethod how) {
        // Worlds have ten levels, so level 12 is world 2, level 2.
        tut->list = {Step(2, 2, TutorialAppear::afterReadyGo, how)};
        tut->ShowTutorial(12, TutorialAppear::afterReadyGo);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(tut->IsVisible());
        Seconds(TutorialController::kPlayLock + 0.1f);
    }
    // Both are needed, since a hidden step could still have a wait open.
    bool Ended() const { return !tut->IsVisible() && !tut->IsWaiting(); }

    TutorialController* tut = nullptr;
    lp::UIButton* pause = nullptr;
    bool shooting = false;
    std::vector<int> filled;
};

}  // namespace

// Level 10 is the last of world 1 and level 11 the first of world 2. Level 21 would be world 3,
// level 1, which the list does not have.
TEST_F(DismissalTest, LevelsMatchTheirWorldAndPosition) {
    tut->list = {Step(1, 10, TutorialAppear::afterReadyGo, DismissMethod::afterClick, "ten"),
                 Step(2, 1, TutorialAppear::afterReadyGo, DismissMethod::afterClick, "eleven"),
                 Step(2, 1, TutorialAppear::afterFirstThrow, DismissMethod::afterClick, "eleven-later")};
    tut->ShowTutorial(10, TutorialAppear::afterReadyGo);
    EXPECT_EQ(tut->ItemShowing.text, "ten");
    tut->ShowTutorial(11, TutorialAppear::afterReadyGo);
    EXPECT_EQ(tut->ItemShowing.text, "eleven");
    // A count of 2 shows that the third entry, which matches level 11 but belongs to another
    // moment, was passed over.
    EXPECT_EQ(tut->shownCount(), 2);
    tut->ShowTutorial(1, TutorialAppear::afterReadyGo);  // world 1, level 1: nothing
    tut->ShowTutorial(21, TutorialAppear::afterReadyGo);
    EXPECT_EQ(tut->shownCount(), 2);
}

// Both steps match and both are counted, but the second replaces the first on screen. Its tap wait
// is then the one that counts, hence 2 and not the 1 of a timeout.
TEST_F(DismissalTest, SeveralStepsOfOneMomentShowInOrderAndTheLastIsDismissed) {
    tut->list = {Step(2, 2, TutorialAppear::afterReadyGo, DismissMethod::afterFiveSecond, "first"),
                 Step(2, 2, TutorialAppear::afterReadyGo, DismissMethod::afterClick, "second")};
    tut->ShowTutorial(12, TutorialAppear::afterReadyGo);
    EXPECT_EQ(tut->shownCount(), 2);
    EXPECT_EQ(tut->ItemShowing.text, "second");
    Seconds(TutorialController::kPlayLock + 0.1f);
    EXPECT_TRUE(tut->isWaitingClick);
    tut->isWaitingClick = false;  // the tap
    Frame(2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(tut->waitDone, 2);
}

// Still up after 5.2 seconds and gone after 6.2, so the limit lies between them in spite of the
// name of the method.
TEST_F(DismissalTest, TheTimedStepEndsAfterSixSecondsNotFive) {
    Show(DismissMethod::afterFiveSecond);
    EXPECT_TRUE(tut->isWaitingTime);
    Seconds(5.2f);
    EXPECT_TRUE(tut->IsVisible());
    Seconds(1.0f);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(tut->waitDone, 1);
}

TEST_F(DismissalTest, EitherWayEndsAtTheFirstOfTapAndTimeout) {
    Show(DismissMethod::eitherFiveSecondOrClick);
    EXPECT_TRUE(tut->isWaitingClick);
    Seconds(2);
    EXPECT_TRUE(tut->IsVisible());
    tut->isWaitingClick = false;
    Frame(2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(tut->waitDone, 2);
    // The timeout that was still running ends with the step: nothing changes later.
    Seconds(6);
    // A timeout still alive would have changed this to 1 by now.
    EXPECT_EQ(tut->waitDone, 2);

    // The same level and moment can be asked for again and the step shows again. This time nobody
    // taps, so the timeout ends it and also clears the tap wait.
    Show(DismissMethod::eitherFiveSecondOrClick);
    Seconds(5);
    EXPECT_TRUE(tut->IsVisible());
    Seconds(1.2f);
    EXPECT_FALSE(tut->IsVisible());
    EXPECT_EQ(tut->waitDone, 1);
    EXPECT_FALSE(tut->isWaitingClick);
}

// Runs each wait through the same course: show the step, let time pass without effect, meet the
// condition, and see the step end.
TEST_F(DismissalTest, EachWaitEndsItsStepOnItsConditionAndNotBefore) {
    struct Case {
        DismissMethod how;
        // Changes the one field that this wait watches, as the game would.
        std::function<void(TutorialController&)> meet;
        // The value waitDone must have once the step has ended.
        int done;
    };
    const Case cases[] = {
        {DismissMethod::afterClick, [](TutorialController& t) { t.isWaitingClick = false; }, 2},
        {DismissMethod::swapClick, [](TutorialController& t) { t.isWaitingSwap = false; }, 3},
        {DismissMethod::laternToFill, [](TutorialController& t) { t.FillLantern -= 1; }, 4},
        {DismissMethod::buySomething, [](TutorialController& t) { t.isWaitingCoin = false; }, 5},
    };
    for (const Case& c : cases) {
        TutorialItem s = Step(2, 2, TutorialAppear::afterReadyGo, c.how);
        // Matters to the lantern case only: one named lantern makes the count 1, so taking one
        // away meets it.
        s.fillBomb = true;
        tut->list = {s};
        tut->ShowTutorial(12, TutorialAppear::afterReadyGo);
        Seconds(TutorialController::kPlayLock + 7);  // well past the timeout the others have
        EXPECT_TRUE(tut->IsVisible()) << c.done;
        EXPECT_TRUE(tut->IsWaiting()) << c.done;
        // The pause button stays off for the whole wait and must come back when the step ends.
        EXPECT_FALSE(pause->interactable) << c.done;
        c.meet(*tut);
        Frame(2);
        EXPECT_TRUE(Ended()) << c.done;
        EXPECT_EQ(tut->waitDone, c.done);
        EXPECT_TRUE(pause->interactable) << c.done;
    }
}

TEST_F(DismissalTest, ALanternStepNamingTwoLanternsWaitsForBoth) {
    TutorialItem s = Step(2, 2, TutorialAppear::afterFirstThrow, DismissMethod::laternToFill);
    // Each named lantern adds one to FillLantern. The count goes from 2 to 1, where the step stays
    // up, and then to 0, where it ends.
    s.fillBomb = s.fillSnake = true;
    tut->list = {s};
    tut->ShowTutorial(12, TutorialAppear::afterFirstThrow);
    EXPECT_EQ(tut->FillLantern, 2);
    Seconds(1);
    tut->FillLantern -= 1;
    Frame(3);
    EXPECT_TRUE(tut->IsVisible());
    tut->FillLantern -= 1;
    Frame(2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(tut->waitDone, 4);
}

TEST_F(DismissalTest, ALanternFillStepFillsItsLanternsAtOnceAndShowsNothing) {
    TutorialItem s = Step(2, 2, TutorialAppear::laternFill, DismissMethod::laternToFill);
    s.fillHorz = s.fillFirework = true;
    tut->list = {s};
    tut->ShowTutorial(12, TutorialAppear::laternFill);
    // The horizontal lantern is type 0 and the firework type 2, recorded in the order they were
    // asked for.
    EXPECT_EQ(filled, (std::vector<int>{0, 2}));
    EXPECT_FALSE(tut->IsVisible());
    EXPECT_EQ(tut->FillLantern, 2);
}

TEST_F(DismissalTest, AShowingStepHoldsTheNextShotForItsPlayLock) {
    tut->list = {Step(2, 2, TutorialAppear::afterReadyGo, DismissMethod::afterClick)};
    tut->ShowTutorial(12, TutorialAppear::afterReadyGo);
    // True means the next shot is held. It is set within the request itself, before any frame has
    // run.
    EXPECT_TRUE(shooting);
    Seconds(TutorialController::kPlayLock - 0.1f);
    EXPECT_TRUE(shooting);
    Seconds(0.2f);
    EXPECT_FALSE(shooting);
}

TEST_F(DismissalTest, PausingIsRefusedWhileAnyStepWaits) {
    // A tap step does not turn the button off itself, but the refusal holds
    // even when the level turns it on meanwhile.
    Show(DismissMethod::afterClick);
    // Plays the part of the level turning the button on; one frame is enough for the controller to
    // turn it off again.
    pause->interactable = true;
    Frame();
    EXPECT_FALSE(pause->interactable);
    tut->isWaitingClick = false;
    Frame(2);
    EXPECT_TRUE(pause->interactable);
}

TEST_F(DismissalTest, ANewStepEndsTheWaitsOfTheOneBefore) {
    // The first step's timeout must not hide the second step.
    tut->list = {Step(2, 2, TutorialAppear::afterReadyGo, DismissMethod::afterFiveSecond, "timed"),
                 Step(2, 2, TutorialAppear::afterFirstThrow, DismissMethod::afterClick, "tap")};
    tut->ShowTutorial(12, TutorialAppear::afterReadyGo);
    Seconds(3);
    tut->ShowTutorial(12, TutorialAppear::afterFirstThrow);
    // Nine seconds after the first request, well past its six-second limit, so a timeout left
    // running would have hidden the second step by now.
    Seconds(6);
    EXPECT_TRUE(tut->IsVisible());
    EXPECT_EQ(tut->ItemShowing.text, "tap");
    EXPECT_FALSE(tut->isWaitingTime);
    EXPECT_TRUE(tut->isWaitingClick);
}
