// The back key in the game scene, popup by popup, and where every way out
// of the scene leads.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFlowFixture.h"
#include "economy/BoosterManager.h"
#include "economy/CartController.h"
#include "platform/UIText.h"
#include "scenes/SettingsPanel.h"
#include "share/ShareScreenshot.h"

namespace {

// ---- The back key ----

struct BackCase {
    // Becomes the last part of the test's name through the generator at the suite's instantiation,
    // so it must be unique in the table and hold only letters, digits and underscores, or
    // GoogleTest rejects the suite.
    const char* where;
    /// Opens the popup (or sets the state) the key is pressed over.
    std::function<void(SceneFlowTest&, GameSceneController&, GameplayController&)> setUp;
    /// What the key must have done, some frames later.
    std::function<void(GameSceneController&, GameplayController&)> check;
    // Cases that leave the scene pass 2, since they look only at the destination; the others keep
    // the full second's worth of frames so that closing popups and queued continuations are done
    // before the check.
    int settle = 60;  // frames between the key and the check
    // When this is not empty the test compares the scene name and returns, so check is not called
    // and may be nullptr. When it is empty, check must be set, because calling an empty
    // std::function throws.
    const char* scene = "";  // the scene it leaves for, when it leaves
};

// A null object counts as not shown, so EXPECT_FALSE(Shown(x)) also passes for a menu that was
// never bound; only the EXPECT_TRUE uses prove that the pointer is set. Only the object's own
// active flag is read, not its parents'.
bool Shown(const lp::GameObject* g) { return g && g->activeSelf(); }

// Has the signature of BackCase::setUp, so it serves both as a table entry by itself and as the
// first step of the cases that open something over the pause menu.
void OpenPause(SceneFlowTest&, GameSceneController& s, GameplayController&) { s.PauseGame(); }

const BackCase kBackCases[] = {
    {"InPlay", [](auto&, auto&, auto&) {},
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_TRUE(c.gamePaused);
         EXPECT_TRUE(Shown(s.PauseMenu));
     }},
    {"PauseMenu", OpenPause,
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_FALSE(c.gamePaused);
         EXPECT_FALSE(Shown(s.PauseMenu));
     }},
    {"OptionMenu",
     [](auto& t, GameSceneController& s, auto& c) {
         OpenPause(t, s, c);
         t.Advance(40);
         s.OpenSetting();
         t.Advance(40);
     },
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_TRUE(c.gamePaused) << "back to the pause menu, still paused";
         EXPECT_FALSE(Shown(s.OptionMenu));
         EXPECT_TRUE(Shown(s.PauseMenu));
     }},
    {"SettingsPanelOverTheSettings",
     [](auto& t, GameSceneController& s, auto& c) {
         OpenPause(t, s, c);
         t.Advance(40);
         s.OpenSetting();
         t.Advance(40);
         SettingsPanel::Open();
         t.Advance(5);
     },
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_FALSE(SettingsPanel::IsOpen());
         EXPECT_TRUE(Shown(s.OptionMenu)) << "only the panel closed";
         EXPECT_TRUE(c.gamePaused);
     }},
    {"InviteMenu",
     [](auto& t, GameSceneController& s, auto&) {
         // The invite menu is opened from the lose menu, which it replaces, so the lose menu has
         // to be up first for the key to have something to bring back.
         s.ShowMenu(s.LoseMenu);
         s.ShowInviteMenu();
         t.Advance(40);
     },
     [](GameSceneController& s, GameplayController&) {
         EXPECT_FALSE(Shown(s.InviteMenu));
         EXPECT_TRUE(Shown(s.LoseMenu));
     }},
    {"RateMenu",
     [](auto&, GameSceneController& s, GameplayController& c) {
         s.ShowRateMenu([&c]() -> lp::Sequence {
             // The body runs only when the scene runs the sequence, so 4242 in coinNum proves that
             // closing the menu with the key still carried on with what was waiting behind it. The
             // controller is captured by reference and must outlive the sequence.
             c.coinNum = 4242;  // the queued continuation ran
             co_return;
         });
     },
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_FALSE(Shown(s.RateMenu));
         EXPECT_EQ(c.coinNum, 4242);
     }},
    {"LoseMenuInPuzzleMode",
     [](auto&, GameSceneController& s, GameplayController& c) {
         // No mode is set here: the case relies on the puzzle mode that StartPlaying leaves. The
         // endless case below has to set its own.
         c.gameEnded = true;
         s.ShowMenu(s.LoseMenu);
     },
     nullptr, 2, "LevelSelect"},
    {"WinMenuInPuzzleMode",
     [](auto&, GameSceneController& s, GameplayController& c) {
         c.gameEnded = true;
         s.ShowMenu(s.WinMenu);
     },
     nullptr, 2, "LevelSelect"},
    {"LoseMenuInEndlessMode",
     [](auto&, GameSceneController& s, GameplayController& c) {
         c.gameEnded = true;
         s.ShowMenu(s.LoseMenu);
         // Changed after the scene has started and the menu is up, so the way out must follow the
         // mode in force when the key is pressed: the same lose menu leads to HomeScene here and
         // to LevelSelect in puzzle mode.
         GlobalData::gameMode = GlobalData::ENDLESS_MODE;
     },
     nullptr, 2, "HomeScene"},
    {"ExtraBubbleOffer",
     [](auto& t, GameSceneController&, GameplayController& c) {
         c.gameEnded = true;
         c.booster->ShowAddExtraBubblePopup();
         t.Advance(40);  // the store takes no key while a popup opens
     },
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_FALSE(c.booster->shop->_10ExtraPopup->activeSelf());
         EXPECT_FALSE(c.gamePaused);
         EXPECT_FALSE(Shown(s.PauseMenu));
     }},
    {"StorePopup",
     [](auto& t, GameSceneController&, GameplayController& c) {
         c.booster->shop->OpenStorePopup();
         t.Advance(40);
     },
     [](GameSceneController& s, GameplayController& c) {
         EXPECT_FALSE(c.booster->shop->IsOpen());
         EXPECT_FALSE(c.gamePaused) << "one press closes the store and does nothing more";
         EXPECT_FALSE(Shown(s.PauseMenu));
     }},
    {"EndedWithNothingOpen", [](auto&, auto&, GameplayController& c) { c.gameEnded = true; },
     [](GameSceneController& s, GameplayController& c) {
         // With play over and no popup to close, the key must do nothing: unlike the InPlay case,
         // it may not pause or open the pause menu.
         EXPECT_FALSE(c.gamePaused);
         EXPECT_TRUE(s.OpenPopups().empty());
     }},
};

