// Stars, stored results, the rate prompt and the menus at the end of a level.

#include <gtest/gtest.h>

#include "EndOfLevelFixture.h"
#include "platform/Log.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

using Utilities::PlayerPrefs;

// Checks what a finished level leaves behind, from the pure star and rate-prompt rules up to whole
// scenes played to a win or a defeat. The early tests call the static functions directly. The
// later ones start a level that one shot wins or cannot win, then run frames until a menu or popup
// opens. Static state such as the win streak and the newly unlocked level outlives a scene, so
// order matters within a test. Tests of stored values call ResetForTests first, so that they read
// the file and not memory.
TEST(Stars, CountFromTheThresholds) {
    const std::array<int, 3> targets{100, 200, 300};
    // Each threshold is inclusive: 199 earns one star and 200 earns two. Scores under the first
    // threshold still give one star, so 0, 99 and 100 all count the same.
    const struct {
        int score, stars;
    } cases[] = {{200, 2}, {199, 1}, {300, 3}, {299, 2}, {0, 1}, {99, 1}, {100, 1}, {5000, 3}};
    for (const auto& c : cases) EXPECT_EQ(GameplayController::StarsForScore(c.score, targets), c.stars) << c.score;
}

TEST_F(EndOfLevelTest, StoredStarsAreNeverLoweredAndAHigherScoreReplacesTheHighScore) {
    GameplayController::StoreLevelResults(12, 900, 3, 3);
    // The second result is better in score but worse in stars, which shows that the two records
    // are kept independently: 1200 replaces 900 while the 3 stars stay.
    GameplayController::StoreLevelResults(12, 1200, 1, 1);
    // The next run reads the file the flushes wrote.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(StoredInt("LevelStar-12"), 3);
    EXPECT_EQ(StoredInt("LevelHighScore-12"), 1200);
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-13", false));
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, 13);
    EXPECT_TRUE(LevelSelectController::needUpdateMoveSquirrelIcon);
}

TEST_F(EndOfLevelTest, WinningTheLastLevelUnlocksNothing) {
    // Level 300 is the last one, so its stars are stored but no key for a level 301 may appear.
    GameplayController::StoreLevelResults(300, 500, 2, 2);
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(StoredInt("LevelStar-300"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelUnlocked-301"));
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, -1);
    EXPECT_FALSE(LevelSelectController::needUpdateMoveSquirrelIcon);
    // 299 is the highest level whose win still unlocks another. It comes second because it changes
    // the static that the checks above expect to be -1.
    GameplayController::StoreLevelResults(299, 500, 2, 2);
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, 300);
}

TEST_F(EndOfLevelTest, TheRatePromptFollowsTheWinStreak) {
    NuvoLib::Get().dataInfo.number_level_passed_to_rate.rate_condition = "3";
    // With a condition of 3, the third win asks and puts the streak back to zero, so the next
    // prompt needs three more wins.
    const bool expected[] = {false, false, true, false, false, true};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(GameplayController::CountWinForRatePrompt(), expected[i]) << "win " << i + 1;

    // A player who has rated is never asked again and the streak stays put.
    PlayerPrefs::SetBool("Rated", true);
    // Four wins are one more than the condition, so a streak that was still counting would have
    // asked on the third.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(GameplayController::CountWinForRatePrompt());
    EXPECT_EQ(GameplayController::WinStreak, 0);
}

TEST_F(EndOfLevelTest, ARateConditionThatIsNotAnIntegerCountsAsFiveAndIsLoggedOnce) {
    const struct {
        const char* text;
        int value;
        bool logged;
    } cases[] = {{"5", 5, false},    {"2", 2, false},  {" 7 ", 7, false},       {"", 5, true},
                 {"three", 5, true}, {"4.5", 5, true}, {"99999999999", 5, true}};
    for (const auto& c : cases) {
        NuvoLib::Get().Reset();
        NuvoLib::Get().dataInfo.number_level_passed_to_rate.rate_condition = c.text;
        lp::LogCapture log;
        EXPECT_EQ(NuvoLib::Get().RateCondition(), c.value) << '"' << c.text << '"';
        // The second call must give the same value without logging again; the count below covers
        // both calls.
        EXPECT_EQ(NuvoLib::Get().RateCondition(), c.value);
        EXPECT_EQ(log.Count("rate_condition"), c.logged ? 1 : 0) << '"' << c.text << '"';
    }
}

