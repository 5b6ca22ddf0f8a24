// Whole frames of level 150 drawn by the off-screen software renderer, the
// window's drawing path without a display:
// - IdleLevel: play has started and nothing is touched; counts the heap
//   allocations of each steady frame (allocs_per_frame).
// - BusyLevel: a scripted shot every 0.75 s (aim, flight, pops, falls,
//   particles, score), at 540 x 960 and at 1080 x 1920; reports the mean
//   frame (logic and drawing, one core), the worst frame and the share of
//   frames that missed 1/60 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "board/Bubble.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputScript.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/VideoFactory.h"
#include "play/GameplayController.h"
#include "play/ShootVerb.h"
#include "scenes/GameSceneBuilder.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

// Every heap allocation of the program passes here. Not inlined: the
// compiler would otherwise pair the malloc inside with deletes it cannot see through.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void Frame() { lp::Engine::Get().RunFrame(1.0f / 60.0f); }

// Builds level 150 on a width x height screen drawn off-screen and plays
// through its intro. Returns the controller, or nullptr (state skipped).
GameplayController* StartLevel(benchmark::State& state, int width, int height) {
    lp::Engine::Get().Shutdown();
    lp::Screen::SetSize(width, height);
    lp::Random::InitState(1);
    if (!GlobalData::DataLoaded && !GlobalData::LoadLevelData()) {
        state.SkipWithError("the level cache could not be loaded");
        return nullptr;
    }
    std::string error;
    auto video = lp::CreateVideoBackend(lp::VideoMode::Offscreen, width, height, error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    lp::Engine::Get().SetVideo(std::move(video));
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(150);
    GameplayController* ctrl = nullptr;
    {
        lp::BuildScope scope;
        ctrl = BuildGameSceneObjects();
    }
    for (int i = 0; i < 1200 && !(ctrl->gameStarted && ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving); ++i)
        Frame();
    if (!ctrl->gameStarted) {
        state.SkipWithError("level 150 did not reach play");
        return nullptr;
    }
    return ctrl;
}

void Finish() {
    lp::Engine::Get().Shutdown();
    lp::Engine::Get().SetVideo(nullptr);
}

void BM_IdleLevelFrame(benchmark::State& state) {
    if (!StartLevel(state, 540, 960)) return;
    Frame(); // the first frames after the intro settle their caches
    for (int i = 0; i < 120; ++i) Frame();
    const int64_t before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max<int64_t>(1, frames));
    if (const lp::DrawStats* s = lp::Engine::Get().video().drawStats())
        state.counters["screen_drawn"] = s->pixels / (540.0 * 960.0) / static_cast<double>(std::max<int64_t>(1, s->frames));
    Finish();
}
BENCHMARK(BM_IdleLevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BusyLevelFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    GameplayController* ctrl = StartLevel(state, width, height);
    if (!ctrl) return;
    const int movesBefore = ctrl->BubblesLeft();
    // Shots fanning left and right, one every 45 frames.
    std::string text;
    int angle = 55;
    for (int f = 10; f < 100000; f += 45) {
        text += std::to_string(f) + " shoot " + std::to_string(angle) + "\n";
        angle = angle >= 125 ? 55 : angle + 14;
    }
    ShootVerb::Register();
    lp::InputScript script;
    std::string error;
    if (!script.Parse(text, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double worst = 0, total = 0;
    int64_t frames = 0, late = 0;
    for (auto _ : state) {
        script.Feed(++frames);
        const auto t0 = Clock::now();
        Frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        worst = std::max(worst, ms);
        total += ms;
        late += ms > 1000.0 / 60.0;
    }
    state.counters["shots"] = movesBefore - ctrl->BubblesLeft();
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = total / static_cast<double>(std::max<int64_t>(1, frames));
    state.counters["late_share"] = static_cast<double>(late) / static_cast<double>(std::max<int64_t>(1, frames));
    Finish();
}
// 1,200 frames: 20 s of play, about 26 shots.
BENCHMARK(BM_BusyLevelFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
