// The sequencer in a game scene: holding aim and shots, the free booster of
// a booster step, and the overlay it shows.

#include "economy/CoinManager.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "play/EndOfLevelFixture.h"
#include "tutorial/TutorialController.h"

namespace {

// kLevel is 12: world 2, level 2.
TutorialItem Step(TutorialAppear when, DismissMethod how, const char* text) {
    TutorialItem s;
    s.world = 2;
    s.level = 2;
    s.tutorialAppear = when;
    s.dismissMethod = how;
    s.text = text;
    s.yloc = -1.5f;
    return s;
}

}  // namespace

// Fixture that plays a real level with a tutorial list chosen by the test. Shots are aimed and
// fired through taps, so a refused shot shows as a count that does not move.
class TutorialInPlay : public EndOfLevelTest {
protected:
    // Read anew at each use, because some tests shut the engine down and start a second level with
    // another controller.
    TutorialController* Tut() const { return TutorialController::instance; }
    /// Plays through the intro; the step of the start is then up, past its play lock.
    void StartWith(std::vector<TutorialItem> steps) {
        // Set before the level starts, so that the steps are there when the moment after the intro
        // comes.
        GlobalData::lstTutorial = std::move(steps);
        StartPlaying(TopRowLevel());
        ASSERT_NE(Tut(), nullptr);
        // isShooting is also true during the play lock of a step. Without this wait a tap could be
        // refused by the lock and not by the step under test.
        ASSERT_TRUE(RunUntil([&] { return !ctrl->isShooting; }, 120));
    }
    // Taps at a bearing of 80 and reports whether the shot count rises within 30 frames. It
    // compares with the count before the tap, so it can be called repeatedly in one test.
    bool Fires() {
        const int before = ctrl->shotsFired;
        Tap(Bearing(80));
        RunUntil([&] { return ctrl->shotsFired > before; }, 30);
        return ctrl->shotsFired > before;
    }
};

TEST_F(TutorialInPlay, TheFirstStepShowsItsTextAndArrowAndATapEndsItThenTheNextShotPlays) {
    TutorialItem s = Step(TutorialAppear::afterReadyGo, DismissMethod::afterClick, "tutorial_1_1_1");
    s.tutorialArrows.push_back({"", "", Direction::up, 0, -0.3f});
    StartWith({s});
    EXPECT_TRUE(Tut()->helpContent->activeSelf());
    // The step holds a text key; the overlay shows the sentence found for it.
    EXPECT_EQ(Tut()->txt->text, "Tab where you want to throw!");
    EXPECT_TRUE(Tut()->arrow->activeSelf());
    // The picture panel stays off because this step names no art template.
    EXPECT_FALSE(Tut()->tutorial->activeSelf());
    EXPECT_FALSE(Fires());  // the tap only ends the step
    Frame(3);
    EXPECT_FALSE(Tut()->helpContent->activeSelf());
    EXPECT_FALSE(Tut()->arrow->activeSelf());
    EXPECT_TRUE(Fires());
}

TEST_F(TutorialInPlay, AimingIsRefusedWhileASwapStepWaitsAndFreeAfterTheSwap) {
    StartWith({Step(TutorialAppear::afterReadyGo, DismissMethod::swapClick, "tutorial_1_3_1")});
    EXPECT_TRUE(Tut()->isWaitingSwap);
    EXPECT_FALSE(Fires());
    // Tried twice because a refused tap must not end the swap wait, as it would end a step waiting
    // for a click.
    EXPECT_FALSE(Fires());
    // A tap on the waiting bubble makes the swap.
    Tap(ctrl->WaitingPosition->position());
    ASSERT_TRUE(RunUntil([&] { return !Tut()->isWaitingSwap; }, 120));
    // The swapped bubble has to be loaded and at rest before a shot can be expected.
    ASSERT_TRUE(RunUntil([&] { return ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving; }, 120));
    Frame(30);
    EXPECT_FALSE(Tut()->IsVisible());
    EXPECT_TRUE(Fires());
}

TEST_F(TutorialInPlay, AimingIsRefusedWhileALanternOrPurchaseStepWaits) {
    TutorialItem lantern = Step(TutorialAppear::afterReadyGo, DismissMethod::laternToFill, "tutorial_1_5_2");
    lantern.fillBomb = true;
    StartWith({lantern});
    EXPECT_FALSE(Fires());
    // Meets the wait directly, without filling a lantern on the board.
    Tut()->FillLantern = 0;
    Frame(3);
    EXPECT_TRUE(Fires());

    // The purchase step: the next shot is refused until the buy popup opens.
    lp::Engine::Get().Shutdown();
    // Needs the shutdown before it, so that the new list meets a new level and a new controller.
    StartWith({Step(TutorialAppear::afterReadyGo, DismissMethod::buySomething, "tutorial_1_7_1")});
    EXPECT_TRUE(Tut()->isWaitingCoin);
    EXPECT_FALSE(Fires());
}