TEST_F(EndOfLevelTest, AWinStoresTheResultsAndCountsTheCoinsUp) {
    lp::EnginePrefs::SetInt("coin", 7);
    // Three stars are already stored, so the check at the end holds whatever number this win
    // earns.
    PlayerPrefs::SetInt("LevelStar-12", 3);
    StartPlaying(OneShotWin(3));
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return Open(scene()->WinMenu); }, 3000));
    EXPECT_EQ(ctrl->State(), PlayState::VictoryRunning);
    EXPECT_TRUE(Open(scene()->PopupBackground));
    EXPECT_FALSE(scene()->PauseButton->interactable);
    const GameManager* gm = GameManager::currentInstance;
    // Every bubble left in the queue was fired for 500 points.
    EXPECT_GE(gm->CurrentScore, 2 * GameplayController::BONUS_SHOT_POINTS);
    const int stars = GameplayController::StarsForScore(gm->CurrentScore, gm->StarTargets);
    EXPECT_EQ(ctrl->wonStars, stars);
    // The label counts up while the menu is open, so the test waits for the final text. Each star
    // is worth one coin: two stars would take 7 to 9.
    ASSERT_TRUE(RunUntil([&] { return ctrl->coinNumber->text == std::to_string(7 + stars); }, 300));
    int shownStars = 0;
    for (lp::GameObject* s : ctrl->StarDisplay) shownStars += Open(s) ? 1 : 0;
    EXPECT_EQ(shownStars, stars);
    EXPECT_EQ(Coins(), 7 + stars);
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(StoredInt("LevelStar-12"), 3);
    EXPECT_EQ(StoredInt("LevelHighScore-12"), gm->CurrentScore);
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-13", false));
}

TEST_F(EndOfLevelTest, AStoredHighScoreAboveTheNewScoreStays) {
    // Stored before the scene starts, because the game manager already holds the old high score
    // when play begins.
    PlayerPrefs::SetInt("LevelHighScore-12", 999999);
    StartPlaying(OneShotWin(1));
    EXPECT_EQ(GameManager::currentInstance->CurrentHighScore, 999999);
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return Open(scene()->WinMenu); }, 3000));
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(StoredInt("LevelHighScore-12"), 999999);
}

TEST_F(EndOfLevelTest, TheRatePromptOpensBeforeTheWinMenuEvenWithABadCondition) {
    const struct {
        const char* condition;
        int streakBefore;
        // A bad condition counts as five: a streak of 4 becomes 5 and asks, while a streak of 0
        // becomes 1 and goes straight to the win menu.
        bool prompt;
    } cases[] = {{"1", 0, true}, {"not a number", 4, true}, {"not a number", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " after " + std::to_string(c.streakBefore));
        // Each case needs a fresh scene, but the preferences carry over from one case to the next.
        lp::Engine::Get().Shutdown();
        NuvoLib::Get().Reset();
        NuvoLib::Get().dataInfo.number_level_passed_to_rate.rate_condition = c.condition;
        GameplayController::WinStreak = c.streakBefore;
        StartPlaying(OneShotWin(1));
        ShootUp();
        // Waits for either menu, so that the wrong one fails the check below instead of running
        // into the limit.
        ASSERT_TRUE(RunUntil([&] { return Open(scene()->WinMenu) || Open(scene()->RateMenu); }, 3000));
        EXPECT_EQ(Open(scene()->RateMenu), c.prompt);
        if (c.prompt) {
            EXPECT_EQ(GameplayController::WinStreak, 0);
            EXPECT_FALSE(Open(scene()->WinMenu));
            // Closing the prompt lets the win menu follow. It must not store Rated, or the second
            // case would never ask.
            scene()->HideRateMenu();
            ASSERT_TRUE(RunUntil([&] { return Open(scene()->WinMenu); }, 200));
            EXPECT_FALSE(Open(scene()->RateMenu));
        } else {
            EXPECT_EQ(GameplayController::WinStreak, c.streakBefore + 1);
        }
    }
}

