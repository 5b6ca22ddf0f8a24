#pragma once
// The game scene in endless mode, run frame by frame at 1/60 s: the field
// loads, the game starts, and the test can hold the field at a height. The
// store lives in a fresh folder of its own (records written by one test
// never reach another, nor the player's own data).

#include <gtest/gtest.h>

#include <functional>

#include "common/TempDir.h"
#include "endless/BubbleBoardEndless.h"
#include "endless/EndlessMode.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "play/GameplayController.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameSceneBuilder.h"

class EndlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        lp::Storage::SetPersistentDataPath(data_.path());
        Utilities::PlayerPrefs::ResetForTests();
        lp::Random::InitState(11);
        EnterEndless();
    }
    void TearDown() override {
        lp::Engine::Get().Shutdown();
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        ClassWideState::ResetAll();
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    BubbleBoardEndless* StartScene() {
        {
            // As a scene load builds it: every Awake once the whole scene is there.
            lp::BuildScope scope;
            BuildGameScene();
        }
        Frame(3);
        auto* ctrl = GameplayController::Instance;
        return ctrl ? dynamic_cast<BubbleBoardEndless*>(ctrl->_bubbleBoard) : nullptr;
    }
    static bool RunUntil(const std::function<bool()>& pred, int max = 2000) {
        for (int i = 0; i < max && !pred(); ++i) Frame();
        return pred();
    }
    /// The scene in play: the field loaded, the game started, a shot loaded and one waiting.
    BubbleBoardEndless* StartPlaying() {
        BubbleBoardEndless* board = StartScene();
        auto* ctrl = GameplayController::Instance;
        if (!board || !RunUntil([&] { return board->isDoneLoading() && ctrl->gameStarted && ctrl->_loadedBubble &&
                                              ctrl->_waitingBubble && !ctrl->_waitingBubble->isMoving; }))
            return nullptr;
        return board;
    }
    /// Holds the field with its lowest bubble at world y (no burst under way).
    static void LowestAt(BubbleBoardEndless* board, float y) {
        board->pullDownTime = 0;
        board->UpdateBoardedBubbles();
        board->SetBoardY(board->BoardY() + y - board->lowestBubblePos);
        board->UpdateBoardedBubbles();
    }
    static void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }

    /// A new run of the game: the store forgets what it holds and reads the folder again.
    static void Restart() {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        Utilities::PlayerPrefs::ResetForTests();
        EnterEndless();
    }
    static void EnterEndless() {
        lp::Screen::SetSize(540, 960);
        EndlessMode::Register();
        GlobalData::gameMode = GlobalData::ENDLESS_MODE;
        GlobalData::SetCurrentLevel(1);
    }
    lp::test::TempDir data_;
};
