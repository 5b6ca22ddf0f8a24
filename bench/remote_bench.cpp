// Reading the configuration documents happens in a web request's callback,
// inside a frame: a main document, a more-apps list and a free-coin
// document as large as the document cap allows must each stay far below a
// frame (16 ms). Also one link check.

#include <benchmark/benchmark.h>

#include <string>

#include "promo/Parse.h"
#include "promo/RemoteSettings.h"
#include "promo/RemoteUrl.h"

namespace {

// A list of n entries built like the more-apps document.
std::string MoreApps(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        s += R"({"appUrl": "https://apps.example.test/app)" + std::to_string(i) +
             R"(", "title": "Game number )" + std::to_string(i) +
             R"(", "description": "A game about stars, lanterns and kits that need a way home.", )"
             R"("thumbnailUrl": "https://apps.example.test/p)" + std::to_string(i) + R"(.png", "star": "4"})";
    }
    return s + "]";
}

std::string FreeCoin(int n) {
    std::string s = R"({"rating": {"coin": "40", "url": "https://r.test"}, "watch_video": {"coin": "30"}, "install_apps": [)";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        s += R"({"name": "App )" + std::to_string(i) + R"(", "icon": "https://i.test/)" + std::to_string(i) +
             R"(.png", "url": "https://s.test/)" + std::to_string(i) + R"(", "coin": "25", "description": "Install it"})";
    }
    return s + "]}";
}

// Entries that fill the document cap.
int EntriesForCap(std::string (*make)(int)) {
    const size_t cap = RemoteSettings{}.documentBytes;
    const size_t one = make(1).size();
    return static_cast<int>(cap / one);
}

void BM_MoreAppsAtTheCap(benchmark::State& state) {
    const std::string doc = MoreApps(EntriesForCap(MoreApps));
    for (auto _ : state) benchmark::DoNotOptimize(Parse().GetMoreApp(doc));
    state.SetLabel(std::to_string(doc.size()) + " bytes");
}
BENCHMARK(BM_MoreAppsAtTheCap)->Unit(benchmark::kMillisecond);

void BM_FreeCoinAtTheCap(benchmark::State& state) {
    const std::string doc = FreeCoin(EntriesForCap(FreeCoin));
    for (auto _ : state) {
        RewardInfo r;
        std::string debug;
        benchmark::DoNotOptimize(Parse().GetInstallApp(doc, r, debug));
    }
    state.SetLabel(std::to_string(doc.size()) + " bytes");
}
BENCHMARK(BM_FreeCoinAtTheCap)->Unit(benchmark::kMillisecond);

void BM_LinkCheck(benchmark::State& state) {
    const std::string url = "https://apps.example.test/lantern-pop/details?id=com.lanternpop.game&ref=home";
    for (auto _ : state) benchmark::DoNotOptimize(RemoteUrl::CheckLink(url));
}
BENCHMARK(BM_LinkCheck);

}  // namespace
