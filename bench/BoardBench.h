#pragma once
// Shared by the board benchmarks: an empty puzzle level record of a given
// height, the game scene built over it, and the board's turn resolution.
// The scene is built as the game builds it, the sound manager first, so a
// timed turn never pays for the manager's creation at its first sound.

#include "audio/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneBuilder.h"

namespace boardbench {

constexpr int kLevel = 1;

struct Access : BubbleBoard {
    static constexpr auto resolve = &Access::UpdateProcessList;
};

/// A puzzle level with its top row at `rows` and no bubbles yet.
inline MapData EmptyLevel(int rows) {
    MapData map;
    map.isStartWithLeft = true;
    map.targets = {100, 200, 300};
    map.moves = 30;
    map.mapSizeY = rows;
    map.target = 0;
    return map;
}

/// A fresh game scene in play over map (cached as level kLevel), its first
/// two frames run; nullptr when the field could not be built.
inline BubbleBoard* StartScene(const MapData& map) {
    lp::Engine::Get().Shutdown();
    lp::Screen::SetSize(540, 960);
    lp::Random::InitState(7);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::PreloadedMapData[kLevel] = map;
    GlobalData::Level = kLevel;
    GameplayController* ctrl = nullptr;
    {
        lp::BuildScope scope;
        AudioClipManager::GetInstance();
        ctrl = BuildGameSceneObjects();
    }
    for (int i = 0; i < 2; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    auto* board = ctrl ? dynamic_cast<BubbleBoard*>(ctrl->_bubbleBoard) : nullptr;
    if (!board || !board->isDoneLoading()) return nullptr;
    ctrl->gameStarted = true;
    return board;
}

/// The game scene on shipped level `level`, run until its first shot can be
/// fired; nullptr when the levels cannot be loaded or play does not start.
inline GameplayController* ShippedLevelInPlay(int level) {
    lp::Engine::Get().Shutdown();
    lp::Screen::SetSize(540, 960);
    lp::Random::InitState(1);
    if (!GlobalData::DataLoaded && !GlobalData::LoadLevelData()) return nullptr;
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(level);
    GameplayController* ctrl = nullptr;
    {
        lp::BuildScope scope;
        AudioClipManager::GetInstance();
        ctrl = BuildGameSceneObjects();
    }
    auto ready = [&] { return ctrl->gameStarted && ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving; };
    for (int i = 0; i < 1200 && !ready(); ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    return ready() && dynamic_cast<BubbleBoard*>(ctrl->_bubbleBoard) ? ctrl : nullptr;
}

}  // namespace boardbench
