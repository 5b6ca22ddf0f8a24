// The effect player: cells come back to the pool when hidden and are reused,
// fire shows beyond the field's columns, and the sun ray run stays inside
// the field's width.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/FlightFixture.h"
#include "powers/Effect.h"

class EffectTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        Play(Level({{0, 10, 0, 51, -1}, {5, 10, 1, -1, -1}}));
        effect = Effect::instance;
        ASSERT_NE(effect, nullptr);
    }
    /// The active effect cells under the board, by local position.
    std::vector<lp::Vector3> ActiveCells() const {
        std::vector<lp::Vector3> out;
        for (lp::Transform* t : board->tmpTransform->children())
            if (t->gameObject()->name == "EffectCell" && t->gameObject()->activeSelf()) out.push_back(t->localPosition);
        return out;
    }
    bool HasCellAt(lp::Vector3 p) const {
        for (const lp::Vector3& c : ActiveCells())
            if (std::abs(c.x - p.x) < 0.05f && std::abs(c.y - p.y) < 0.1f) return true;  // fireballs rise a little
        return false;
    }
    Effect* effect = nullptr;
};

TEST_F(EffectTest, ASecondFireReusesTheCellsOfTheFirstOnceHidden) {
    effect->StartSequence(effect->ActiveFire(5, 6, board->tmpTransform));
    Frame(30);
    EXPECT_EQ(effect->cellsCreated, 19);  // the cell, its six neighbours, the twelve beyond
    EXPECT_EQ(ActiveCells().size(), 19u);
    Frame(45);  // the last ring came at 0.3 s and has had its 0.9 s
    EXPECT_TRUE(ActiveCells().empty());
    effect->StartSequence(effect->ActiveFire(5, 6, board->tmpTransform));
    Frame(30);
    EXPECT_EQ(effect->cellsCreated, 19);
    EXPECT_EQ(ActiveCells().size(), 19u);
}

TEST_F(EffectTest, FireInColumnZeroShowsFireballsBeyondTheField) {
    effect->StartSequence(effect->ActiveFire(0, 6, board->tmpTransform));
    Frame(30);
    for (int x : {-1, -2}) {
        lp::Vector3 p = board->IndexToPosition(x, 6);
        EXPECT_TRUE(HasCellAt(p)) << x;
    }
}

TEST_F(EffectTest, TheSunRayRunSkipsBallsOffTheFieldsWidth) {
    effect->StartSequence(effect->ActiveEarthRun(0, 6, board->tmpTransform));
    int seen = 0;
    for (int n = 0; n < 150; ++n) {
        Frame();
        for (const lp::Vector3& c : ActiveCells()) {
            ++seen;
            EXPECT_GE(c.x, 0.0f);
            EXPECT_LE(c.x, 12 * Bubble::BUBBLE_RADIUS);
        }
    }
    EXPECT_GT(seen, 0);
}
