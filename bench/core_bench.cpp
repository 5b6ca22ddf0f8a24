// Frame cost of the engine core, headless: 1,000 active objects carrying
// sprite renderers and a small behaviour each, and 1,000 running sequences.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Sequence.h"

using namespace lp;

namespace {

struct Drifter : Component {
    float phase = 0;
    void Update() override {
        // Phase climbs 0.01 a frame: x goes right for about 100 frames until phase passes 1, then
        // left until it passes 2 and restarts, so each object stays near its starting cell.
        phase += 0.01f;
        transform()->localPosition.x += phase > 1 ? -0.01f : 0.01f;
        if (phase > 2) phase = 0;
    }
    Sequence Pulse() {
        for (;;) {
            // At 1/60 s a frame this wait spans about 15 frames, so in most frames a sequence is
            // only waiting.
            co_await Wait{0.25f};
            transform()->localScale = transform()->localScale.x > 1 ? Vector3{1, 1, 1} : Vector3{1.1f, 1.1f, 1};
            co_await NextFrame{};
        }
    }
};

void BM_CoreFrame(benchmark::State& state) {
    Engine& engine = Engine::Get();
    // The engine is shared and this function runs again for each repetition, so it starts by
    // shutting down whatever ran before.
    engine.Shutdown();
    auto tex = Texture::Create(8, 8);
    auto sprite = Sprite::Whole(tex);
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("bubble", root->transform());
        // Rows of 12: i = 25 lands at column 1, row 2.
        g->transform()->localPosition = {static_cast<float>(i % 12), static_cast<float>(i / 12), 0};
        g->AddComponent<SpriteRenderer>()->sprite = sprite;
        Drifter* d = g->AddComponent<Drifter>();
        d->StartSequence(d->Pulse());
    }
    // Runs the first frame untimed, keeping its one-time start-up work out of the measurement.
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine.objects().size());
    engine.Shutdown();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
