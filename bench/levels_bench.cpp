// Loading all 300 level documents into the level cache from a cold cache,
// against only reading the same files' bytes. The parse should cost at most
// about as much again as the read.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "persistence/GlobalData.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

void BM_ReadLevelBytes(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level)
        paths.push_back(lp::Resources::Locate(MapData::ResourcePath(level)));
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& p : paths) {
            std::string text;
            lp::Storage::ReadFile(p, text);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadLevelBytes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadLevelData(benchmark::State& state) {
    for (auto _ : state) {
        GlobalData::PreloadedMapData.clear();
        GlobalData::DataLoaded = false;
        if (!GlobalData::LoadLevelData()) state.SkipWithError("a level failed to load");
        benchmark::DoNotOptimize(GlobalData::PreloadedMapData.size());
    }
}
BENCHMARK(BM_LoadLevelData)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
