#pragma once
// Probes of the shooting rules through the game binary: one press or one
// aimed shot on a shipped level, then a look at the game a while later.
// Two things must hold after every probe: the player can shoot again (or the
// level ended, or a menu the probe opened is waiting), and every bubble on
// the field hangs from the top row or a cloud.
//
// Used by the shotsweep tool (the whole sweep) and by a test (a sample).

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Json.h"

namespace shotsweep {

// The probe happens once every level is in play; the look comes long after
// the slowest shot, pops and falls of one turn.
constexpr int kProbeFrame = 400;
constexpr int kLookFrame = 1100;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

struct Probe {
    int level = 1;
    std::string what;    // for the report: "shoot 42", "press 100 700"
    std::string script;  // the --input lines
    bool mustFire = false;
};

inline Probe Shot(int level, int degrees) {
    return {level, "shoot " + std::to_string(degrees),
            std::to_string(kProbeFrame) + " shoot " + std::to_string(degrees) + "\n", true};
}

/// A press and its release two frames later at one window pixel.
inline Probe Press(int level, int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return {level, "press " + at,
            std::to_string(kProbeFrame) + " down " + at + "\n" + std::to_string(kProbeFrame + 2) + " up " + at + "\n",
            false};
}

/// Shots at every whole degree in [from, to] by step, and presses on a
/// columns x rows grid of points spread over the whole window.
inline std::vector<Probe> Probes(const std::vector<int>& levels, int from, int to, int step, int columns, int rows) {
    std::vector<Probe> out;
    for (int level : levels) {
        for (int d = from; d <= to; d += step) out.push_back(Shot(level, d));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
                out.push_back(Press(level, (2 * i + 1) * kWindowWidth / (2 * columns),
                                    (2 * j + 1) * kWindowHeight / (2 * rows)));
    }
    return out;
}

/// The field's bubbles (from a --dump-state object) that hang from nothing:
/// not linked, neighbour by neighbour, to the top row or to a cloud.
inline std::vector<std::string> FloatingBubbles(const lp::JsonValue& dump) {
    const lp::JsonValue* board = dump.Find("board");
    if (!board) return {};
    const int top = (*board)["mapSizeY"].AsInt();
    const bool topShifted = (*board)["topRowShifted"].AsBool();
    auto shifted = [&](int y) { return topShifted != ((top - y) % 2 != 0); };
    std::map<std::pair<int, int>, int> cells;  // cell -> kind
    for (const lp::JsonValue& b : (*board)["bubbles"].Items()) cells[{b["x"].AsInt(), b["y"].AsInt()}] = b["ID"].AsInt();
    constexpr int kCloud = 63;
    std::set<std::pair<int, int>> held;
    std::vector<std::pair<int, int>> work;
    for (const auto& [cell, kind] : cells)
        if (cell.second == top || kind == kCloud) held.insert(cell), work.push_back(cell);
    while (!work.empty()) {
        const auto [x, y] = work.back();
        work.pop_back();
        // A shifted row's lower and upper neighbours are x and x + 1, an unshifted row's x - 1 and x.
        const int d = shifted(y) ? 0 : -1;
        const std::pair<int, int> around[6] = {{x - 1, y}, {x + 1, y}, {x + d, y + 1}, {x + d + 1, y + 1},
                                                {x + d, y - 1}, {x + d + 1, y - 1}};
        for (const auto& n : around)
            if (cells.count(n) && held.insert(n).second) work.push_back(n);
    }
    std::vector<std::string> floating;
    for (const auto& [cell, kind] : cells)
        if (!held.count(cell))
            floating.push_back(std::string("(") + std::to_string(cell.first) + ", " + std::to_string(cell.second) +
                               ") ID " + std::to_string(kind));
    return floating;
}

/// What is wrong with the game after a probe, or "" when nothing is.
inline std::string Fault(const lp::JsonValue& dump, const Probe& probe) {
    std::string fault;
    const lp::JsonValue& aim = dump["aim"];
    const bool ended = dump["gameEnded"].AsBool();
    const bool menu = !dump["popups"].Items().empty() || dump["gamePaused"].AsBool();
    if (!aim.IsObject()) return "the dump has no aim member (no level in play?)";
    if (probe.mustFire && aim["fired"].AsInt() < 1) fault += "the shot was not fired; ";
    if (!ended && !menu && !aim["ready"].AsBool())
        fault += "cannot shoot (shooting " + std::string(aim["shooting"].AsBool() ? "true" : "false") +
                 ", flying " + std::to_string(aim["flying"].AsInt()) + "); ";
    for (const std::string& f : FloatingBubbles(dump)) fault += "floating bubble " + f + "; ";
    return fault;
}

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

/// Runs the game headless on level with the input script until frame
/// frames, in a fresh data folder under dir; fills dump from --dump-state.
/// Returns "" or what went wrong.
inline std::string RunGame(const std::string& binary, const std::string& assets, const std::filesystem::path& dir,
                           int level, const std::string& script, int frames, lp::JsonValue& dump,
                           std::string* log = nullptr) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data", ec);
    std::ofstream(dir / "in.txt") << script;
    // Shots are what is measured: the tutorial steps would take the first taps.
    std::string cmd = Quoted(binary) + " --headless --no-tutorials --level " + std::to_string(level) + " --frames " +
                      std::to_string(frames) + " --data-dir " + Quoted((dir / "data").string()) + " --input " +
                      Quoted((dir / "in.txt").string()) + " --dump-state " + Quoted((dir / "s.json").string());
    if (!assets.empty()) cmd += " --assets " + Quoted(assets);
    cmd += " >/dev/null 2>" + Quoted((dir / "log.txt").string());
    const int rc = std::system(cmd.c_str());
    if (log) {
        std::ifstream in(dir / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        *log = text.str();
    }
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return "the game exited with status " + std::to_string(rc);
    std::ifstream in(dir / "s.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!lp::Json::Parse(text.str(), dump, error)) return "unreadable dump: " + error;
    return "";
}

/// Runs one probe in dir (removed after); returns its fault or "".
inline std::string Run(const std::string& binary, const std::string& assets, const std::filesystem::path& dir,
                       const Probe& probe) {
    lp::JsonValue dump;
    std::string fault = RunGame(binary, assets, dir, probe.level, probe.script, kLookFrame, dump);
    if (fault.empty()) fault = Fault(dump, probe);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return fault;
}

struct Failure {
    Probe probe;
    std::string fault;
};

/// Runs the probes on up to threads workers; returns the failures in probe order.
inline std::vector<Failure> RunAll(const std::string& binary, const std::string& assets, const std::string& work,
                                   const std::vector<Probe>& probes, unsigned threads,
                                   const std::function<void(size_t done)>& progress = {}) {
    std::vector<std::string> faults(probes.size());
    std::atomic<size_t> next{0}, done{0};
    std::mutex report;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < probes.size(); i = next++) {
                faults[i] = Run(binary, assets, std::filesystem::path(work) / (std::string("p") + std::to_string(i)), probes[i]);
                const size_t n = ++done;
                if (progress) {
                    std::lock_guard<std::mutex> lock(report);
                    progress(n);
                }
            }
        });
    for (std::thread& t : pool) t.join();
    std::vector<Failure> failures;
    for (size_t i = 0; i < probes.size(); ++i)
        if (!faults[i].empty()) failures.push_back({probes[i], faults[i]});
    return failures;
}

}  // namespace shotsweep