TEST_F(EndOfLevelTest, AcceptingTheRatePromptStoresRatedAndGoesOnToTheWinMenu) {
    NuvoLib::Get().dataInfo.number_level_passed_to_rate.rate_condition = "1";
    StartPlaying(OneShotWin(1));
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return Open(scene()->RateMenu); }, 3000));
    scene()->ShowRate();
    ASSERT_TRUE(RunUntil([&] { return Open(scene()->WinMenu); }, 200));
    PlayerPrefs::ResetForTests();
    EXPECT_TRUE(PlayerPrefs::GetBool("Rated", false));
}

TEST_F(EndOfLevelTest, ADefeatWithBubblesLeftInThePoolNeverOffersExtraBubbles) {
    StartPlaying(NoWin(20));
    ASSERT_FALSE(ctrl->lstQueueBubble.empty());
    // What a death bubble does.
    ctrl->gameEnded = true;
    ctrl->AnnounceDefeated();
    bool offered = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled on every poll, since a store that opened and closed again before the lose
            // menu would be missed by one check at the end.
            offered = offered || Cart()->IsOpen();
            return Open(scene()->LoseMenu);
        },
        1500));
    EXPECT_FALSE(offered);
    EXPECT_EQ(ctrl->State(), PlayState::DefeatRunning);
    EXPECT_EQ(ctrl->BigCatState, 4);
}

TEST_F(EndOfLevelTest, BuyingExtraBubblesResumesPlayWithTheCharacterWorried) {
    lp::EnginePrefs::SetInt("coin", 100);
    StartPlaying(NoWin(1));
    ShootUp();
    CartController* cart = Cart();
    // An open popup can still be busy, so the test also waits for the cart to settle before it
    // buys.
    ASSERT_TRUE(RunUntil([&] { return Open(cart->_10ExtraPopup) && !cart->IsBusy(); }, 1500));
    EXPECT_EQ(ctrl->State(), PlayState::DefeatRunning);
    EXPECT_TRUE(ctrl->gameEnded);
    cart->Buy10Extra();
    EXPECT_EQ(Coins(), 100 - CoinManager::COST_10EXTRA);
    // The confirmation follows the offer; play waits until it is closed.
    ASSERT_TRUE(RunUntil([&] { return Open(cart->ConfirmPopup) && !cart->IsBusy(); }, 200));
    EXPECT_FALSE(Open(cart->_10ExtraPopup));
    EXPECT_EQ(ctrl->State(), PlayState::DefeatRunning);
    cart->CloseConfirmPopup();
    ASSERT_TRUE(RunUntil([&] { return ctrl->State() == PlayState::Playing; }, 200));
    EXPECT_FALSE(cart->IsOpen());
    EXPECT_FALSE(ctrl->gameEnded);
    EXPECT_EQ(ctrl->BigCatState, 1);
    EXPECT_TRUE(scene()->PauseButton->interactable);
    // Play resumes before the next bubble is in place, so the count waits until one is loaded and
    // at rest.
    ASSERT_TRUE(RunUntil([&] { return ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving; }, 200));
    EXPECT_EQ(ctrl->BubblesLeft(), 10);
    EXPECT_FALSE(Open(scene()->LoseMenu));
}

TEST_F(EndOfLevelTest, TooFewCoinsOpenTheBuyCoinsPopupOverTheOfferAndRefusingEndsInTheLoseMenu) {
    // One coin short of the price, the closest case that must be refused.
    lp::EnginePrefs::SetInt("coin", CoinManager::COST_10EXTRA - 1);
    StartPlaying(NoWin(1));
    ShootUp();
    CartController* cart = Cart();
    ASSERT_TRUE(RunUntil([&] { return Open(cart->_10ExtraPopup) && !cart->IsBusy(); }, 1500));
    cart->Buy10Extra();
    ASSERT_TRUE(RunUntil([&] { return Open(cart->BuyCoinPopup) && !cart->IsBusy(); }, 200));
    // The offer stays open underneath, and the failed purchase takes no coins and adds no bubbles
    // to the queue.
    EXPECT_TRUE(Open(cart->_10ExtraPopup));
    EXPECT_EQ(Coins(), CoinManager::COST_10EXTRA - 1);
    EXPECT_TRUE(ctrl->lstQueueBubble.empty());
    EXPECT_EQ(ctrl->State(), PlayState::DefeatRunning);
    // Closing the buy-coins popup goes back to the offer, not to the store.
    cart->CloseBuyCoinsPopup();
    ASSERT_TRUE(RunUntil([&] { return !Open(cart->BuyCoinPopup) && !cart->IsBusy(); }, 200));
    EXPECT_TRUE(Open(cart->_10ExtraPopup));
    EXPECT_FALSE(Open(cart->StorePopup));
    cart->CloseAddExtraBubble();
    ASSERT_TRUE(RunUntil([&] { return Open(scene()->LoseMenu); }, 1000));
    EXPECT_EQ(ctrl->State(), PlayState::DefeatRunning);
    EXPECT_TRUE(ctrl->gameEnded);
}

