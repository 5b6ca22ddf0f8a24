/*
 * Plays a list of bot games in parallel and writes each outcome back into its own Game record.
 * RunAll starts the workers, which claim games from a shared counter; RunGame builds the command
 * line, waits for the process and reads the JSON result it leaves behind. Failures stay in the
 * record as ok false with an error text, so one bad game does not stop the others. The vector of
 * games must keep its size while RunAll is running, since workers write straight into its
 * elements.
 */
#pragma once
// Bot games run as separate game processes (the game keeps its state in
// process-wide objects), many at a time, each in a fresh data folder.

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Json.h"

namespace report {

// The first three fields are the request. The figures from won onwards are copied only when ok
// becomes true; otherwise they keep their defaults and error says why.
struct Game {
    int level = 0;
    int seed = 0;
    std::string skill;
    // Filled by the run.
    bool ok = false;
    std::string error;
    bool won = false;
    int moves = 0, movesLeft = 0, shots = 0, score = 0;
    long long frames = 0, evaluations = 0;
    double thinkSeconds = 0;
    int mispredicted = 0;
};

// Single quotes stop the shell from splitting a path at spaces or expanding a $ in it; the string
// must contain no single quote itself.
inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

inline void RunGame(const std::string& binary, const std::string& assets, const std::filesystem::path& dir,
                    Game& g) {
    namespace fs = std::filesystem;
    // The error_code overloads report failure without throwing; an exception leaving a worker
    // thread would end the whole program.
    std::error_code ec;
    // Clears what an earlier game on the same worker left, so an old result.json cannot be taken
    // for this game's.
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data", ec);
    const fs::path result = dir / "result.json";
    std::string cmd = Quoted(binary) + " --headless --bot --level " + std::to_string(g.level) + " --seed " +
                      std::to_string(g.seed) + " --bot-skill " + g.skill + " --data-dir " +
                      Quoted((dir / "data").string()) + " --bot-result " + Quoted(result.string());
    if (!assets.empty()) cmd += " --assets " + Quoted(assets);
    cmd += " >/dev/null 2>&1";
    // Blocks this worker until the game ends; games overlap only because several workers do this
    // at once.
    const int rc = std::system(cmd.c_str());
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) {
        g.error = "the game exited with status " + std::to_string(rc);
    } else {
        std::ifstream in(result);
        std::stringstream text;
        text << in.rdbuf();
        lp::JsonValue v;
        std::string error;
        if (!lp::Json::Parse(text.str(), v, error)) {
            g.error = "no bot result (" + error + ")";
        } else if (!v["finished"].AsBool()) {
            g.error = "the level had not ended by frame " + std::to_string(static_cast<long long>(v["frames"].AsNumber())) +
                      "; the bot's last input was at frame " +
                      std::to_string(static_cast<long long>(v["lastAction"].AsNumber())) +
                      " with " + std::to_string(v["movesLeft"].AsInt()) + " moves left";
        } else {
            g.ok = true;
            g.won = v["won"].AsBool();
            g.moves = v["moves"].AsInt();
            g.movesLeft = v["movesLeft"].AsInt();
            g.shots = v["shots"].AsInt();
            g.score = v["score"].AsInt();
            g.frames = static_cast<long long>(v["frames"].AsNumber());
            g.evaluations = static_cast<long long>(v["evaluations"].AsNumber());
            g.thinkSeconds = v["thinkSeconds"].AsNumber();
            g.mispredicted = v["mispredicted"].AsInt();
        }
    }
    fs::remove_all(dir, ec);
}

/// Runs every game on `jobs` workers; progress(done) after each.
inline void RunAll(const std::string& binary, const std::string& assets, const std::filesystem::path& work,
                   std::vector<Game>& games, unsigned jobs, const std::function<void(size_t)>& progress) {
    // Shared by all workers. Each next++ hands out an index once, so no two workers touch the same
    // Game and the records need no lock.
    std::atomic<size_t> next{0}, done{0};
    std::mutex m;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        pool.emplace_back([&, t] {
            for (size_t i = next++; i < games.size(); i = next++) {
                // The folder belongs to the worker, not the game: worker 0 uses w0 again and
                // again, and RunGame empties it each time.
                RunGame(binary, assets, work / std::string("w").append(std::to_string(t)), games[i]);
                const size_t n = ++done;
                // Keeps calls to progress from overlapping. The count is taken before the lock, so
                // a larger n may be reported before a smaller one.
                std::lock_guard<std::mutex> lock(m);
                progress(n);
            }
        });
    // The workers hold references to the locals above, so all must finish before this function
    // returns.
    for (std::thread& t : pool) t.join();
}

/// Runs a shell command; true when it exited with 0.
inline bool Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

}  // namespace report
