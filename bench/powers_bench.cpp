// The powers at their heaviest. A full field of 12 columns and 40 rows with
// power bubbles of the field scattered through it, and a shot carrying all
// four powers landing mid-field:
//   BM_WorstPowerTurn      the dispatcher (with every chained power) and the
//                          turn's resolution; target under 167 µs (1 % of a
//                          60 Hz frame).
//   BM_FourPowerEffectFrame one game-scene frame (logic, headless) while the
//                          four-power effect runs at its peak: the dragon,
//                          the birds and both sweeps; target under 50 µs.

#include <benchmark/benchmark.h>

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

namespace {

constexpr int kLevel = 1;
constexpr int kRows = 40;
constexpr int kShotX = 5, kShotY = 20;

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
    map.bombFill = map.horzFill = map.snakeFill = map.fireFill = 0.2f;
    for (int y = kRows; y >= 1; --y) {
        const int columns = y % 2 == 1 ? 11 : 12;
        for (int x = 0; x < columns; ++x) {
            if (x == kShotX && y == kShotY) continue;
            // Every seventh bubble is a power bubble of the field (fire, water, vine, sun in turn).
            const int n = y * 12 + x;
            const int kind = n % 7 == 0 ? 5 + (n / 7) % 4 : n % 4;
            map.bubbleData.push_back({x, y, kind, -1, -1});
        }
    }
    return map;
}

struct Scene {
    GameplayController* ctrl = nullptr;
    BubbleBoard* board = nullptr;
    Bubble* shot = nullptr;
};

Scene Setup() {
    lp::Engine::Get().Shutdown();
    Scene s;
    {
        lp::BuildScope scope;
        s.ctrl = BuildGameSceneObjects();
    }
    for (int i = 0; i < 2; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    s.board = s.ctrl ? dynamic_cast<BubbleBoard*>(s.ctrl->_bubbleBoard) : nullptr;
    if (!s.board) return s;
    s.ctrl->gameStarted = true;
    s.board->movingDelay = 0;
    s.shot = s.board->CreateBubbleAt(kShotX, kShotY, 1, 0, -1, -1);
    if (s.shot) s.shot->effectID = Bubble::EFFECT_ALL_POWERS;
    return s;
}

void Prepare() {
    lp::Screen::SetSize(540, 960);
    lp::Random::InitState(7);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::PreloadedMapData[kLevel] = FullField();
    GlobalData::Level = kLevel;
    Bubble::showPointTexts = false;
}

void BM_WorstPowerTurn(benchmark::State& state) {
    Prepare();
    size_t taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene s = Setup();
        if (!s.shot) {
            state.SkipWithError("the full field could not be built");
            break;
        }
        state.ResumeTiming();
        s.board->UpdateProccessListForSpecialBubble(s.shot, s.board->_connectedList, nullptr);
        s.board->_lastFlyingBubble = s.shot;
        (s.board->*Access::resolve)();
        state.PauseTiming();
        taken = s.ctrl->KillList.size();
        state.ResumeTiming();
    }
    state.counters["taken"] = static_cast<double>(taken);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_WorstPowerTurn)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FourPowerEffectFrame(benchmark::State& state) {
    Prepare();
    int64_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene s = Setup();
        if (!s.shot) {
            state.SkipWithError("the full field could not be built");
            break;
        }
        s.board->UpdateProccessListForSpecialBubble(s.shot, s.board->_connectedList, nullptr);
        s.board->_lastFlyingBubble = s.shot;
        (s.board->*Access::resolve)();
        // The peak: the dragon has risen, the birds fly and both sweeps are under way.
        for (int i = 0; i < 78; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
        objects = static_cast<int64_t>(s.board->tmpTransform->childCount());
        state.ResumeTiming();
        lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    state.counters["boardChildren"] = static_cast<double>(objects);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_FourPowerEffectFrame)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// For comparison: the same scene and field, nothing going off.
void BM_IdleFieldFrame(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        Scene s = Setup();
        if (!s.shot) {
            state.SkipWithError("the full field could not be built");
            break;
        }
        for (int i = 0; i < 78; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
        lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_IdleFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
