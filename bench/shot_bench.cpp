// One frame of the game scene while a shot flies up towards the full field
// of level 300, headless: the controller's frame loop, the board's contact
// step, the flight step and the draw-list-free rest of the engine frame.
// The shot is put back on its path before every measured frame, so every
// frame sampled is a flight frame (from the launcher up to just below the
// field's lowest bubble), never a landing.

#include <benchmark/benchmark.h>

#include "BoardBench.h"
#include "board/Bubble.h"
#include "platform/Engine.h"

namespace {

void Frame() { lp::Engine::Get().RunFrame(1.0f / 60.0f); }

void BM_FrameDuringShot(benchmark::State& state) {
    GameplayController* ctrl = boardbench::ShippedLevelInPlay(300);
    if (!ctrl) {
        state.SkipWithError("level 300 did not reach play");
        return;
    }
    auto* board = dynamic_cast<BubbleBoard*>(ctrl->_bubbleBoard);
    Bubble* shot = ctrl->_loadedBubble;
    const lp::Vector3 start = ctrl->LoadedPosition->position();
    ctrl->ShootBubble({start.x + 0.01f, start.y + 1, 0});
    Frame();
    const float top = board->lowestBubblePos - Bubble::BUBBLE_RADIUS - 0.4f;
    float y = start.y;
    for (auto _ : state) {
        state.PauseTiming();
        if (y > top) y = start.y;
        shot->transform()->SetPosition({start.x, y, start.z});
        shot->isMoving = true;
        if (ctrl->_flyingBubbles.empty()) ctrl->_flyingBubbles.push_back(shot);
        y += 0.3f;
        state.ResumeTiming();
        Frame();
    }
    state.counters["bubbles"] = static_cast<double>(board->_bubbleList.size());
    lp::Engine::Get().Shutdown();
}
BENCHMARK(BM_FrameDuringShot)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
