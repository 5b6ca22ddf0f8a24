// Shots that must never leave the game stuck or a bubble hanging from
// nothing, played through the game binary on the shipped levels.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "../../tools/shotsweep/ShotSweep.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

// Each test plays whole games in one temporary folder and judges them by the state dumped at the
// end.
class ShotSafety : public ::testing::Test {
protected:
    // A failed run is reported but does not stop the test. The dump may then be empty, so callers
    // read numbers with a fallback such as -1 that no expected value matches.
    lp::JsonValue Play(int level, const std::string& script, int frames) {
        lp::JsonValue dump;
        const std::string error = shotsweep::RunGame(LP_BINARY, LP_SOURCE_ASSETS, dir.path() + "/run", level,
                                                     script, frames, dump);
        EXPECT_EQ(error, "");
        return dump;
    }

    lp::test::TempDir dir;
};

TEST_F(ShotSafety, AReleaseThatWouldSendTheShotDownFiresNothing) {
    // Window pixels on the 540 x 960 screen; the launcher stands at y 845.
    const struct {
        // Window y grows downwards, so each release point, from 850 to 930, lies below the
        // launcher. The slingshot pull is pressed above it at 700, which shows that the release
        // point decides.
        const char* what;
        const char* script;
    } cases[] = {
        {"tap low on the right", "240 down 492 874\n242 up 492 874\n"},
        {"tap low on the left", "240 down 40 930\n242 up 40 930\n"},
        {"slingshot pull", "240 down 270 700\n250 move 270 820\n260 move 300 900\n270 up 300 900\n"},
        {"just below the launcher", "240 down 500 850\n242 up 500 850\n"},
    };
    for (const auto& c : cases) {
        // The upward shot comes over 300 frames after the last release. A count of 2 would mean
        // the low release fired too, 0 that the launcher was stuck.
        const lp::JsonValue dump = Play(1, std::string(c.script) + "600 shoot 90\n", 1000);
        const lp::JsonValue& aim = dump["aim"];
        EXPECT_EQ(aim["fired"].AsInt(-1), 1) << c.what << ": only the upward shot leaves the launcher";
        EXPECT_TRUE(dump["lastLanding"].IsObject()) << c.what << ": the upward shot lands";
        EXPECT_TRUE(aim["ready"].AsBool()) << c.what << ": the player can shoot again";
    }
}

TEST_F(ShotSafety, AShotAngleThatIsNoFloatIsRefusedWithAMessage) {
    // The first two fit a double but exceed the largest float, about 3.4e38. The others are not
    // finite.
    for (const char* angle : {"1e308", "-1e39", "nan", "inf"}) {
        lp::JsonValue dump;
        std::string log;
        // Calls RunGame directly because the refusal is only seen in the log. The empty error also
        // shows that the bad line did not end the run.
        EXPECT_EQ(shotsweep::RunGame(LP_BINARY, LP_SOURCE_ASSETS, dir.path() + "/run", 1,
                                     std::string("400 shoot ") + angle + "\n", 700, dump, &log),
                  "");
        EXPECT_NE(log.find("shoot expects one angle in degrees"), std::string::npos) << angle << ": " << log;
        EXPECT_EQ(dump["aim"]["fired"].AsInt(-1), 0) << angle;
        EXPECT_TRUE(dump["aim"]["ready"].AsBool()) << angle;
    }
}

TEST_F(ShotSafety, BankShotsSnapAgainstTheField) {
    // Bank shots that reached a bubble diagonally and stayed floating in an empty cell.
    const struct {
        int level;
        const char* script;
    } cases[] = {
        {3, "240 down 173 819\n242 up 173 819\n"},
        {1, "400 shoot 150\n"},
        {10, "400 shoot 16\n"},
    };
    for (const auto& c : cases) {
        const lp::JsonValue dump = Play(c.level, c.script, 1100);
        // Without a landing the check for floating bubbles would prove nothing.
        ASSERT_TRUE(dump["lastLanding"].IsObject()) << c.level;
        // Comparing with an empty list makes a failure print the bubbles found.
        EXPECT_EQ(shotsweep::FloatingBubbles(dump), std::vector<std::string>{}) << "level " << c.level;
    }
}

TEST_F(ShotSafety, ASampleOfPressesAndShotsNeverLeavesTheGameStuck) {
    // The shotsweep tool runs the whole sweep (levels 1 to 30, every degree, a fine grid).
    const std::vector<shotsweep::Probe> probes = shotsweep::Probes({1, 3, 10, 17, 30}, 10, 170, 16, 4, 6);
    // A quarter of the hardware threads but at least two: 16 give 4, while 4, or an unknown count
    // reported as 0, give 2.
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency() / 4);
    const auto failures = shotsweep::RunAll(LP_BINARY, LP_SOURCE_ASSETS, dir.path(), probes, threads);
    // Does not stop at the first failure, so one run lists every probe that went wrong.
    for (const auto& f : failures) ADD_FAILURE() << "level " << f.probe.level << ", " << f.probe.what << ": " << f.fault;
}

}  // namespace
