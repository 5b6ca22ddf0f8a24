// The game binary in endless mode, headless: ten minutes of game time of
// shooting (a lost game is retried), its state dumps asked for all along the
// run; then an idle run in the same data folder (no input at all), lost by
// the danger timer, which starts from the record the first run left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/TempDir.h"
#include "endless/EndlessMode.h"
#include "platform/Json.h"

namespace {

using lp::JsonValue;

constexpr int kTenMinutes = 10 * 60 * 60;

struct Dump {
    std::string scene;
    int frame = 0, mode = -1, state = -1, score = 0;
    bool inGame = false;  // the endless member is there
    int stage = 0, best = 0, colours = 0;
    double dangerTimer = -1;
    bool onWarning = false;
    int tutorialSteps = 0;  // tutorial steps shown so far
};

int IntOf(const JsonValue* v, int fallback = -1) { return v && v->IsNumber() ? static_cast<int>(v->AsNumber()) : fallback; }

bool Read(const std::string& text, Dump& d) {
    JsonValue j;
    std::string error;
    if (!lp::Json::Parse(text, j, error)) return false;
    if (const JsonValue* s = j.Find("scene")) d.scene = s->AsString();
    d.frame = IntOf(j.Find("frame"));
    d.mode = IntOf(j.Find("mode"));
    d.state = IntOf(j.Find("state"));
    d.score = IntOf(j.Find("score"), 0);
    if (const JsonValue* t = j.Find("tutorial")) d.tutorialSteps = IntOf(t->Find("shown"), 0);
    if (const JsonValue* e = j.Find("endless")) {
        d.inGame = true;
        d.stage = IntOf(e->Find("stage"));
        d.best = IntOf(e->Find("best"));
        d.colours = IntOf(e->Find("colours"));
        if (const JsonValue* t = e->Find("dangerTimer")) d.dangerTimer = t->AsNumber();
        if (const JsonValue* w = e->Find("onWarning")) d.onWarning = w->AsBool();
    }
    return true;
}

/// Runs the binary headless in endless mode and asks for its state every few
/// milliseconds (SIGUSR1) while it runs; returns the dumps in frame order,
/// the last one written at exit.
std::vector<Dump> RunEndless(const lp::test::TempDir& dir, const std::string& script, int frames, std::string& log) {
    dir.Write("input.txt", script);
    const std::string input = dir / "input.txt", state = dir / "state.json", data = dir / "data", err = dir / "err";
    const std::string frameText = std::to_string(frames);
    std::vector<Dump> dumps;
    // Asked for dumps before the game listens for them: ignored (the game's
    // own handler replaces this once it is up). Set before the fork, so a
    // child not yet scheduled when the first request comes is not killed by it.
    const auto previous = ::signal(SIGUSR1, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid != 0) ::signal(SIGUSR1, previous);
    if (pid == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(fd, 2);
        ::dup2(null, 1);
        ::execl(LP_BINARY, LP_BINARY, "--headless", "--endless", "--seed", "7", "--frames", frameText.c_str(),
                "--input", input.c_str(), "--data-dir", data.c_str(), "--dump-state", state.c_str(),
                static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    if (pid <= 0) return dumps;
    int status = 0;
    for (;;) {
        // Often: an idle field's countdown lasts only a few milliseconds of a headless run.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        ::kill(pid, SIGUSR1);
        Dump d;
        if (Read(dir.Read("state.json"), d) && (dumps.empty() || d.frame > dumps.back().frame)) dumps.push_back(d);
    }
    log = dir.Read("err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log;
    Dump last;
    EXPECT_TRUE(Read(dir.Read("state.json"), last));
    if (dumps.empty() || last.frame > dumps.back().frame) dumps.push_back(last);
    return dumps;
}

/// Log lines that are neither the input script's misses (a control not on
/// screen, a shot while no level plays) nor the scene's own notices.
std::vector<std::string> Unexpected(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if ((line.rfind("error", 0) == 0 || line.rfind("warning", 0) == 0) && line.find("input line") == std::string::npos)
            out.push_back(line);
    return out;
}

/// Shots every half second across the right half (the lose menu's home
/// button stays clear of them); every 400 frames the lose menu is answered
/// with Retry, the invitation it hands over to closed first.
std::string ShootingScript(int frames) {
    std::string s;
    const int angles[] = {25, 35, 45, 55, 65, 75, 85, 80, 70, 60, 50, 40, 30};
    int i = 0;
    for (int base = 400; base < frames; base += 400) {
        s += std::to_string(base) + " tap RetryButton\n";
        s += std::to_string(base + 5) + " tap CloseInviteButton\n";
        s += std::to_string(base + 120) + " tap RetryButton\n";
        for (int f = base + 160; f < base + 400; f += 30)
            s += std::to_string(f) + " shoot " + std::to_string(angles[i++ % 13]) + "\n";
    }
    return s;
}

TEST(EndlessRun, TenMinutesOfShootingThenAnIdleRunLostByTheDangerTimer) {
    lp::test::TempDir dir;
    std::string log;
    const std::vector<Dump> dumps = RunEndless(dir, ShootingScript(kTenMinutes), kTenMinutes, log);
    EXPECT_EQ(Unexpected(log), std::vector<std::string>{});
    ASSERT_GE(dumps.size(), 20u) << "dumps all along the run";
    EXPECT_EQ(dumps.back().frame, kTenMinutes);

    int games = 1, lost = 0, bestSeen = 0, lastEvent = 0;
    const Dump* prev = nullptr;
    for (const Dump& d : dumps) {
        SCOPED_TRACE("frame " + std::to_string(d.frame));
        if (d.scene != "GameScene") {
            EXPECT_EQ(d.scene, "TransitionScene") << "a retry passes through the loading scene only";
            continue;
        }
        EXPECT_EQ(d.mode, 1);
        EXPECT_EQ(d.tutorialSteps, 0) << "the puzzle lessons stay out of endless games";
        if (!d.inGame) continue;
        EXPECT_EQ(d.stage, EndlessMode::StageFor(d.score));
        EXPECT_EQ(d.colours, EndlessMode::ColoursFor(d.stage));
        EXPECT_GE(d.dangerTimer, 0.0);
        EXPECT_LE(d.dangerTimer, 10.0);
        if (!d.onWarning) EXPECT_EQ(d.dangerTimer, 10.0);
        EXPECT_GE(d.best, d.score);
        EXPECT_GE(d.best, bestSeen) << "the best never falls";
        if (prev) {
            // Within a game the score only rises; a lower one is a new game.
            if (d.score < prev->score) ++games;
            if (prev->state == 4 && d.state != 4) ++lost;
            if (d.score != prev->score || d.state != prev->state) lastEvent = d.frame;
        }
        // Never two minutes without points, a loss or a new game.
        EXPECT_LT(d.frame - lastEvent, 2 * 60 * 60) << "stuck";
        bestSeen = std::max(bestSeen, d.best);
        prev = &d;
    }
    EXPECT_GT(bestSeen, 0);
    EXPECT_GE(games, 2) << "the shooter loses now and then and plays on";
    EXPECT_GE(lost, 1);

    // An idle run in the same data folder: nothing is touched; the field
    // comes down and the danger timer runs out.
    std::remove((dir / "state.json").c_str());
    const std::vector<Dump> idle = RunEndless(dir, "", 60 * 60, log);
    EXPECT_EQ(Unexpected(log), std::vector<std::string>{});
    ASSERT_FALSE(idle.empty());
    const Dump& end = idle.back();
    EXPECT_EQ(end.state, 4) << "lost";
    EXPECT_EQ(end.dangerTimer, 0.0);
    EXPECT_TRUE(end.onWarning);
    EXPECT_EQ(end.score, 0);
    EXPECT_EQ(end.best, bestSeen) << "the record of the first run";

    // The countdown lasts only milliseconds of a headless run, too short to
    // catch by asking while it runs; a headless run is the same every time,
    // so the frame it starts at is found by runs of growing length (each
    // judged by its exit dump), and a run stopped a second into it shows it.
    const auto warnedBy = [&](int frames) {
        std::remove((dir / "state.json").c_str());
        const std::vector<Dump> run = RunEndless(dir, "", frames, log);
        return !run.empty() && run.back().frame == frames && (run.back().onWarning || run.back().state == 4);
    };
    int calm = 1, warned = 60 * 60;
    ASSERT_FALSE(warnedBy(calm));
    while (warned - calm > 1) {
        const int mid = (calm + warned) / 2;
        (warnedBy(mid) ? warned : calm) = mid;
    }
    std::remove((dir / "state.json").c_str());
    const std::vector<Dump> counting = RunEndless(dir, "", warned + 60, log);
    ASSERT_FALSE(counting.empty());
    const Dump& second = counting.back();
    EXPECT_EQ(second.frame, warned + 60);
    EXPECT_TRUE(second.onWarning);
    EXPECT_NE(second.state, 4) << "a second into the countdown the game still plays";
    EXPECT_GT(second.dangerTimer, 8.0);
    EXPECT_LT(second.dangerTimer, 9.5) << "the countdown ran for a second";
    EXPECT_EQ(second.best, bestSeen);
}

}  // namespace
