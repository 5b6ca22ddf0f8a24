#pragma once
// In-process runs of the game's scenes: a clean engine with every scene
// registered, the preference file in a fresh folder, the map's process-wide
// state as in a new run, and helpers to press on-screen controls.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/AudioClipManager.h"
#include "common/TempDir.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Engine.h"
#include "platform/EnginePrefs.h"
#include "platform/AdService.h"
#include "platform/Input.h"
#include "platform/Network.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/TapControls.h"
#include "platform/Time.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneHooks.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        lp::Engine::Get().Shutdown();
        lp::Storage::SetPersistentDataPath(dir_.path());
        Utilities::PlayerPrefs::ResetForTests();
        ClassWideState::ResetAll();
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        RegisterGameScenes();
    }
    void TearDown() override {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        SceneHooks::openStore = nullptr;
        SceneHooks::buyBooster = nullptr;
        Utilities::PlayerPrefs::ResetForTests();
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath("");
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    /// Loads a scene and runs frames frames.
    static void Enter(const std::string& scene, int frames = 2) {
        lp::SceneManager::LoadScene(scene);
        Frame(frames);
    }
    /// Runs frames until cond holds, at most limit frames; returns whether it did.
    template <class F>
    static bool FrameUntil(F cond, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    /// Presses and releases the named on-screen control, then runs frames.
    static bool Tap(const std::string& name, int frames = 30) {
        lp::Vector2 at;
        if (!lp::TapControls::Find(name, at)) return false;
        lp::TapControls::PressAndRelease(at);
        Frame(frames);
        return true;
    }
    static void Back(int frames = 2) {
        lp::Input::QueueKey("back");
        Frame(frames);
    }
    static const std::string& Scene() { return lp::SceneManager::ActiveSceneName(); }
    static void Unlock(int level) { Utilities::PlayerPrefs::SetBool("LevelUnlocked-" + std::to_string(level), true); }

    lp::test::TempDir dir_;
};

/// Scenes with the network up and the ad service started, for the offers
/// that need them.
class OnlineSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        lp::Network::SetReachableOverride(true);
        lp::AdService::Get().Initialize();
    }
    void TearDown() override {
        lp::Network::SetReachableOverride(std::nullopt);
        SceneTest::TearDown();
    }
};
