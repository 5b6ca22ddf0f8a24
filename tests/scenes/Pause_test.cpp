// Pausing the game scene: the whole run stands still and continues exactly,
// the music follows, a press outside the panel closes the pause once,
// pausing is refused when it must be, and losing the focus pauses.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "SceneFlowFixture.h"
#include "platform/AudioSource.h"
#include "platform/UIButton.h"

namespace {

// ---- Pause, then resume: the same run, shifted by the paused frames ----

struct PauseAt {
    const char* moment;
    int framesAfterShot;  // when the pause opens
};

class PauseIdentity : public SceneFlowTest, public ::testing::WithParamInterface<PauseAt> {
protected:
    /// One shot pops a row and frees one of two kits; the other stays out of
    /// reach, so play goes on. With pauseFor > 0 the game is paused
    /// framesAfterShot frames after the shot.
    std::vector<std::string> Run(int pauseFor) {
        leveldocs::Doc doc = Level({{0, 8, 0, 51, -1}, {4, 8, 0, -1, -1}, {5, 8, 0, 51, -1}, {6, 8, 0, -1, -1},
                                    {7, 8, 0, -1, -1}});
        OneColour(doc, 5);
        StartPlaying(doc);
        ShootUp();
        Frame(GetParam().framesAfterShot);
        if (pauseFor > 0) {
            const lp::Vector3 shot = ctrl->_flyingBubbles.empty() ? lp::Vector3{}
                                                                   : ctrl->_flyingBubbles[0]->transform()->position();
            scene()->PauseGame();
            EXPECT_TRUE(Paused());
            Frame(pauseFor);
            if (!ctrl->_flyingBubbles.empty()) {
                const lp::Vector3 now = ctrl->_flyingBubbles[0]->transform()->position();
                EXPECT_EQ(now.x, shot.x);
                EXPECT_EQ(now.y, shot.y);
            }
            scene()->PauseGame();
            EXPECT_FALSE(Paused());
        }
        // Snapshots while things still move, and once all has settled.
        std::vector<std::string> states;
        // The pause menu takes half a second to close: until then the menus on
        // screen are the pause's own, so those snapshots leave them out.
        const std::regex menus("\"(controls|popups)\":\\[[^\\]]*\\],?|\"controlsAt\":\\{[^}]*\\},?");
        // The pause menu makes its own sounds (opening, the resume press), so the
        // count of sounds played is left out of every snapshot.
        const std::regex sounds(",?\"audio\":\\{[^}]*\\}");
        for (int wait : {1, 9, 20, 40}) {
            Frame(wait);
            states.push_back(std::regex_replace(std::regex_replace(State(), menus, ""), sounds, ""));
        }
        Frame(900);
        states.push_back(std::regex_replace(State(), sounds, ""));
        return states;
    }
};

TEST_P(PauseIdentity, LeavesTheRunAsItWouldHaveBeen) {
    const std::vector<std::string> straight = Run(0);
    // The second run starts from the same empty data folder.
    const std::filesystem::path data = lp::Storage::PersistentDataPath();
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(data)) std::filesystem::remove_all(entry.path());
    SetUp();
    const std::vector<std::string> paused = Run(240);
    ASSERT_EQ(paused.size(), straight.size());
    for (size_t i = 0; i < straight.size(); ++i) EXPECT_EQ(paused[i], straight[i]) << "snapshot " << i;
    EXPECT_NE(straight.back().find("\"rescued\":1"), std::string::npos) << straight.back();
    // The snapshots were taken while the run was still changing.
    EXPECT_NE(straight.front(), straight.back());
}

INSTANTIATE_TEST_SUITE_P(Moments, PauseIdentity,
                         ::testing::Values(PauseAt{"ShotInFlight", 2}, PauseAt{"PopsAndFalls", 14},
                                           PauseAt{"KitFlying", 40}, PauseAt{"QueueReloading", 80}),
                         [](const auto& info) { return std::string(info.param.moment); });

// ---- The music and the menu ----

TEST_F(SceneFlowTest, MusicPausesWithTheGameAndResumesWithIt) {
    StartPlaying(RoomyLevel());
    AudioClipManager* audio = AudioClipManager::GetInstance();
    audio->PlayMusic(audio->sfxPop);
    ASSERT_FALSE(audio->music->isPaused());
    scene()->PauseGame();
    EXPECT_TRUE(audio->music->isPaused());
    EXPECT_TRUE(Open(scene()->PauseMenu));
    EXPECT_TRUE(Open(scene()->PopupBackground));
    EXPECT_FALSE(scene()->PauseButton->interactable);
    Frame(60);
    scene()->PauseGame();
    EXPECT_FALSE(audio->music->isPaused());
    EXPECT_TRUE(scene()->PauseButton->interactable);
    // The menu closes with its animation, then hides with the dimming.
    Frame(29);
    EXPECT_TRUE(Open(scene()->PauseMenu));
    Frame(2);
    EXPECT_FALSE(Open(scene()->PauseMenu));
    EXPECT_FALSE(Open(scene()->PopupBackground));
}

