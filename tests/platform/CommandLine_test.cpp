/*
 * Checks the command line at two levels: the parser is called directly with made-up arguments, and
 * the built game is run as a child process with an input script. The child's results come back
 * through its exit status and the state file it dumps, which the tests search as text. Each game
 * test that writes files uses its own temporary directory for saved data, script and dump.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "platform/App.h"

namespace {

// Puts the program name in front, as in a real argv. The vector is taken by value, so the caller's
// args[0] is still the first option when a failure prints it. An empty result means the game
// should go on; a number is the exit status to stop with.
std::optional<int> Parse(std::vector<const char*> args, lp::AppOptions& o) {
    args.insert(args.begin(), "lanternpop");
    return lp::ParseCommandLine(static_cast<int>(args.size()), args.data(), o);
}

TEST(CommandLine, ValidOptionsAreRead) {
    lp::AppOptions o;
    EXPECT_FALSE(Parse({"--headless", "--seed", "42", "--window", "600x1000", "--level", "12", "--frames", "50",
                        "--screenshot", "a@b.png@30", "--dump-state", "s.json", "--data-dir", "/tmp/x",
                        "--config-server", "http://127.0.0.1:8765"},
                       o));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.windowWidth, 600);
    EXPECT_EQ(o.windowHeight, 1000);
    EXPECT_EQ(*o.level, 12);
    EXPECT_EQ(*o.frames, 50);
    // The file name contains an @ itself, so the frame number has to be split off at the last one.
    EXPECT_EQ(o.screenshotFile, "a@b.png");
    EXPECT_EQ(o.screenshotFrame, 30);
    EXPECT_EQ(o.configServer, "http://127.0.0.1:8765");
}

TEST(CommandLine, BadOptionsExitWithStatusTwo) {
    std::vector<std::vector<const char*>> bad = {
        {"--bogus"}, {"--seed"}, {"--seed", "-3"}, {"--window", "540"}, {"--window", "10x10"},
        {"--level", "zero"}, {"--frames", "0"}, {"--screenshot", "noframe.png"}, {"--screenshot", "x.png@"},
        {"--level", "3", "--endless"}, {"stray"}, {"--config-server"}, {"--config-server", "file:///tmp"},
        {"--config-server", "127.0.0.1:80"}, {"--config-server", "http://"},
        // An option where a value belongs, and a picture of a frame the run never reaches.
        {"--data-dir", "--frames", "5"}, {"--input", "--headless"},
        {"--frames", "5", "--screenshot", "late.png@30"},
    };
    for (auto& args : bad) {
        lp::AppOptions o;
        auto r = Parse(args, o);
        ASSERT_TRUE(r.has_value()) << args[0];
        EXPECT_EQ(*r, 2) << args[0];
    }
    lp::AppOptions o;
    EXPECT_EQ(Parse({"--help"}, o), 0);
    lp::AppOptions v;
    EXPECT_EQ(Parse({"--version"}, v), 0);
    EXPECT_TRUE(v.version);
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Returns the game's exit status, or -1 when it didn't exit normally, such as when a signal killed
// it. The status has to be unpacked because system() returns a wait status.
int RunGame(const std::string& args) {
    std::string cmd = std::string(LP_BINARY) + " " + args + " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(CommandLine, HeadlessRunReachesHomeAndIsDeterministic) {
    lp::test::TempDir dir;
    std::string a = dir.path() + "/a.json", b = dir.path() + "/b.json", in = dir.path() + "/in.txt";
    // The temporary stream closes at the end of the statement, so the script is fully on disk
    // before the game opens it.
    std::ofstream(in) << "10 down 270 800\n12 move 200 700\n20 up 200 700\n250 back\n";
    std::string common = "--headless --frames 300 --data-dir " + dir.path() + " --input " + in + " --dump-state ";
    ASSERT_EQ(RunGame(common + a), 0);
    ASSERT_EQ(RunGame(common + b), 0);
    std::string sa = ReadAll(a);
    EXPECT_NE(sa.find("\"scene\":\"HomeScene\""), std::string::npos) << sa;
    // Comparing hashes keeps a failure message down to two numbers instead of two whole dumps.
    EXPECT_EQ(std::hash<std::string>{}(sa), std::hash<std::string>{}(ReadAll(b)));
    EXPECT_EQ(RunGame("--headless --frames 3 --scene Nowhere"), 2);
    EXPECT_EQ(RunGame("--headless --frames 3 --input " + dir.path() + "/missing.txt"), 2);
}

TEST(CommandLine, TapVerbPressesANamedButtonOfTheRunningGame) {
    // Splash, then home; the home screen's Play button starts a fresh player at level 1.
    lp::test::TempDir dir;
    std::string in = dir.path() + "/in.txt", out = dir.path() + "/s.json";
    // Frame 300 leaves time for the splash to give way to home, and the remaining 400 frames let
    // the game scene load before the state is dumped.
    std::ofstream(in) << "300 tap PlayButton\n";
    ASSERT_EQ(RunGame("--headless --frames 700 --data-dir " + dir.path() + " --input " + in + " --dump-state " + out), 0);
    std::string s = ReadAll(out);
    EXPECT_NE(s.find("\"scene\":\"GameScene\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"level\":1"), std::string::npos) << s;
    EXPECT_NE(s.find("\"controls\":["), std::string::npos) << s;
}

}  // namespace
