// Resolving the biggest turn there is: a full field of 12 columns and 40
// rows, all of one colour, and the shot that joins it. The group search,
// taking 460 bubbles off the field and the drop check that follows. Target:
// well under 200 µs a resolution.

#include <benchmark/benchmark.h>

#include "BoardBench.h"
#include "board/Bubble.h"

namespace {

using boardbench::Access;
constexpr int kRows = 40;
constexpr int kShotX = 5, kShotY = 1;

MapData FullField() {
    MapData map = boardbench::EmptyLevel(kRows);
    for (int y = kRows; y >= 1; --y) {
        // Odd rows are shifted in a puzzle level and hold columns 0 to 10.
        const int columns = y % 2 == 1 ? 11 : 12;
        for (int x = 0; x < columns; ++x)
            if (!(x == kShotX && y == kShotY)) map.bubbleData.push_back({x, y, 1, -1, -1});
    }
    return map;
}

// A fresh game scene on the full field, in play, with the shot just landed.
BubbleBoard* Setup(const MapData& map) {
    BubbleBoard* board = boardbench::StartScene(map);
    Bubble* shot = board ? board->CreateBubbleAt(kShotX, kShotY, 1, 0, -1, -1) : nullptr;
    if (!shot) return nullptr;
    board->_lastFlyingBubble = shot;
    return board;
}

void BM_ResolveFullFieldGroup(benchmark::State& state) {
    const MapData map = FullField();
    size_t popped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BubbleBoard* board = Setup(map);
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
