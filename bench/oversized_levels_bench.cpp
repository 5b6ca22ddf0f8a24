// Level documents far past what a level can hold are refused at load, each
// with one error naming the level, key and value, in well under a
// millisecond: a huge move count, a row two hundred million down, a row near
// the integer limit, and a 100,000-bubble document.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/MapData.h"
#include "platform/Resources.h"

namespace {

std::string Document(const std::string& moves, const std::string& bubbles) {
    return "{\"Level\": {\"@star1\": \"100\", \"@star2\": \"200\", \"@star3\": \"300\", \"@remainingBubble\": \"" +
           moves +
           "\", \"@giftBubbleDatabase\": \"\", \"@cannonRange\": \"5,5,5,5,5,5\", \"@cannonFreq\": \"3,3,3,3,3,3\", "
           "\"@cannonBlueChance\": \"0,0,0,0,0,0\", \"@cannonRedChance\": \"0,0,0,0,0,0\", "
           "\"@cannonYellowChance\": \"0,0,0,0,0,0\", \"@cannonGreenChance\": \"0,0,0,0,0,0\", "
           "\"@cannonPurpleChance\": \"0,0,0,0,0,0\", \"@cannonPinkChance\": \"0,0,0,0,0,0\", "
           "\"@randomBlueChance\": \"1\", \"@randomRedChance\": \"1\", \"@randomYellowChance\": \"0\", "
           "\"@randomGreenChance\": \"0\", \"@randomPurpleChance\": \"0\", \"@randomPinkChance\": \"0\", "
           "\"@bombFill\": \"0\", \"@horzFill\": \"0\", \"@snakeFill\": \"0\", \"@fireFill\": \"0\", "
           "\"@forcedFirstBubble\": \"0\", \"@forcedSecondBubble\": \"0\", \"Bubble\": [" +
           bubbles + "]}}";
}

std::string Bubble(int x, const std::string& y, int sub = -1) {
    return "{\"@grid_x\": \"" + std::to_string(x) + "\", \"@grid_y\": \"" + y + "\", \"@typeID\": \"0\", " +
           "\"@normalBubbleSubType\": \"" + std::to_string(sub) + "\", \"@dataValue\": \"-1\"}";
}

// Writes the document as level 1 of a fresh assets folder and loads it over and over.
void Refuse(benchmark::State& state, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("lp-oversized-" + std::to_string(::getpid()));
    fs::create_directories(root / "levels/json");
    std::ofstream(root / "levels/json/Level_1_1.json") << text;
    lp::Resources::SetRoot(root.string());
    std::string message;
    for (auto _ : state) {
        MapData map;
        try {
            map.LoadData(1);
            state.SkipWithError("the document loaded");
            break;
        } catch (const MapDataError& e) {
            message = e.what();
        }
        benchmark::DoNotOptimize(message.data());
    }
    state.SetLabel(message.substr(0, 90));
    lp::Resources::SetRoot("");
    std::error_code ec;
    fs::remove_all(root, ec);
}

void BM_RefuseHugeMoveCount(benchmark::State& state) { Refuse(state, Document("2147483647", Bubble(0, "2", 51))); }
BENCHMARK(BM_RefuseHugeMoveCount)->Unit(benchmark::kMicrosecond);

void BM_RefuseRowFarDown(benchmark::State& state) {
    Refuse(state, Document("20", Bubble(0, "2", 51) + ", " + Bubble(1, "200000000")));
}
BENCHMARK(BM_RefuseRowFarDown)->Unit(benchmark::kMicrosecond);

void BM_RefuseRowNearTheLimit(benchmark::State& state) {
    Refuse(state, Document("20", Bubble(0, "2", 51) + ", " + Bubble(1, "-2147483648")));
}
BENCHMARK(BM_RefuseRowNearTheLimit)->Unit(benchmark::kMicrosecond);

void BM_RefuseHundredThousandBubbles(benchmark::State& state) {
    std::string bubbles;
    for (int i = 0; i < 100000; ++i) bubbles += (i ? ", " : "") + Bubble(i % 12, std::to_string(i / 12));
    Refuse(state, Document("20", bubbles));
}
BENCHMARK(BM_RefuseHundredThousandBubbles)->Unit(benchmark::kMillisecond);

}  // namespace
