// Scripted shots through the real game binary: `shoot DEG` lines land where
// the snapping rules put them, and a shot off a side wall lands mirrored.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/LevelDocs.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

namespace fs = std::filesystem;

// A field of one full top row (row 8: even, so not shifted; 12 cells) in
// three colours in turn, so no shot completes a group; a kit keeps the level going.
leveldocs::Doc OneRowField() {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.Set("@forcedFirstBubble", leveldocs::Str("1")).Set("@forcedSecondBubble", leveldocs::Str("1"));
    d.bubbles.clear();
    const int colours[3] = {0, 2, 3};
    for (int x = 0; x < 12; ++x) d.bubbles.push_back(leveldocs::Doc::Bubble(x, 8, colours[x % 3], x == 0 ? 51 : -1));
    return d;
}

class ShotScript : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(LP_SOURCE_ASSETS), fs::path(assets.path()), fs::copy_options::recursive);
        std::ofstream(assets / "levels/json/Level_1_1.json", std::ios::trunc) << OneRowField().Text();
    }

    // Runs level 1 with one shot at the given bearing and returns the dump's lastLanding.
    lp::JsonValue Landing(int degrees) {
        lp::test::TempDir data;
        std::ofstream(data / "in.txt") << "400 shoot " << degrees << "\n";
        std::string cmd = std::string(LP_BINARY) + " --headless --no-tutorials --frames 700 --level 1 --assets " + assets.path() +
                          " --data-dir " + data.path() + " --input " + (data / "in.txt") + " --dump-state " +
                          (data / "s.json") + " 2>/dev/null";
        int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(data.Read("s.json"), dump, error)) << error;
        EXPECT_TRUE(dump["lastLanding"].IsObject()) << "no shot landed at " << degrees << " degrees";
        return dump["lastLanding"];
    }

    lp::test::TempDir assets;
};

TEST_F(ShotScript, StraightUpLandsUnderTheFieldInTheCellAboveTheLauncher) {
    // The launcher stands at x = 0; row 7 is shifted by half a cell, so its
    // cell 5 is centred on x = 0 and touches two bubbles of the top row.
    lp::JsonValue l = Landing(90);
    EXPECT_EQ(l["x"].AsInt(-1), 5);
    EXPECT_EQ(l["y"].AsInt(-1), 7);
    const int id = l["ID"].AsInt(-1);
    EXPECT_TRUE(id == 0 || id == 2 || id == 3) << "the queue draws from the field's colours, got " << id;
}

TEST_F(ShotScript, ShotsOffEitherWallLandMirrored) {
    for (int degrees : {58, 65}) {
        lp::JsonValue left = Landing(180 - degrees), right = Landing(degrees);
        const int y = right["y"].AsInt(-100);
        ASSERT_EQ(left["y"].AsInt(-99), y) << degrees;
        // A shifted row holds columns 0 to 10, an unshifted one 0 to 11.
        const int last = (y % 2 != 0) ? 10 : 11;
        EXPECT_EQ(left["x"].AsInt(-1), last - right["x"].AsInt(-1)) << degrees;
        EXPECT_NE(right["x"].AsInt(-1), last / 2) << "a wall shot should not end in the middle";
    }
}

}  // namespace
