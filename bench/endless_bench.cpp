// The endless field, headless:
// - EndlessFrame: one engine frame of the game scene in endless mode with the
//   largest field the descent allows (from just above the danger line up to
//   where new rows stop being made), and the board's own step alone. The
//   field is put back at the same depth before every frame. Reports
//   share_of_frame_pct: the mean frame against 1/60 s.
// - Landing look-ups: the six neighbour cells a landing links to, looked up
//   on the endless board (its cell index), the same cells by a search of the
//   bubble list, and on the puzzle board's grid; plus the endless snap
//   (nearest free cell touching the field).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BoardBench.h"
#include "board/Bubble.h"
#include "endless/BubbleBoardEndless.h"
#include "endless/EndlessMode.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "play/GameplayController.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameSceneBuilder.h"

namespace {

void Frame() { lp::Engine::Get().RunFrame(1.0f / 60.0f); }

struct EndlessAccess : BubbleBoardEndless {
    static constexpr auto step = &EndlessAccess::Update;
};

/// The endless scene in play with its field grown from the danger line up to
/// the row-making height; nullptr (state skipped) when it cannot be built.
BubbleBoardEndless* StartFullField(benchmark::State& state) {
    lp::Engine::Get().Shutdown();
    ClassWideState::ResetAll();
    lp::Screen::SetSize(540, 960);
    lp::Random::InitState(3);
    EndlessMode::Register();
    GlobalData::gameMode = GlobalData::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(1);
    GameplayController* ctrl = nullptr;
    {
        lp::BuildScope scope;
        ctrl = BuildGameSceneObjects();
    }
    BubbleBoardEndless* board = nullptr;
    for (int i = 0; i < 1200; ++i) {
        Frame();
        board = ctrl ? dynamic_cast<BubbleBoardEndless*>(ctrl->_bubbleBoard) : nullptr;
        if (board && board->isDoneLoading() && ctrl->gameStarted) break;
    }
    if (!board || !board->isDoneLoading() || !ctrl->gameStarted) {
        state.SkipWithError("the endless scene did not reach play");
        return nullptr;
    }
    // Lower the field to just above the danger line; the board adds rows at
    // the top until its highest bubble stands at the row-making height.
    for (int i = 0; i < 200; ++i) {
        board->pullDownTime = 0;
        board->SetBoardY(board->BoardY() + (BubbleBoardEndless::BottomLimit + 0.05f) - board->lowestBubblePos);
        Frame();
    }
    return board;
}

void BM_EndlessFrame(benchmark::State& state) {
    BubbleBoardEndless* board = StartFullField(state);
    if (!board) return;
    const bool boardOnly = state.range(0) == 1;
    const float y = board->BoardY();
    double seconds = 0;
    for (auto _ : state) {
        board->pullDownTime = 0;
        board->SetBoardY(y);
        const auto start = std::chrono::steady_clock::now();
        if (boardOnly)
            (board->*EndlessAccess::step)();
        else
            Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["bubbles"] = static_cast<double>(board->_bubbleList.size());
    state.counters["share_of_frame_pct"] = benchmark::Counter(seconds / (1.0 / 60.0) * 100.0, benchmark::Counter::kAvgIterations);
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_EndlessFrame)->Arg(0)->Arg(1)->ArgName("board_only")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

/// Every placed cell of the endless field, and the six neighbours of each.
void BM_EndlessLandingLookups(benchmark::State& state) {
    BubbleBoardEndless* board = StartFullField(state);
    if (!board) return;
    const bool linear = state.range(0) == 1;
    const std::vector<Bubble*> cells = board->_bubbleList;
    auto search = [board](int x, int y) -> Bubble* {
        for (Bubble* b : board->_bubbleList)
            if (b->_positionX == x && b->_positionY == y) return b;
        return nullptr;
    };
    size_t i = 0;
    for (auto _ : state) {
        const Bubble* c = cells[i++ % cells.size()];
        for (int k = 0; k < 6; ++k) {
            int nx = 0, ny = 0;
            board->NeighbourCell(c->_positionX, c->_positionY, k, nx, ny);
            benchmark::DoNotOptimize(linear ? search(nx, ny) : board->GetBubbleAtGrid(nx, ny));
        }
    }
    state.counters["bubbles"] = static_cast<double>(cells.size());
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_EndlessLandingLookups)->Arg(0)->Arg(1)->ArgName("linear_search")->Unit(benchmark::kNanosecond);

/// The same on a full puzzle field of as many rows.
void BM_PuzzleLandingLookups(benchmark::State& state) {
    constexpr int kRows = 14;
    ClassWideState::ResetAll();
    MapData map = boardbench::EmptyLevel(kRows);
    for (int y = kRows; y >= 1; --y)
        // Odd rows are shifted in a puzzle level and hold columns 0 to 10.
        for (int x = 0; x < (y % 2 == 1 ? 11 : 12); ++x) map.bubbleData.push_back({x, y, (x + y) % 4, -1, -1});
    BubbleBoard* board = boardbench::StartScene(map);
    if (!board) {
        state.SkipWithError("the puzzle scene did not start");
        return;
    }
    const std::vector<Bubble*> cells = board->_bubbleList;
    size_t i = 0;
    for (auto _ : state) {
        const Bubble* c = cells[i++ % cells.size()];
        for (int k = 0; k < 6; ++k) {
            int nx = 0, ny = 0;
            if (board->NeighbourCell(c->_positionX, c->_positionY, k, nx, ny))
                benchmark::DoNotOptimize(board->BubbleAt(nx, ny));
        }
    }
    state.counters["bubbles"] = static_cast<double>(cells.size());
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_PuzzleLandingLookups)->Unit(benchmark::kNanosecond);

/// The endless snap: the nearest free cell touching the field, from points
/// just below the field's cells.
void BM_EndlessSnap(benchmark::State& state) {
    BubbleBoardEndless* board = StartFullField(state);
    if (!board) return;
    const std::vector<Bubble*> cells = board->_bubbleList;
    size_t i = 0;
    for (auto _ : state) {
        const Bubble* c = cells[i++ % cells.size()];
        lp::Vector3 p = board->IndexToPosition(c->_positionX, c->_positionY);
        p.y -= 0.3f;
        int x = 0, y = 0;
        board->FindNearestAvailableGrid(p, x, y);
        benchmark::DoNotOptimize(x + y);
    }
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_EndlessSnap)->Unit(benchmark::kNanosecond);

}  // namespace
