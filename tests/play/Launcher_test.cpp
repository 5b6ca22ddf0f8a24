// The launcher row as the player sees it: the cradle at the shot's starting
// point with the loaded bubble in it, its pointer following the aim, and the
// cat wholly on screen (through the game binary, on shipped levels).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../tools/shotsweep/ShotSweep.h"
#include "common/ScreenBoxes.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

class Launcher : public ::testing::Test {
protected:
    lp::JsonValue Play(int level, const std::string& script, int frames) {
        lp::JsonValue dump;
        EXPECT_EQ(shotsweep::RunGame(LP_BINARY, LP_SOURCE_ASSETS, dir.path() + "/run", level, script, frames, dump),
                  "");
        return dump;
    }
    lp::test::TempDir dir;
};

double Num(const lp::JsonValue& v) { return v.AsNumber(std::nan("")); }

TEST_F(Launcher, ThePointerTurnsWithTheAim) {
    // A finger held at a window point aims from the launcher at it; a shot
    // points it on its bearing while the cat throws (the verb releases two
    // frames after its press, the throw leaves 0.2 s later), then the aim
    // stands straight up again for the next bubble.
    const struct {
        const char* what;
        const char* script;
        int frames;
        float x, y;      // the held point (window pixels), or
        double degrees;  // the bearing, when x < 0
    } cases[] = {
        {"held up left", "400 down 100 500\n410 move 120 520\n", 430, 120, 520, 0},
        {"held up right", "400 down 500 600\n410 move 480 640\n", 430, 480, 640, 0},
        {"held straight up", "400 down 270 300\n", 430, 270, 300, 0},
        {"throwing at 40 degrees", "400 shoot 40\n", 408, -1, 0, 40},
        {"throwing at 150 degrees", "400 shoot 150\n", 408, -1, 0, 150},
        {"after the throw", "400 shoot 150\n", 460, -1, 0, 90},
    };
    for (const auto& c : cases) {
        const lp::JsonValue dump = Play(41, c.script, c.frames);
        const lp::JsonValue& launcher = dump["launcher"];
        ASSERT_TRUE(launcher.IsObject()) << c.what << ": no launcher member";
        double expected = c.degrees;
        if (c.x >= 0) {
            const double lx = lp::test::WindowX(static_cast<float>(Num(launcher["x"])));
            const double ly = lp::test::WindowY(static_cast<float>(Num(launcher["y"])));
            expected = std::atan2(ly - c.y, c.x - lx) * 180 / 3.14159265358979;
        }
        EXPECT_NEAR(Num(launcher["angle"]), expected, 0.5) << c.what;
    }
}

TEST_F(Launcher, TheLoadedBubbleSitsInTheCradleAndTheCatIsOnScreen) {
    for (const int level : {1, 41}) {
        const lp::JsonValue dump = Play(level, "", 400);
        ASSERT_TRUE(dump["aim"]["ready"].AsBool()) << "level " << level;
        const lp::JsonValue& launcher = dump["launcher"];
        ASSERT_TRUE(launcher.IsObject()) << "level " << level << ": no launcher member";
        // The cradle stands where shots start.
        const lp::JsonValue& start = dump["geometry"]["launcher"];
        EXPECT_NEAR(Num(launcher["x"]), Num(start["x"]), 1e-3) << "level " << level;
        EXPECT_NEAR(Num(launcher["y"]), Num(start["y"]), 1e-3) << "level " << level;
        ASSERT_TRUE(launcher["loaded"].IsObject()) << "level " << level;
        EXPECT_NEAR(Num(launcher["loaded"]["x"]), Num(start["x"]), 0.02) << "level " << level;
        EXPECT_NEAR(Num(launcher["loaded"]["y"]), Num(start["y"]), 0.02) << "level " << level;
        // The cat's whole picture inside the view (world -w/2..w/2 by -5..5), clear of the loaded bubble.
        const lp::Rect cat = lp::test::BoxOf(launcher["character"]);
        const float halfW = lp::test::kWindowW / 2 / lp::test::kPixelsPerUnit;
        EXPECT_GE(cat.x, -halfW) << "level " << level;
        EXPECT_LE(cat.x + cat.w, halfW) << "level " << level;
        EXPECT_GE(cat.y, -5.0f) << "level " << level << ": the cat is cut off at the bottom";
        EXPECT_LE(cat.y + cat.h, 5.0f) << "level " << level;
        const float r = static_cast<float>(Num(dump["geometry"]["R"])) / 2;
        EXPECT_GE(cat.x, Num(start["x"]) + r) << "level " << level << ": the cat stands over the loaded bubble";
    }
}

}  // namespace
