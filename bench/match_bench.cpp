// Resolving the biggest turn there is: a full field of 12 columns and 40
// rows, all of one colour, and the shot that joins it. The group search,
// taking 460 bubbles off the field and the drop check that follows. Target:
// well under 200 µs a resolution.

#include <benchmark/benchmark.h>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneBuilder.h"

namespace {

constexpr int kLevel = 1;
constexpr int kRows = 40;
constexpr int kShotX = 5, kShotY = 1;

struct Access : BubbleBoard {
    static constexpr auto resolve = &Access::UpdateProcessList;
};

MapData FullField() {
    MapData map;
    map.isStartWithLeft = true;
    map.targets = {100, 200, 300};
    map.moves = 30;
    map.mapSizeY = kRows;
    map.target = 0;
    for (int y = kRows; y >= 1; --y) {
        // Odd rows are shifted in a puzzle level and hold columns 0 to 10.
        const int columns = y % 2 == 1 ? 11 : 12;
        for (int x = 0; x < columns; ++x)
            if (!(x == kShotX && y == kShotY)) map.bubbleData.push_back({x, y, 1, -1, -1});
    }
    return map;
}

// A fresh game scene on the full field, in play, with the shot just landed.
BubbleBoard* Setup() {
    lp::Engine::Get().Shutdown();
    GameplayController* ctrl = nullptr;
    {
        lp::BuildScope scope;
        ctrl = BuildGameSceneObjects();
    }
    for (int i = 0; i < 2; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    auto* board = ctrl ? dynamic_cast<BubbleBoard*>(ctrl->_bubbleBoard) : nullptr;
    if (!board) return nullptr;
    ctrl->gameStarted = true;
    Bubble* shot = board->CreateBubbleAt(kShotX, kShotY, 1, 0, -1, -1);
    board->_lastFlyingBubble = shot;
    return shot ? board : nullptr;
}

void BM_ResolveFullFieldGroup(benchmark::State& state) {
    lp::Screen::SetSize(540, 960);
    lp::Random::InitState(7);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::PreloadedMapData[kLevel] = FullField();
    GlobalData::Level = kLevel;
    size_t popped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BubbleBoard* board = Setup();
        if (!board) {
            state.SkipWithError("the full field could not be built");
            break;
        }
        state.ResumeTiming();
        (board->*Access::resolve)();
        state.PauseTiming();
        popped = GameplayController::Instance ? GameplayController::Instance->KillList.size() : 0;
        if (!board->_bubbleList.empty()) state.SkipWithError("the group left bubbles on the field");
        state.ResumeTiming();
    }
    state.counters["popped"] = static_cast<double>(popped);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_ResolveFullFieldGroup)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
