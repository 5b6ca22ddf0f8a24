// The preference file's Flush with the progress of a finished game: every
// level unlocked, starred and scored, plus the few single keys. Flush runs at
// a handful of moments (after a win, a map choice, a switch) and must stay
// far below one frame (16 ms).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

using Utilities::PlayerPrefs;

class DataFolder {
public:
    DataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lp-prefs-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) path_ = made;
        lp::Storage::SetPersistentDataPath(path_);
        PlayerPrefs::ResetForTests();
    }
    ~DataFolder() {
        PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// 299 unlock flags, 300 stars and 300 high scores, then the single keys.
void FillFinishedGame() {
    for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n) {
        if (n > 1) PlayerPrefs::SetBool(PrefKeys::LEVEL_UNLOCKED.For(n), true);
        PlayerPrefs::SetInt(PrefKeys::LEVEL_STAR.For(n), 1 + n % 3);
        PlayerPrefs::SetInt(PrefKeys::LEVEL_HIGH_SCORE.For(n), 120000 + n * 37);
    }
    PlayerPrefs::SetInt(PrefKeys::LAST_VISITED_LEVEL.name, GlobalData::LEVEL_COUNT);
    PlayerPrefs::SetBool(PrefKeys::RATED.name, true);
    PlayerPrefs::SetBool(PrefKeys::AUDIO_ENABLE.name, true);
    PlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLE.name, false);
}

void BM_FlushFinishedGame(benchmark::State& state) {
    DataFolder folder;
    FillFinishedGame();
    int star = 0;
    for (auto _ : state) {
        // A win changes one level's record, then flushes the whole table.
        PlayerPrefs::SetInt(PrefKeys::LEVEL_STAR.For(150), 1 + (++star % 3));
        if (!PlayerPrefs::Flush()) state.SkipWithError("Flush failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.path() + "/PlayerPrefs.txt"));
}
BENCHMARK(BM_FlushFinishedGame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// The same table without the disk: building the line the file gets.
void BM_SerializeFinishedGame(benchmark::State& state) {
    PlayerPrefs::Table table;
    for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n) {
        table.emplace(PrefKeys::LEVEL_STAR.For(n), PlayerPrefs::Value(1 + n % 3));
        table.emplace(PrefKeys::LEVEL_HIGH_SCORE.For(n), PlayerPrefs::Value(120000 + n * 37));
        if (n > 1) table.emplace(PrefKeys::LEVEL_UNLOCKED.For(n), PlayerPrefs::Value(true));
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::Serialize(table));
}
BENCHMARK(BM_SerializeFinishedGame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The first use of the store in a run: reading and parsing that file.
void BM_LoadFinishedGame(benchmark::State& state) {
    DataFolder folder;
    FillFinishedGame();
    PlayerPrefs::Flush();
    for (auto _ : state) {
        PlayerPrefs::ResetForTests();
        benchmark::DoNotOptimize(PlayerPrefs::HasKey(PrefKeys::RATED.name));
    }
}
BENCHMARK(BM_LoadFinishedGame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
