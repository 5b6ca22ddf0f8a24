// The special bubbles' heaviest moments, each to stay under 1 % of a 16.7 ms
// frame (167 µs):
// - a turn on a full field of 40 rows that pops a lock holding the longest
//   chain list there is (a +60° lock on the diagonal that crosses the whole
//   grid) and thaws every frozen bubble beside the popped group;
// - a cannon's cell search on a full grid whose one free cell is the far
//   corner from the cannon.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "BoardBench.h"
#include "board/Bubble.h"
#include "board/CannonBubbleManager.h"

namespace {

using boardbench::Access;
constexpr int kRows = 40;
constexpr int kRed = 1, kBlue = 0;

MapData EmptyLevel() {
    MapData map = boardbench::EmptyLevel(kRows);
    // Cannon entry 0 fires red every shot.
    map.canon.assign(6, {5, 1, kRed});
    return map;
}

// The cells of the +60° diagonal from (0, 1) up to the right edge of the grid.
std::vector<std::pair<int, int>> Diagonal() {
    std::vector<std::pair<int, int>> cells;
    int x = 0, y = 1;
    // Column 11 of a shifted (odd) row is outside play: the diagonal ends before it.
    while (x < 12 && y <= kRows && !(x == 11 && y % 2 == 1)) {
        cells.emplace_back(x, y);
        x += y % 2;  // upper right: one column on from an odd row of a puzzle level
        ++y;
    }
    return cells;
}

// Red everywhere above the diagonal, the lock in the diagonal's middle with
// chain pieces along the rest of it, an isolated frozen bubble every few cells.
MapData LockField(std::pair<int, int>& shot, size_t& pieces) {
    MapData map = EmptyLevel();
    const std::vector<std::pair<int, int>> diagonal = Diagonal();
    const std::pair<int, int> lock = diagonal[diagonal.size() / 2];
    pieces = diagonal.size() - 1;
    shot = {5, kRows};
    for (int y = kRows; y >= 1; --y) {
        const int columns = y % 2 == 1 ? 11 : 12;
        for (int x = 0; x < columns; ++x) {
            const std::pair<int, int> cell{x, y};
            if (cell == shot) continue;
            bool onDiagonal = false;
            for (const auto& d : diagonal) onDiagonal = onDiagonal || d == cell;
            if (cell == lock)
                map.bubbleData.push_back({x, y, 21, -1, kRed});
            else if (onDiagonal)
                map.bubbleData.push_back({x, y, 18, -1, kBlue});
            else if (y % 3 == 0 && x % 4 == 2)
                map.bubbleData.push_back({x, y, 12, -1, -1});
            else
                map.bubbleData.push_back({x, y, kRed, -1, -1});
        }
    }
    return map;
}

// Every cell of the grid (rows kRows down to kRows - lengthY + 1) taken but
// the far corner; the cannon in the top row's first cell.
MapData FullGrid(std::pair<int, int>& corner) {
    MapData map = EmptyLevel();
    const int lengthY = kRows + 5;
    const int bottom = kRows - (lengthY - 1);
    // The last array row is even (not shifted) here, so it reaches column 11.
    corner = {11, bottom};
    for (int y = kRows; y >= bottom; --y) {
        const bool shifted = (kRows - y) % 2 == 1;
        for (int x = 0; x < (shifted ? 11 : 12); ++x) {
            if (std::pair<int, int>{x, y} == corner) continue;
            map.bubbleData.push_back({x, y, x == 0 && y == kRows ? 78 : kBlue, -1, -1});
        }
    }
    return map;
}

void BM_LockTurnOnFullField(benchmark::State& state) {
    Bubble::showPointTexts = false;
    std::pair<int, int> shotCell;
    size_t pieces = 0;
    const MapData map = LockField(shotCell, pieces);
    size_t held = 0, thawed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BubbleBoard* board = boardbench::StartScene(map);
        Bubble* shot = board ? board->CreateBubbleAt(shotCell.first, shotCell.second, kRed, 0, -1, -1) : nullptr;
        if (!shot) {
            state.SkipWithError("the field could not be built");
            break;
        }
        board->_lastFlyingBubble = shot;
        std::vector<Bubble*> frozen;
        for (Bubble* b : board->_bubbleList)
            if (b->ID == 12) frozen.push_back(b);
        state.ResumeTiming();
        (board->*Access::resolve)();
        state.PauseTiming();
        held = 0;
        for (const Bubble* b : GameplayController::Instance->KillList)
            if (b->ID == 21) held = b->ChainList.size();
        thawed = 0;
        for (const Bubble* b : frozen) thawed += b->ID != 12;
        if (held != pieces) state.SkipWithError("the lock did not hold the whole diagonal");
        state.ResumeTiming();
    }
    state.counters["chainList"] = static_cast<double>(held);
    state.counters["thawed"] = static_cast<double>(thawed);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_LockTurnOnFullField)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CannonSearchFarCorner(benchmark::State& state) {
    std::pair<int, int> corner;
    BubbleBoard* board = boardbench::StartScene(FullGrid(corner));
    Bubble* cannonBubble = board ? board->BubbleAt(0, kRows) : nullptr;
    CannonBubbleManager* cannon =
        cannonBubble && cannonBubble->ShowingPart ? cannonBubble->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
    if (!cannon) {
        state.SkipWithError("the full grid could not be built");
        return;
    }
    int x = -1, y = -1;
    for (auto _ : state) {
        const bool found = cannon->FindTargetCell(x, y);
        benchmark::DoNotOptimize(found);
    }
    if (std::pair<int, int>{x, y} != corner) state.SkipWithError("the search did not find the corner");
    state.counters["cells"] = static_cast<double>(board->lengthY * 12);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_CannonSearchFarCorner)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
