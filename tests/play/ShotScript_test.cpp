// Scripted shots through the real game binary: `shoot DEG` lines land where
// the snapping rules put them, and a shot off a side wall lands mirrored.

#include "OneRowFixture.h"

namespace {

class ShotScript : public onerow::OneRowLevel {
protected:
    // Runs level 1 with one shot at the given bearing and returns the dump's lastLanding.
    lp::JsonValue Landing(int degrees) {
        lp::JsonValue dump = Run("400 shoot " + std::to_string(degrees) + "\n", 700);
        EXPECT_TRUE(dump["lastLanding"].IsObject()) << "no shot landed at " << degrees << " degrees";
        return dump["lastLanding"];
    }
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
