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

#include "BoardBench.h"
#include "board/Bubble.h"

namespace {

constexpr int kRows = 40;
constexpr int kShotX = 5, kShotY = 20;

MapData FullField() {
    MapData map = boardbench::EmptyLevel(kRows);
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

/// The shot's powers go off and the board resolves the turn.
void GoOff(BubbleBoard& board, Bubble* shot) {
    board.UpdateProccessListForSpecialBubble(shot, board._connectedList, nullptr);
    board._lastFlyingBubble = shot;
    (board.*boardbench::Access::resolve)();
}

/// The scene over the full field with the four-power shot in its cell; with
/// resolve, the shot has gone off and its turn is resolved.
Bubble* Setup(bool resolve) {
    Bubble::showPointTexts = false;
    BubbleBoard* board = boardbench::StartScene(FullField());
    if (!board) return nullptr;
    board->movingDelay = 0;
    Bubble* shot = board->CreateBubbleAt(kShotX, kShotY, 1, 0, -1, -1);
    if (!shot) return nullptr;
    shot->effectID = Bubble::EFFECT_ALL_POWERS;
    if (resolve) GoOff(*board, shot);
    return shot;
}

}  // namespace

namespace {

BubbleBoard* BoardOf() {
    return dynamic_cast<BubbleBoard*>(GameplayController::Instance ? GameplayController::Instance->_bubbleBoard : nullptr);
}

void BM_WorstPowerTurn(benchmark::State& state) {
    size_t taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bubble* shot = Setup(false);
        BubbleBoard* board = shot ? BoardOf() : nullptr;
        if (!board) {
            state.SkipWithError("the full field could not be built");
            break;
        }
        state.ResumeTiming();
        GoOff(*board, shot);
        state.PauseTiming();
        taken = GameplayController::Instance->KillList.size();
        state.ResumeTiming();
    }
    state.counters["taken"] = static_cast<double>(taken);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_WorstPowerTurn)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame 1.3 s into the turn (the dragon has risen, the birds fly, both
// sweeps are under way), or the same frame of an idle field for comparison.
void FrameAtPeak(benchmark::State& state, bool powers) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!Setup(powers)) {
            state.SkipWithError("the full field could not be built");
            break;
        }
        for (int i = 0; i < 78; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
        lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    lp::Engine::Get().Shutdown();
}
void BM_FourPowerEffectFrame(benchmark::State& state) { FrameAtPeak(state, true); }
void BM_IdleFieldFrame(benchmark::State& state) { FrameAtPeak(state, false); }
BENCHMARK(BM_FourPowerEffectFrame)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
