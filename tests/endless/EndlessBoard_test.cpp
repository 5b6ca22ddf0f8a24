/*
 * Plays the endless mode's rules through a fixture scene: how score turns into stage, colour count
 * and creep speed, which kinds new rows draw, how the danger countdown ends a game, and what is
 * kept as the best. Most tests start play, force a score on GameManager or put the field at a
 * height with LowestAt, run frames or seconds, and then read the board, controller or labels. The
 * forced values take effect in the frames that follow, so the frames must run before the checks.
 * The rule functions of EndlessMode and EndlessKind are also checked directly, without a scene
 * being played. Best score and stage are stored preferences, which outlive a Restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "board/Bubble.h"
#include "endless/BubbleBoardEndless.h"
#include "endless/EndlessKinds.h"
#include "endless/EndlessMode.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "platform/Render.h"
#include "platform/UIText.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameSceneBuilder.h"

#include "EndlessSceneFixture.h"

namespace {

// Calls the pure functions on both sides of a threshold. The stage is the number of whole E in the
// score plus one, so 6 * E - 1 is still stage 6 and 6 * E is stage 7. One colour joins every six
// stages: stage 7 has 5, stage 13 has 6, stage 31 has 9, and there it stays, as stage 301 shows.
TEST_F(EndlessTest, StagesAndColoursRiseAtTheirThresholds) {
    struct Case {
        int score, stage, colours;
    };
    const int E = GlobalData::ENDLESS_TARGET_EACHLEVEL;
    for (const Case& c : {Case{0, 1, 4}, Case{E - 1, 1, 4}, Case{E, 2, 4}, Case{6 * E - 1, 6, 4}, Case{6 * E, 7, 5},
                          Case{12 * E, 13, 6}, Case{30 * E, 31, 9}, Case{300 * E, 301, 9}}) {
        EXPECT_EQ(EndlessMode::StageFor(c.score), c.stage) << c.score;
        EXPECT_EQ(EndlessMode::ColoursFor(EndlessMode::StageFor(c.score)), c.colours) << c.score;
    }
    EXPECT_GT(EndlessMode::CreepFor(2), EndlessMode::CreepFor(1));
}

TEST_F(EndlessTest, ThePlayedScoreRaisesTheStageTheCreepAndTheColours) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    // The session that holds the stage is a component on the board's own object.
    auto* session = board->gameObject()->GetComponent<EndlessSession>();
    ASSERT_NE(session, nullptr);
    struct Case {
        int score, stage, colours;
    };
    const int E = GlobalData::ENDLESS_TARGET_EACHLEVEL;
    // In the order a game reaches them: the score only rises.
    for (const Case& c : {Case{E - 1, 1, 4}, Case{E, 2, 4}, Case{6 * E - 1, 6, 4}, Case{6 * E, 7, 5},
                          Case{12 * E, 13, 6}, Case{36 * E, 37, 9}, Case{60 * E, 61, 9}}) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        GameManager::currentInstance->CurrentScore = c.score;
        // The score was written straight into the manager; this frame lets the session and the
        // board take it up.
        Frame();
        EXPECT_EQ(session->stage, c.stage);
        EXPECT_EQ(board->bubbleTypes, c.colours);
        EXPECT_FLOAT_EQ(board->creepScale, EndlessMode::CreepFor(c.stage));
        // The field, away from the launcher and the bursts, creeps at the stage's speed.
        LowestAt(board, 2.0f);
        // Creep lowers the board, so the drop over one frame is the earlier height minus the later
        // one.
        const float y = board->BoardY();
        Frame();
        EXPECT_NEAR(y - board->BoardY(), 0.005f * EndlessMode::CreepFor(c.stage), 1e-5f);
        // New rows draw from every colour the stage has, and no more.
        int highest = 0;
        // ColourOf gives 0 for kinds without a colour, so specials cannot raise the maximum. With
        // 3000 draws, missing the stage's top colour by chance is very unlikely.
        for (int i = 0; i < 3000; ++i) highest = std::max(highest, EndlessKind::ColourOf(board->DrawRowKind()));
        EXPECT_EQ(highest, c.colours);
    }
}

TEST_F(EndlessTest, KindsMatchByTheirColour) {
    namespace K = EndlessKind;
    EXPECT_EQ(K::ColourOf(3), 3);
    EXPECT_EQ(K::ColourOf(K::Changing(7)), 7);
    EXPECT_EQ(K::ColourOf(K::Squirrel(9)), 9);
    // Besides the colourless specials, 0, 10 and 1001 lie outside the plain colours 1 to 9 and
    // must give 0 too.
    for (int k : {K::Iron, K::Thunder, K::Plasma, K::Chameleon, K::Bomb, 0, 10, 1001})
        EXPECT_EQ(K::ColourOf(k), 0) << k;
}

TEST_F(EndlessTest, GeneratedSpecialsFollowTheirOneInNOrder) {
    lp::GameObject* g = lp::GameObject::Create("Board");
    auto* board = g->AddComponent<BubbleBoardEndless>();
    board->didFinishLoading = true;
    std::map<std::string, int> seen;
    constexpr int N = 600000;
    for (int i = 0; i < N; ++i) {
        const int k = board->DrawRowKind();
        namespace K = EndlessKind;
        // A plain colour above 4 is counted as "other", which must end at zero: with no score,
        // only the first four colours may appear.
        seen[k == K::Thunder ? "thunder" : k == K::Plasma ? "plasma" : K::IsChanging(k) ? "changing"
             : k == K::Iron ? "iron" : K::IsSquirrel(k) ? "squirrel" : K::IsColour(k) && k <= 4 ? "colour" : "other"]++;
    }
    // The kinds are tried one after another, so each chance applies only to the draws the earlier
    // ones left. Of 600000 draws thunder expects 2000; plasma then expects 598000 / 500 = 1196.
    // The order of the expect calls below therefore matters.
    double rest = 1.0;
    auto expect = [&](const char* name, double p) {
        const double want = rest * p;
        rest *= 1 - p;
        const double sd = std::sqrt(N * want * (1 - want));
        // Four standard deviations leave room for chance: for thunder sd is about 45, so some 180
        // either way passes.
        EXPECT_NEAR(seen[name], N * want, 4 * sd + 1) << name;
    };
    expect("thunder", 1.0 / 300);
    expect("plasma", 1.0 / 500);
    expect("changing", 1.0 / 100);
    expect("iron", 1.0 / 100);
    expect("squirrel", 1.0 / 200);
    EXPECT_EQ(seen["other"], 0);
}

TEST_F(EndlessTest, TheFirstTenRowsArePlainColoursOneToFour) {
    BubbleBoardEndless* board = StartScene();
    ASSERT_NE(board, nullptr);
    Frame(12);
    ASSERT_TRUE(board->isDoneLoading());
    // Ten rows of ten.
    ASSERT_EQ(board->_bubbleList.size(), 100u);
    for (const Bubble* b : board->_bubbleList) {
        EXPECT_GE(b->ID, 1);
        EXPECT_LE(b->ID, 4);
    }
}

TEST_F(EndlessTest, TenSecondsBelowTheDangerLineLoseTheGame) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    auto* ctrl = GameplayController::Instance;
    LowestAt(board, -1.2f);
    // Taken once the field is below the line, to show later that creep has stopped.
    const float y = board->BoardY();
    Seconds(9.9f);
    EXPECT_TRUE(board->onWarning);
    EXPECT_FALSE(ctrl->gameEnded);
    // The timer counts down from ten seconds, so 9.9 leave 0.1; the further 0.2 below take it past
    // the end, where it reads exactly zero.
    EXPECT_NEAR(board->dangerTimer, 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(board->BoardY(), y) << "the field stands still in the danger zone";
    Seconds(0.2f);
    EXPECT_TRUE(ctrl->gameEnded);
    EXPECT_EQ(board->dangerTimer, 0.0f);
}

TEST_F(EndlessTest, RisingAboveTheDangerLineResetsTheTimer) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    auto* ctrl = GameplayController::Instance;
    LowestAt(board, -1.2f);
    Seconds(6);
    ASSERT_TRUE(board->onWarning);
    // About 4 seconds are left here, which proves the timer had run before the reset is checked.
    ASSERT_LT(board->dangerTimer, 4.5f);
    LowestAt(board, -0.95f);
    Frame();
    EXPECT_FALSE(board->onWarning);
    EXPECT_EQ(board->dangerTimer, BubbleBoardEndless::DANGER_TIME);
    // A whole new ten seconds: six more below the line do not lose.
    LowestAt(board, -1.2f);
    // Twelve seconds below the line in all, but never ten in a row.
    Seconds(6);
    EXPECT_TRUE(board->onWarning);
    EXPECT_FALSE(ctrl->gameEnded);
    EXPECT_NEAR(board->dangerTimer, 4.0f, 0.05f);
}

TEST_F(EndlessTest, SpecialShotsInTheQueueKeepTheirKindAfterATurn) {
    namespace K = EndlessKind;
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    auto* ctrl = GameplayController::Instance;
    Frame();
    ctrl->_loadedBubble->SetBubbleColor(K::Chameleon, 0, false, 0, -1);
    ctrl->_waitingBubble->SetBubbleColor(K::Bomb, 0, false, 0, -1);
    // What a resolved turn asks of play: run the lists, refresh the queue.
    board->_gameplayController->RequestExecution();
    // Gives the requested refresh time to reach the queue before the kinds are read.
    Frame(3);
    EXPECT_EQ(ctrl->_loadedBubble->ID, K::Chameleon);
    EXPECT_EQ(ctrl->_waitingBubble->ID, K::Bomb);
    // A colour the field no longer holds is still refreshed.
    ctrl->_waitingBubble->SetBubbleColor(9, 0, false, 0, -1);
    board->_gameplayController->RequestExecution();
    Frame(3);
    EXPECT_TRUE(K::IsColour(ctrl->_waitingBubble->ID));
    EXPECT_NE(ctrl->_waitingBubble->ID, 9);
}

TEST_F(EndlessTest, TheBestScoreAndStageOnlyRise) {
    struct Case {
        int score, stage, bestScore, bestStage;
    };
    // Records left by earlier games would hide the first, lower values.
    Utilities::PlayerPrefs::DeleteKey(PrefKeys::ENDLESS_BEST_SCORE.name);
    Utilities::PlayerPrefs::DeleteKey(PrefKeys::ENDLESS_BEST_STAGE.name);
    // Score and stage are kept as separate maxima: 800 at stage 3 raises only the stage, 5000 at
    // stage 2 only the score.
    for (const Case& c : {Case{1200, 1, 1200, 1}, Case{800, 3, 1200, 3}, Case{5000, 2, 5000, 3}, Case{0, 0, 5000, 3}}) {
        EndlessMode::Record(c.score, c.stage);
        EXPECT_EQ(EndlessMode::BestScore(), c.bestScore) << c.score;
        EXPECT_EQ(EndlessMode::BestStage(), c.bestStage) << c.stage;
    }
}

TEST_F(EndlessTest, AFinishedGamesRecordIsThereInTheNextRun) {
    const int E = GlobalData::ENDLESS_TARGET_EACHLEVEL;
    // Plays a game to the given score and loses it by the danger timer.
    auto playAndLose = [this](int score) {
        BubbleBoardEndless* board = StartPlaying();
        ASSERT_NE(board, nullptr);
        GameManager::currentInstance->CurrentScore = score;
        Frame();
        LowestAt(board, -1.2f);
        // Just over the ten seconds the danger timer allows.
        Seconds(10.2f);
        ASSERT_TRUE(GameplayController::Instance->gameEnded);
        Frame();
    };
    playAndLose(2 * E + 1234);
    Restart();
    EXPECT_EQ(EndlessMode::BestScore(), 2 * E + 1234);
    EXPECT_EQ(EndlessMode::BestStage(), 3);
    // The next run's game starts from it, and a poorer game leaves it be.
    playAndLose(1000);
    // E is 200,000, so 2 * E + 1234 reads "401,234"; the game just lost at 1000 has not replaced
    // it.
    EXPECT_EQ(lp::GameObject::Find("Target")->GetComponent<lp::UIText>()->text, "401,234");
    Restart();
    EXPECT_EQ(EndlessMode::BestScore(), 2 * E + 1234);
    EXPECT_EQ(EndlessMode::BestStage(), 3);
}

TEST_F(EndlessTest, TheBarShowsStageAndBestAndTheCountdownShowsInTheDangerZone) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    auto* ctrl = GameplayController::Instance;
    GameManager::currentInstance->CurrentScore = 2 * GlobalData::ENDLESS_TARGET_EACHLEVEL + 5;
    Frame(2);
    // Gives "(hidden)" alike for an object that is not found, has no text or is inactive in the
    // hierarchy.
    auto text = [](const char* name) {
        lp::GameObject* g = lp::GameObject::Find(name);
        auto* t = g ? g->GetComponent<lp::UIText>() : nullptr;
        return t && g->activeInHierarchy() ? t->text : std::string("(hidden)");
    };
    EXPECT_EQ(text("LevelCaption"), "STAGE");
    EXPECT_EQ(text("LevelLabel"), "3");
    EXPECT_EQ(text("TargetLabel"), "BEST");
    // BEST already follows the running score, 2 * E + 5, while the game is still being played.
    EXPECT_EQ(text("Target"), "400,005");
    EXPECT_EQ(text("Starbar"), "(hidden)") << "no stars in endless";
    EXPECT_FALSE(ctrl->txtRemain->gameObject()->activeInHierarchy()) << "the queue never runs dry";
    lp::GameObject* cam = lp::GameObject::Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    lp::Transform* dangerAt = cam->transform()->Find("EndlessDanger");
    ASSERT_NE(dangerAt, nullptr);
    lp::GameObject* danger = dangerAt->gameObject();
    EXPECT_FALSE(danger->activeInHierarchy());
    LowestAt(board, -1.2f);
    Seconds(2.5f);
    ASSERT_TRUE(danger->activeInHierarchy());
    // Ten seconds less the 2.5 just spent, shown with one decimal.
    EXPECT_EQ(danger->GetComponent<lp::TextMesh>()->text, "DANGER 7.5");
}

}  // namespace