class BackKey : public SceneFlowTest, public ::testing::WithParamInterface<BackCase> {};

// Each case starts a fresh level, brings up its popup, lets one frame pass so the scene has seen
// that state, and presses the key once. The result is then either a new scene or a changed popup
// state, never both.
TEST_P(BackKey, DoesWhatTheSceneRoutesItTo) {
    const BackCase& c = GetParam();
    StartPlaying(RoomyLevel());
    c.setUp(*this, *scene(), *ctrl);
    Frame();
    Back();
    Frame(c.settle);
    if (*c.scene) {
        EXPECT_EQ(Scene(), c.scene);
        // The checks below dereference the game scene and its controller, which must not be
        // touched once the scene has been left.
        return;
    }
    EXPECT_EQ(Scene(), "") << "the game scene is still there";
    c.check(*scene(), *ctrl);
}

INSTANTIATE_TEST_SUITE_P(Popups, BackKey, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.where); });

// Pins the resume delay between two frame counts: 17 frames after the second press the game must
// still be paused, and 2 frames later, at 19, it must be running. A change to the delay or to the
// closing animation has to keep the switch inside that window.
TEST_F(SceneFlowTest, TheSecondBackKeyClosesThePauseAndPlayResumesAThirdOfASecondLater) {
    StartPlaying(RoomyLevel());
    Back();
    ASSERT_TRUE(Paused());
    Frame(30);
    Back();
    Frame(17);
    EXPECT_TRUE(Paused());
    Frame(2);
    EXPECT_FALSE(Paused());
}

// ---- Where the ways out lead ----

struct ExitCase {
    const char* action;
    // Written to the globals after the level has started, as is the level, so the mode and number
    // affect only the way out and not the field that was loaded.
    GlobalData::GameMode mode;
    int level;
    std::function<void(GameSceneController&)> act;
    const char* scene;  // where the run is a few frames later ("" still here)
    int queuedLevel;    // the play dialog the map opens next (0 none)
    int count;          // returns to the map counted
    bool fade;          // the next game scene fades out first
};

// The next level is the current one plus one, capped at 300: 12 queues 13, 299 queues 300, and 300
// queues 300 again. Going to the map without asking for the next level queues 0, and endless mode
// neither queues a level nor counts a return.
const ExitCase kExits[] = {
    {"MapAfterPuzzle", GlobalData::PUZZLE_MODE, 12, [](auto& s) { s.GoToHomeScene(); }, "LevelSelect", 0, 1, true},
    {"HomeAfterEndless", GlobalData::ENDLESS_MODE, 1, [](auto& s) { s.GoToHomeScene(); }, "HomeScene", 0, 0, true},
    {"NextLevel", GlobalData::PUZZLE_MODE, 12, [](auto& s) { s.NextLevel(); }, "LevelSelect", 13, 1, true},
    {"NextAfter299", GlobalData::PUZZLE_MODE, 299, [](auto& s) { s.NextLevel(); }, "LevelSelect", 300, 1, true},
    {"NextAfterTheLast", GlobalData::PUZZLE_MODE, 300, [](auto& s) { s.NextLevel(); }, "LevelSelect", 300, 1, true},
    {"NoNextInEndless", GlobalData::ENDLESS_MODE, 1, [](auto& s) { s.NextLevel(); }, "", 0, 0, false},
};