TEST_F(EndOfLevelTest, CombosAreNotShownWhileAComboPopupRuns) {
    StartPlaying(NoWin(20));
    GameManager* gm = GameManager::currentInstance;
    gm->ComboCount = 1;
    ctrl->GiveComboReward(true, 3);
    EXPECT_FALSE(ctrl->ComboDisplayer->activeSelf()) << "a single drop is no combo";
    gm->ComboCount = 3;
    ctrl->GiveComboReward(true, 3);
    ASSERT_TRUE(ctrl->ComboDisplayer->activeSelf());
    EXPECT_EQ(ctrl->ComboNumText->text, "3");
    // During the 2 s wait and the 1 s move, later combos leave the display alone.
    for (float t : {0.5f, 2.5f}) {
        // The frame counts add up: 30 frames reach 0.5 s, inside the wait, and 150 - 30 = 120 more
        // reach 2.5 s, halfway through the move.
        Frame(static_cast<int>(t * 60) - (t > 1 ? 30 : 0));
        gm->ComboCount = 7;
        ctrl->GiveComboReward(true, 3);
        EXPECT_EQ(ctrl->ComboNumText->text, "3") << t;
    }
    // The loop ends in the middle of the move, so isMoving turning false marks the end of the
    // popup. The combo count is still 7 from the loop.
    ASSERT_TRUE(RunUntil([&] { return !ctrl->MoveControl->isMoving; }, 200));
    ctrl->GiveComboReward(true, 3);
    EXPECT_EQ(ctrl->ComboNumText->text, "7");
    EXPECT_EQ(ctrl->ComboDisplayer->transform()->localPosition.x, 0);
}

TEST_F(EndOfLevelTest, TheStarBarFillsTowardsTheScoreAndShowsTheStarsReached) {
    StartPlaying(NoWin(20));
    GameManager* gm = GameManager::currentInstance;
    ASSERT_EQ(gm->StarTargets[1], 200);
    ctrl->GiveBubblePoint(200);
    // The thresholds are 100, 200 and 300. For a score of 200 this gives 200 / 321.6 + 0.055,
    // about 0.677.
    const float target = 200.0f / (300.0f * 1.072f) + 0.055f;
    EXPECT_NEAR(ctrl->scale, target, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return !ctrl->isRunningStarBar; }, 400));
    Frame(20);
    EXPECT_TRUE(ctrl->StarDisplayGame[0]->activeSelf());
    EXPECT_TRUE(ctrl->StarDisplayGame[1]->activeSelf());
    EXPECT_FALSE(ctrl->StarDisplayGame[2]->activeSelf());
    // The bar advances in steps, so it may stop slightly past the target but not short of it.
    EXPECT_GE(ctrl->Starbar->fillAmount(), target - 1e-4);
    EXPECT_LT(ctrl->Starbar->fillAmount(), target + 0.01f);
    // Far past the third star the bar is full and never more.
    ctrl->GiveBubblePoint(100000);
    EXPECT_EQ(ctrl->scale, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !ctrl->isRunningStarBar; }, 400));
    Frame(20);
    EXPECT_TRUE(ctrl->StarDisplayGame[2]->activeSelf());
    EXPECT_LE(ctrl->Starbar->fillAmount(), 1.0f);
}
