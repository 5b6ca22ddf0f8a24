// Keyboard and gamepad aiming through the real game binary: the aim a held
// key reaches shoots exactly where the mouse aimed at that bearing does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/LevelDocs.h"
#include "common/TempDir.h"
#include "platform/Json.h"
#include "play/KeyboardControls.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the assets with level 1 replaced, and each Run starts the game
// anew on it, so two scripts can be compared from the same starting state.
class KeyboardAim : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(LP_SOURCE_ASSETS), fs::path(assets.path()), fs::copy_options::recursive);
        // One full top row of three colours in turn: no shot pops anything.
        leveldocs::Doc d = leveldocs::Doc::Valid();
        d.Set("@forcedFirstBubble", leveldocs::Str("1")).Set("@forcedSecondBubble", leveldocs::Str("1"));
        d.bubbles.clear();
        const int colours[3] = {0, 2, 3};
        // Slots 0 to 11 take 0, 2, 3, 0, 2, 3 and so on, which puts equal colours three slots
        // apart.
        for (int x = 0; x < 12; ++x) d.bubbles.push_back(leveldocs::Doc::Bubble(x, 8, colours[x % 3], x == 0 ? 51 : -1));
        std::ofstream(assets / "levels/json/Level_1_1.json", std::ios::trunc) << d.Text();
    }

    lp::JsonValue Run(const std::string& script) {
        // A new data directory for each run keeps what one game stores from reaching the next.
        lp::test::TempDir data;
        // The temporary stream closes at the end of the statement, so the script is complete
        // before the game starts.
        std::ofstream(data / "in.txt") << script;
        std::string cmd = std::string(LP_BINARY) + " --headless --no-tutorials --frames 1500 --level 1 --assets " + assets.path() +
                          " --data-dir " + data.path() + " --input " + (data / "in.txt") + " --dump-state " +
                          (data / "s.json") + " 2>/dev/null";
        int rc = std::system(cmd.c_str());
        // std::system returns a wait status, so the exit code has to be taken out of it with these
        // macros.
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(data.Read("s.json"), dump, error)) << error;
        return dump;
    }

    lp::test::TempDir assets;
};

TEST_F(KeyboardAim, HeldKeysAndTheStickShootWhereTheMouseDoesAtTheSameBearing) {
    struct Case {
        // The holds last 12, 60, 5, 30 and 160 frames, which covers short turns, long ones and the
        // limit.
        std::string hold;  // script lines turning the aim from frame 400
        std::string shoot;
    } cases[] = {
        {"400 keydown left\n412 keyup left\n", "420 key space\n"},
        {"400 keydown right\n460 keyup right\n", "470 key return\n"},
        {"400 keydown d\n405 keyup d\n", "410 key up\n"},
        {"400 axis pad_leftx -0.6\n430 axis pad_leftx 0\n", "440 keydown pad_a\n441 keyup pad_a\n"},
        // Held far past the limit: the aim stops at it.
        {"400 keydown a\n560 keyup a\n", "565 key space\n"},
    };
    for (const Case& c : cases) {
        lp::JsonValue keys = Run(c.hold + c.shoot);
        ASSERT_TRUE(keys["lastLanding"].IsObject()) << c.hold << "the keyboard shot did not land";
        const double angle = keys["keyboard"]["angle"].AsNumber(-1);
        EXPECT_GE(angle, KeyboardControls::kMinAngle);
        EXPECT_LE(angle, KeyboardControls::kMaxAngle);
        // An aim still at its start would make the comparison below prove nothing about turning.
        EXPECT_NE(angle, KeyboardControls::kStartAngle) << c.hold;
        // The mouse run repeats the angle the keyboard run reported, and both landings must
        // serialize to the same text.
        lp::JsonValue mouse = Run("420 shoot " + std::to_string(angle) + "\n");
        EXPECT_EQ(lp::Json::Serialize(keys["lastLanding"]), lp::Json::Serialize(mouse["lastLanding"]))
            << c.hold << "angle " << angle;
    }
}

TEST(KeyboardTurn, SpeedRampsUpWhileAKeyIsHeld) {
    const float dt = 1.0f / 60;
    EXPECT_FLOAT_EQ(KeyboardControls::TurnBy(0, dt), KeyboardControls::kSlowSpeed * dt);
    // Five ramp lengths in, the speed must have stopped at kFastSpeed instead of growing further.
    EXPECT_FLOAT_EQ(KeyboardControls::TurnBy(KeyboardControls::kRampSeconds * 5, dt), KeyboardControls::kFastSpeed * dt);
    // This needs a ramp longer than 0.2 s; with a shorter one both speeds would be equal.
    EXPECT_LT(KeyboardControls::TurnBy(0.2f, dt), KeyboardControls::TurnBy(0.4f, dt));
}

}  // namespace