TEST_F(TutorialInPlay, APictureStepShowsItsPictureAndTheCat) {
    TutorialItem s = Step(TutorialAppear::afterReadyGo, DismissMethod::afterClick, "tutorial_1_1_2");
    s.useArtTemplate = "Match3";
    StartWith({s});
    EXPECT_TRUE(Tut()->tutorial->activeSelf());
    EXPECT_TRUE(Tut()->cat->activeSelf());
    EXPECT_EQ(Tut()->tutorialText->text, "Match 3 Bubbles of the same\ncolor to pop!");
    int shown = 0;
    // Counts the visible pictures, each adding 0 or 1, to show that the others are hidden and not
    // just that the right one is up.
    for (lp::GameObject* p : Tut()->TutorialIcon) shown += p->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Tut()->TutorialIcon[0]->name, "Picture_Match3");
    Tap(Bearing(80));
    // The tap and the hiding take some frames, so up to 60 are allowed.
    ASSERT_TRUE(RunUntil([&] { return !Tut()->tutorial->activeSelf(); }, 60));
    EXPECT_FALSE(Tut()->cat->activeSelf());
}

TEST_F(TutorialInPlay, ABoosterStepGivesItsBoosterOnceEvenWhenTheLevelIsReplayed) {
    TutorialItem s = Step(TutorialAppear::afterReadyGo, DismissMethod::afterClick, "tutorial_2_2_1");
    s.sui = "RainbowBubble";
    s.tutorialArrows.push_back({"", "", Direction::down, 0, 0});
    // With two in stock beforehand, the gift must make three. Promo_Rainbow then records that it
    // was given.
    lp::EnginePrefs::SetInt("rainbow", 2);
    StartWith({s});
    EXPECT_EQ(CoinManager::Stock("rainbow"), 3);
    EXPECT_EQ(lp::EnginePrefs::GetInt("Promo_Rainbow"), 1);
    // The stock label is the fourth child of the booster button; it must show the new count too.
    auto* label = ctrl->booster->rainBow->transform()->GetChild(3)->gameObject()->GetComponent<lp::UIText>();
    EXPECT_EQ(label->text, "3");
    Tap(Bearing(80));
    Frame(5);

    // Again from the start of the level.
    lp::Engine::Get().Shutdown();
    // Start and not StartWith: the list in GlobalData still holds the step, and the stock and the
    // gift mark are kept in the preferences across the shutdown.
    ASSERT_NE(Start(TopRowLevel()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));
    Frame(60);
    ASSERT_NE(Tut(), nullptr);
    // The new controller shows the step again, so the unchanged stock below comes from the gift
    // mark and not from a skipped step.
    EXPECT_EQ(Tut()->shownCount(), 1);
    EXPECT_EQ(CoinManager::Stock("rainbow"), 3);
}

TEST_F(TutorialInPlay, TheArrowOfABoosterStepPointsAtItsButton) {
    TutorialItem s = Step(TutorialAppear::afterReadyGo, DismissMethod::afterClick, "tutorial_2_3_1");
    s.sui = "PrecisionReticle";
    s.tutorialArrows.push_back({"", "", Direction::down, 0, 0});
    StartWith({s});
    auto* arrow = Tut()->arrow->GetComponent<lp::RectTransform>();
    auto* button = ctrl->booster->superAim->GetComponent<lp::RectTransform>();
    lp::Vector2 a[4], b[4];
    // Canvas corners put both objects in one space, whatever their parents. The middle of two
    // opposite corners is the centre even for an arrow that is turned around.
    arrow->GetCanvasCorners(a);
    button->GetCanvasCorners(b);
    const lp::Vector2 ac = (a[0] + a[2]) * 0.5f, bc = (b[0] + b[2]) * 0.5f;
    EXPECT_NEAR(ac.x, bc.x, 2);
    // Half a world unit above the button's centre (the view is 96 canvas units a world unit here).
    EXPECT_NEAR(ac.y - bc.y, 48, 3);
    // An arrow pointing down is given a half turn.
    EXPECT_FLOAT_EQ(Tut()->arrow->transform()->localEulerZ, 180);
}
