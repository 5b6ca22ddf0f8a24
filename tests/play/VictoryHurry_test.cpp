// A tap after the winning shot hurries the field's fall and the bonus shots;
// the win menu then opens seconds sooner with the same score.

#include <gtest/gtest.h>

#include <string>

#include "../../tools/shotsweep/ShotSweep.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

// On shipped level 1 the second of these shots wins (about frame 612), with
// ten bubbles left to go up as bonus shots.
constexpr const char* kWinningShots = "400 shoot 90\n600 shoot 80\n";

class VictoryHurry : public ::testing::Test {
protected:
    /// The first frame, from `from` in steps of `step`, at which the win menu is open (0 if none by `to`).
    int MenuFrame(const std::string& script, int from, int to, int step, int& score) {
        for (int frame = from; frame <= to; frame += step) {
            lp::JsonValue dump;
            EXPECT_EQ(shotsweep::RunGame(LP_BINARY, LP_SOURCE_ASSETS, dir.path() + "/run", 1, script, frame, dump), "");
            const auto& popups = dump["popups"].Items();
            if (!popups.empty() && popups[0].AsString() == "WinMenu") {
                score = dump["score"].AsInt();
                return frame;
            }
        }
        return 0;
    }

    lp::test::TempDir dir;
};

TEST_F(VictoryHurry, ATapBringsTheWinMenuSoonerWithTheSameScore) {
    int calmScore = 0, hurriedScore = 0;
    const int calm = MenuFrame(kWinningShots, 1000, 1600, 50, calmScore);
    ASSERT_GT(calm, 0) << "the win menu never opened";
    // Tapped while the kit flies to safety, well before the bonus shots.
    const int hurried = MenuFrame(std::string(kWinningShots) + "760 down 270 300\n762 up 270 300\n", 1000, 1600, 50,
                                  hurriedScore);
    ASSERT_GT(hurried, 0);
    EXPECT_LE(hurried + 180, calm) << "a tap saves at least three seconds";
    EXPECT_EQ(hurriedScore, calmScore) << "every bonus shot still scores";
    // The banner and the results keep their time: the menu opens at least
    // 3 + 0.5 + 0.5 s after the shot.
    EXPECT_GE(hurried, 612 + 240);
}

}  // namespace
