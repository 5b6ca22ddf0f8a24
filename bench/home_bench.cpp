// The home screen left alone, drawn by the off-screen software renderer at
// 540 x 960 (the window's drawing path without a display). Its idle loops
// (drifting bubbles and lanterns, the breathing cat, the Play button's
// pulse) step 20 times a second and the calm window loop then draws 20
// frames a second, so each iteration here is one such frame: 1/20 s of
// game time, its logic, draw list and the rectangles it changed.
// Reports the share of the screen a frame redraws (screen_drawn) and the
// memory of the drawing caches (kept copies of the background, the title
// plaque and the cat at each breathing size; resized copies of the rest).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/VideoFactory.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameScenes.h"

namespace {

void BM_HomeIdleFrame(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "lp-home-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    lp::Engine::Get().Shutdown();
    lp::Storage::SetPersistentDataPath(folder);
    Utilities::PlayerPrefs::ResetForTests();
    ClassWideState::ResetAll();
    GlobalData::DataLoaded = true;  // the home does not need the level cache
    RegisterGameScenes();
    lp::Screen::SetSize(540, 960);
    std::string error;
    auto video = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return;
    }
    lp::IVideoBackend* backend = video.get();
    lp::Engine::Get().SetVideo(std::move(video));
    lp::SceneManager::LoadScene("HomeScene");
    // Past the entrance and long enough for every breathing size to be kept.
    for (int i = 0; i < 200; ++i) lp::Engine::Get().RunFrame(1.0f / 20.0f);
    const lp::DrawStats before = *backend->drawStats();
    for (auto _ : state) lp::Engine::Get().RunFrame(1.0f / 20.0f);
    const lp::DrawStats& after = *backend->drawStats();
    const double frames = static_cast<double>(after.frames - before.frames);
    if (frames > 0) {
        state.counters["screen_drawn"] = (after.pixels - before.pixels) / (540.0 * 960.0) / frames;
        state.counters["frames_drawn"] = static_cast<double>(after.drawn - before.drawn) / frames;
        state.counters["kept_MB"] = static_cast<double>(after.keptBytes) / (1 << 20);
        state.counters["prescaled_MB"] = static_cast<double>(after.prescaledBytes) / (1 << 20);
    }
    lp::Engine::Get().Shutdown();
    lp::Engine::Get().SetVideo(nullptr);
    Utilities::PlayerPrefs::ResetForTests();
    lp::Storage::SetPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
