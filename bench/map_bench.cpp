// The level map's frame while it coasts after a fast drag (logic only, no
// drawing, as headless runs it), as a share of a 16.7 ms frame; and the home
// screen's one-time load of every level and the tutorial list, as a ratio to
// only reading the same files' bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectController.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

void Frames(int n) {
    for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
}

void BM_MapFrameWhileCoasting(benchmark::State& state) {
    const std::string data = "/tmp/lanternpop-map-bench";
    lp::Storage::SetPersistentDataPath(data);
    Utilities::PlayerPrefs::ResetForTests();
    // Progress half way up the map, so the camera starts among full pages.
    for (int id = 2; id <= 150; ++id) Utilities::PlayerPrefs::SetBool("LevelUnlocked-" + std::to_string(id), true);
    lp::Engine::Get().Shutdown();
    LevelSelectController::ResetStatics();
    RegisterGameScenes();
    lp::SceneManager::LoadScene("LevelSelect");
    Frames(2);
    while (!LevelSelectController::FinishedSetup) Frames(1);
    Frames(60);
    LevelSelectController& map = *LevelSelectController::instance;
    const float start = map.CameraY();
    float direction = 1;
    for (auto _ : state) {
        if (map.velocity == 0) {
            // A fast release: coasting at full speed, turning back at each end of its run.
            state.PauseTiming();
            direction = -direction;
            map.SetCameraY(start);
            map.velocity = 0.2f * direction;
            state.ResumeTiming();
        }
        lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
    // Seconds per frame over the seconds of a 60 Hz frame, in percent.
    state.counters["share_of_frame_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameMs / 1e5,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    lp::Engine::Get().Shutdown();
    Utilities::PlayerPrefs::ResetForTests();
    lp::Storage::SetPersistentDataPath("");
}
BENCHMARK(BM_MapFrameWhileCoasting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double ReadAllBytes(const std::vector<std::string>& paths) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& p : paths) {
        std::string text;
        lp::Storage::ReadFile(p, text);
        benchmark::DoNotOptimize(text.data());
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_HomeFirstLoad(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level)
        paths.push_back(lp::Resources::Locate(MapData::ResourcePath(level)));
    const std::string tutorial = lp::Resources::Locate("TutorialList");
    if (!tutorial.empty()) paths.push_back(tutorial);
    double loadMs = 0, readMs = 0;
    for (auto _ : state) {
        GlobalData::PreloadedMapData.clear();
        GlobalData::BrokenLevels.clear();
        GlobalData::lstTutorial.clear();
        GlobalData::DataLoaded = false;
        const auto t0 = std::chrono::steady_clock::now();
        // What the home screen does the first time it starts in a run.
        if (!GlobalData::LoadLevelData()) state.SkipWithError("a level failed to load");
        GlobalData::LoadTutorial();
        loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        readMs += ReadAllBytes(paths);
        state.ResumeTiming();
    }
    state.counters["ratio_to_reading_bytes"] = readMs > 0 ? loadMs / readMs : 0;
}
BENCHMARK(BM_HomeFirstLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