class Exit : public SceneFlowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exit, LeadsWhereTheModeSays) {
    const ExitCase& e = GetParam();
    StartPlaying(RoomyLevel());
    GlobalData::gameMode = e.mode;
    GlobalData::Level = e.level;
    e.act(*scene());
    // Leaving happens at the end of the frame the action ran in; no later
    // frame of this scene sees the fade request.
    EXPECT_EQ(GameSceneController::needShowFade, e.fade);
    Frame(3);
    EXPECT_EQ(Scene(), e.scene);
    EXPECT_EQ(LevelSelectController::QueuedLevel, e.queuedLevel);
    EXPECT_EQ(LevelSelectController::needShowPlayDialog, e.queuedLevel != 0);
    // Compared with an absolute 0 or 1, so the count has to start from zero in each test.
    EXPECT_EQ(LevelSelectController::Count, e.count);
    EXPECT_EQ(LevelSelectController::NeedUpdateTouchInput, e.count != 0);
    EXPECT_EQ(GlobalData::gameMode, e.mode);
    // Asking for the next level only queues it: after NextLevel from 12, QueuedLevel is 13 while
    // Level is still 12.
    EXPECT_EQ(GlobalData::Level, e.level);
}

INSTANTIATE_TEST_SUITE_P(Actions, Exit, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.action); });

TEST_F(SceneFlowTest, RestartGoesThroughTheLoadingSceneToTheSameLevel) {
    StartPlaying(RoomyLevel());
    // Pausing first makes the check on ScenePause below meaningful: the restart is made from a
    // held scene, and the loading scene must not inherit the hold.
    scene()->PauseGame();
    scene()->RestartLevel();
    Frame();
    EXPECT_EQ(Scene(), "TransitionScene");
    EXPECT_FALSE(lp::ScenePause::active()) << "the pause stays with the scene it held";
    EXPECT_EQ(LoadingSceneController::NextSceneName, "GameScene");
    EXPECT_TRUE(LoadingSceneController::NeedGraphic);
    EXPECT_TRUE(lp::GameObject::Find("LoadingText") != nullptr);
    ASSERT_TRUE(RunUntil([] { return Scene() == "GameScene"; }, 30));
    EXPECT_EQ(GlobalData::Level, kLevel);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::PUZZLE_MODE);
}

TEST_F(SceneFlowTest, TheNextGameSceneFadesOutOnItsFirstFrameAfterALeave) {
    // Set before the scene starts, as an exit would leave it. Finding it false afterwards shows
    // that the new scene consumed the request, so it can't fade a second time.
    GameSceneController::needShowFade = true;
    StartPlaying(RoomyLevel());
    EXPECT_FALSE(GameSceneController::needShowFade);
}

TEST_F(SceneFlowTest, TheInviteMenuTakesTheLoseMenusPlaceAndGivesItBack) {
    StartPlaying(RoomyLevel());
    scene()->ShowMenu(scene()->LoseMenu);
    scene()->ShowInviteMenu();
    // The swap waits for the lose menu's closing animation: at 32 frames it is still open, and by
    // 34 it is gone with the invite menu in its place. Coming back is given the same 34 frames.
    Frame(32);
    EXPECT_TRUE(Open(scene()->LoseMenu)) << "still closing";
    Frame(2);
    EXPECT_FALSE(Open(scene()->LoseMenu));
    EXPECT_TRUE(Open(scene()->InviteMenu));
    scene()->HideInviteMenu();
    Frame(34);
    EXPECT_TRUE(Open(scene()->LoseMenu));
    EXPECT_FALSE(Open(scene()->InviteMenu));
}

TEST_F(SceneFlowTest, TheInviteMenuGivesTheGamesStorePageToTellAFriend) {
    StartPlaying(RoomyLevel());
    scene()->ShowMenu(scene()->LoseMenu);
    scene()->ShowInviteMenu();
    Frame(40);
    ASSERT_TRUE(Open(scene()->InviteMenu));
    std::string shown;
    std::vector<lp::UIText*> texts;
    scene()->InviteMenu->GetComponentsInChildren<lp::UIText>(texts, false);
    // All the menu's texts are joined with their line breaks dropped, so the link is found even
    // when it is wrapped over several lines.
    for (lp::UIText* t : texts)
        for (char c : t->text)
            if (c != '\n') shown += c;
    EXPECT_NE(shown.find(ShareScreenshot::StoreLink()), std::string::npos) << shown;
}

}  // namespace
