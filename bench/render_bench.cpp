// A rendered frame on the off-screen software renderer at 540 x 960: 1,000
// shaded-bubble sprites (five colours, a tenth of them turned, some
// translucent) spread over the whole screen, plus a few text labels.
// Build is the draw list alone; Frame is the draw list and its rasterising,
// every frame whole; Unchanged is a frame in which nothing moved;
// OneBubbleMoves redraws one moving bubble's old and new place.
// ResampleCopy makes one resized copy of a game sprite as the software path
// does for a quad that scales or turns: the cannon's flash stretched and
// turned, a cannon bubble shrunk and turned, a bubble shrunk, a launcher
// look grown.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/BubbleArt.h"
#include "art/LauncherArt.h"
#include "art/MomentArt.h"
#include "art/ObstacleArt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PixelCanvas.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"
#include "platform/VideoFactory.h"
#include "platform/sdl/SdlPrescaler.h"

using namespace lp;

namespace {

void BuildScene() {
    Engine::Get().Shutdown();
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 5;

    const unsigned colours[] = {0xe8453c, 0x3c8de8, 0x4cc45a, 0xf2c230, 0xa25ce0};
    std::vector<std::shared_ptr<Sprite>> bubbles;
    for (unsigned c : colours) {
        PixelCanvas canvas(128, 128);
        canvas.FillShadedCircle({64, 64}, 60, Color::Hex(c));
        bubbles.push_back(Sprite::Whole(canvas.ToTexture(2), 128));  // 64 px, half a unit: 48 screen pixels
    }
    // A fixed generator so every run draws the same frame.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("bubble");
        g->transform()->localPosition = {(next() - 0.5f) * 5.4f, (next() - 0.5f) * 9.6f, 0};
        if (i % 10 == 0) g->transform()->localEulerZ = next() * 360;
        SpriteRenderer* r = g->AddComponent<SpriteRenderer>();
        r->sprite = bubbles[static_cast<size_t>(i) % bubbles.size()];
        r->sortingOrder = i % 7;
        if (i % 9 == 0) r->color.a = 0.6f;
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* g = GameObject::Create("label");
        g->transform()->localPosition = {0, 3.0f - 2.0f * static_cast<float>(i), 0};
        TextMesh* t = g->AddComponent<TextMesh>();
        t->text = "Score " + std::to_string(1000 * (i + 1));
        t->characterSize = 0.4f;
        t->sortingOrder = 10;
    }
}

void BM_RenderBuild(benchmark::State& state) {
    BuildScene();
    DrawList list;
    for (auto _ : state) {
        RenderSystem::Build(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    Engine::Get().Shutdown();
}
BENCHMARK(BM_RenderBuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Draws the scene once (uploads textures and text), then runs body per
// iteration; the backend draws every frame whole when whole is set.
template <class Body>
void RunFrames(benchmark::State& state, bool whole, Body body) {
    BuildScene();
    std::string error;
    auto video = CreateVideoBackend(VideoMode::Offscreen, 540, 960, error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return;
    }
    video->SetFullRedraw(whole);
    DrawList list;
    RenderSystem::Build(list);
    video->Present(list);
    for (auto _ : state) {
        body();
        RenderSystem::Build(list);
        video->Present(list);
    }
    const DrawStats* stats = video->drawStats();
    state.counters["commands"] = static_cast<double>(list.commands.size());
    if (stats && stats->frames > 0)
        state.counters["screen_drawn"] = stats->pixels / (540.0 * 960.0) / static_cast<double>(stats->frames);
    Engine::Get().Shutdown();
}

// Every frame drawn whole: the cost a frame had before only changes were drawn.
void BM_RenderFrame(benchmark::State& state) {
    RunFrames(state, true, [] {});
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Nothing changed since the last frame: the draw list is built and compared, nothing is drawn.
void BM_RenderUnchanged(benchmark::State& state) {
    RunFrames(state, false, [] {});
}
BENCHMARK(BM_RenderUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// One bubble moves a little every frame; only its old and new place are drawn.
void BM_RenderOneBubbleMoves(benchmark::State& state) {
    Transform* moving = nullptr;
    float x = 0;
    RunFrames(state, false, [&] {
        if (!moving) moving = GameObject::Find("bubble")->transform();
        x = x > 2 ? -2 : x + 0.01f;
        moving->localPosition.x = x;
    });
}
BENCHMARK(BM_RenderOneBubbleMoves)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// One copy: sprite (0 the cannon's flash, 1 a cannon bubble, 2 a blue bubble, 3 the launcher) at w x h turned by rotation degrees.
void BM_ResampleCopy(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    std::shared_ptr<Sprite> sprite = which == 0   ? MomentArt::CannonFlash()
                                     : which == 3 ? LauncherArt::Frame(LauncherArt::CALM, 2, 0)
                                                  : which == 1 ? SpecialArt::Cannon() : BubbleArt::Colour(0);
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    const float rotation = static_cast<float>(state.range(3));
    const Texture& tex = *sprite->texture;
    const SDL_Rect src{0, 0, tex.width(), tex.height()};
    const int quarter = SdlPrescaler::TurnQuarters(rotation, w, h);
    const float turn = static_cast<float>(quarter) * 0.25f;
    int outW = w, outH = h;
    if (quarter != 0) {
        const float rad = turn * kDeg2Rad, ac = std::fabs(std::cos(rad)), as = std::fabs(std::sin(rad));
        outW = static_cast<int>(std::ceil(static_cast<float>(w) * ac + static_cast<float>(h) * as)) + 2;
        outH = static_cast<int>(std::ceil(static_cast<float>(w) * as + static_cast<float>(h) * ac)) + 2;
    }
    std::vector<uint32_t> out;
    for (auto _ : state) {
        SdlPrescaler::Resample(tex.pixels(), tex.width(), tex.height(), src, w, h, 0, false, tex.smooth, turn, outW,
                               outH, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pixels"] = static_cast<double>(outW) * static_cast<double>(outH);
}
BENCHMARK(BM_ResampleCopy)
    ->ArgNames({"sprite", "w", "h", "deg"})
    ->Args({0, 150, 100, 60})
    ->Args({1, 44, 45, 120})
    ->Args({2, 40, 40, 0})
    ->Args({3, 144, 144, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
