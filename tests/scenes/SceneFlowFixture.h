#pragma once
// A game scene over a level written by the test, with the scenes it can
// leave for registered: the real loading scene, and stand-ins for the map,
// the home screen and the game scene that follows a restart.

#include <regex>
#include <string>

#include "audio/AudioClipManager.h"
#include "play/EndOfLevelFixture.h"
#include "platform/Scene.h"
#include "platform/ScenePause.h"
#include "platform/StateDump.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoadingSceneController.h"
#include "tutorial/TutorialController.h"

class SceneFlowTest : public EndOfLevelTest {
public:
    /// Frames, for the tables of cases.
    static void Advance(int n) { Frame(n); }

protected:
    void SetUp() override {
        EndOfLevelTest::SetUp();
        for (const char* name : {"LevelSelect", "HomeScene", "GameScene"})
            lp::SceneManager::Register(name, -1, [] { lp::GameObject::Create("StandIn"); });
        lp::SceneManager::Register("TransitionScene", -1, LoadingSceneController::Build);
        GameSceneController::needShowFade = false;
        LevelSelectController::Count = 0;
        LevelSelectController::QueuedLevel = 0;
        LevelSelectController::needShowPlayDialog = false;
        LevelSelectController::NeedUpdateTouchInput = false;
        LoadingSceneController::NextSceneName.clear();
        lp::Input::Reset();
    }
    void TearDown() override {
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        EndOfLevelTest::TearDown();
    }

    /// A level with room to shoot and to lose slowly: a few rows of two colours.
    static leveldocs::Doc RoomyLevel() { return TopRowLevel(25); }

    bool Paused() const { return ctrl->gamePaused && lp::ScenePause::active(); }
    static void Back() {
        lp::Input::QueueKey("back");
        Frame();
    }
    /// Presses the primary button at a screen point (pixels, origin bottom left).
    static void Press(lp::Vector2 at, bool down) { lp::Input::QueueMouseButton(0, down, at); }

    /// The state dump without the frame number.
    static std::string State() {
        return std::regex_replace(lp::StateDump::Build(), std::regex("\"frame\":\\s*[0-9]+,?"), "");
    }
    static std::string Scene() { return lp::SceneManager::ActiveSceneName(); }
};