TEST_F(SceneFlowTest, ThePauseButtonPausesAfterItsPressAndTheResumeButtonAfterAnyPause) {
    StartPlaying(RoomyLevel());
    scene()->PauseButtonAction();
    Frame(17);
    EXPECT_FALSE(Paused());
    Frame(2);
    EXPECT_TRUE(Paused());
    scene()->ResumeButtonAction();
    Frame(19);
    EXPECT_FALSE(Paused());

    // Paused by the back key, the resume button still resumes.
    Frame(40);
    Back();
    ASSERT_TRUE(Paused());
    scene()->ResumeButtonAction();
    Frame(19);
    EXPECT_FALSE(Paused());
}

TEST_F(SceneFlowTest, RequestsWhileAToggleIsOnItsWayDoNotUndoIt) {
    StartPlaying(RoomyLevel());
    scene()->PauseGame();
    Frame(40);
    scene()->ClosePause();
    Frame(5);
    scene()->ClosePause();
    scene()->ResumeButtonAction();
    scene()->ClosePauseIfClickOutside();
    Back();
    Frame(60);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Open(scene()->PauseMenu));
}

// ---- A press outside the panel ----

TEST_F(SceneFlowTest, APressHeldOutsideThePanelClosesThePauseOnce) {
    StartPlaying(RoomyLevel());
    scene()->PauseGame();
    Frame(40);
    const lp::Vector2 corner{12, 12};  // outside the card, on the dimming
    Press(corner, true);
    for (int i = 0; i < 150; ++i) {
        Frame();
        if (i > 20) ASSERT_FALSE(ctrl->gamePaused) << "paused again " << i << " frames into the hold";
    }
    Press(corner, false);
    Frame(60);
    EXPECT_FALSE(ctrl->gamePaused);
    EXPECT_FALSE(Open(scene()->PauseMenu));

    // A second press outside, with no pause open, opens nothing.
    Press(corner, true);
    Frame(40);
    Press(corner, false);
    Frame();
    EXPECT_FALSE(ctrl->gamePaused);
}

TEST_F(SceneFlowTest, APressOnThePanelOrFromBeforeThePauseKeepsItOpen) {
    StartPlaying(RoomyLevel());
    // A finger down from aiming when the pause opens.
    const lp::Vector2 corner{12, 12};
    Press(corner, true);
    Frame(2);
    scene()->PauseGame();
    Frame(60);
    EXPECT_TRUE(Paused());
    Press(corner, false);
    Frame(2);

    // On the card, above its buttons.
    const lp::Vector2 onCard{270, 480 + 230};
    Press(onCard, true);
    Frame(60);
    Press(onCard, false);
    Frame(30);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Open(scene()->PauseMenu));
}

// ---- When pausing is refused ----

TEST_F(SceneFlowTest, PausingIsRefusedBeforeTheStartAfterTheEndAndWhileATutorialWaits) {
    ASSERT_NE(Start(RoomyLevel()), nullptr);
    scene()->PauseGame();
    EXPECT_FALSE(ctrl->gamePaused) << "during the intro";
    ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));

    TutorialController* tutorial = TutorialController::instance;
    ASSERT_NE(tutorial, nullptr);
    for (bool* wait : {&tutorial->isWaitingClick, &tutorial->isWaitingSwap, &tutorial->isWaitingTime,
                       &tutorial->isWaitingCoin}) {
        *wait = true;
        scene()->PauseGame();
        EXPECT_FALSE(ctrl->gamePaused);
        *wait = false;
    }
    tutorial->FillLantern = 1;
    scene()->PauseGame();
    EXPECT_FALSE(ctrl->gamePaused);
    tutorial->FillLantern = 0;

    // A paused game can always be resumed, whatever is set meanwhile.
    scene()->PauseGame();
    ASSERT_TRUE(Paused());
    tutorial->isWaitingClick = true;
    scene()->PauseGame();
    EXPECT_FALSE(Paused());
    tutorial->isWaitingClick = false;

    ctrl->gameEnded = true;
    scene()->PauseGame();
    EXPECT_FALSE(ctrl->gamePaused) << "after the end";
}

// ---- Losing the focus ----

TEST_F(SceneFlowTest, LosingTheFocusPausesAndRegainingItDoesNotResume) {
    StartPlaying(RoomyLevel());
    lp::Input::QueueFocus(false);
    Frame();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Open(scene()->PauseMenu));
    lp::Input::QueueFocus(true);
    Frame(60);
    EXPECT_TRUE(Paused()) << "the player resumes, not the window";
    // Losing it again while paused keeps the pause.
    lp::Input::QueueFocus(false);
    Frame(60);
    EXPECT_TRUE(Paused());
}

TEST_F(SceneFlowTest, LosingTheFocusDuringTheIntroOrAfterTheEndDoesNotPause) {
    ASSERT_NE(Start(RoomyLevel()), nullptr);
    Frame(5);
    lp::Input::QueueFocus(false);
    Frame();
    EXPECT_FALSE(ctrl->gamePaused);
    lp::Input::QueueFocus(true);
    ASSERT_TRUE(RunUntil([&] { return ctrl->gameStarted; }));
    ctrl->gameEnded = true;
    lp::Input::QueueFocus(false);
    Frame();
    EXPECT_FALSE(ctrl->gamePaused);
}

}  // namespace
