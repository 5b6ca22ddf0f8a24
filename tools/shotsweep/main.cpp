// shotsweep: on levels 1 to 30, single presses released on a grid of points
// over the whole window and shots at every whole degree from 10 to 170; each
// probe must leave the game able to shoot and no bubble touching nothing.
//
//   shotsweep [--game PATH] [--assets DIR] [--levels A-B] [--grid COLSxROWS] [--jobs N]
//
// Prints one line per failed probe; exits 1 when any failed.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "ShotSweep.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "shotsweep: %s\nusage: shotsweep [--game PATH] [--assets DIR] [--levels A-B] [--grid COLSxROWS] "
                 "[--jobs N]\n",
                 why);
    return 2;
}

bool ParsePair(const std::string& s, char sep, int& a, int& b) {
    return std::sscanf(s.c_str(), sep == '-' ? "%d-%d" : "%dx%d", &a, &b) == 2 && a > 0 && b > 0;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string game = (fs::path(argv[0]).parent_path().parent_path() / "lanternpop").string();
    std::string assets;
    int first = 1, last = 30, columns = 12, rows = 20;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
        const std::string v = argv[++i];
        if (a == "--game") {
            game = v;
        } else if (a == "--assets") {
            assets = v;
        } else if (a == "--levels") {
            if (!ParsePair(v, '-', first, last) || last < first) return Usage("--levels wants A-B");
        } else if (a == "--grid") {
            if (!ParsePair(v, 'x', columns, rows) || rows < 1) return Usage("--grid wants COLSxROWS");
        } else if (a == "--jobs") {
            jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    if (!fs::exists(game)) return Usage(("no game binary at " + game + " (give --game)").c_str());

    std::vector<int> levels;
    for (int l = first; l <= last; ++l) levels.push_back(l);
    const auto probes = shotsweep::Probes(levels, 10, 170, 1, columns, rows);
    const fs::path work = fs::temp_directory_path() / ("shotsweep-" + std::to_string(::getpid()));
    std::printf("%zu probes on levels %d-%d, %u at a time\n", probes.size(), first, last, jobs);
    const auto failures = shotsweep::RunAll(game, assets, work.string(), probes, jobs, [&](size_t done) {
        if (done % 200 == 0) std::fprintf(stderr, "  %zu/%zu\n", done, probes.size());
    });
    std::error_code ec;
    fs::remove_all(work, ec);
    for (const auto& f : failures)
        std::printf("level %d, %s: %s\n", f.probe.level, f.probe.what.c_str(), f.fault.c_str());
    std::printf("%zu of %zu probes failed\n", failures.size(), probes.size());
    return failures.empty() ? 0 : 1;
}
