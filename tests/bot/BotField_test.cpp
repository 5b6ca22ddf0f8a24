// The bot's field copy: where a shot lands and what it takes, on small
// fields built cell by cell with the game's default geometry.

#include <gtest/gtest.h>

#include <cmath>

#include "board/BubbleKinds.h"
#include "bot/BotBrain.h"
#include "bot/BotField.h"

namespace {

using bot::BotField;
using bot::Cell;

constexpr int kTop = 8;

// A field 12 cells wide whose top row's left cell is at (-2.365, 4), the
// launcher at (0, -3.8), with walls just outside the outer cells.
BotField Empty() {
    BotField f;
    f.Reset(kTop, false, 10);
    f.R = 0.43f, f.C = 0.32f, f.H = 0.37f;
    f.left = -2.58f, f.right = 2.58f, f.topWall = 3.0f, f.botWall = 0.0f;
    f.originX = -2.365f, f.originY = 4.0f;
    f.launchX = 0, f.launchY = -3.8f;
    f.speedDiv = 4;
    return f;
}

Cell Of(int id, int sub = -1) {
    Cell c;
    c.id = static_cast<int16_t>(id);
    c.sub = static_cast<int16_t>(sub);
    return c;
}

// The bearing from the launcher to a cell's centre.
float AimAt(const BotField& f, int x, int y) {
    const float shifted = ((y % 2 + 2) % 2 == 0) != f.startWithLeft ? f.R * 0.5f : 0.0f;
    const float cx = f.originX + f.R * static_cast<float>(x) + shifted;
    const float cy = f.originY + f.H * static_cast<float>(y - kTop);
    return std::atan2(cy - f.launchY, cx - f.launchX) * 180.0f / 3.14159265f;
}

TEST(BotField, AShotUpAnEmptyColumnTakesTheTopRow) {
    BotField f = Empty();
    f.Put(0, kTop, Of(BubbleKind::Red));
    const bot::ShotOutcome o = f.Shoot(90, BubbleKind::Blue, 0);
    ASSERT_TRUE(o.landed);
    EXPECT_EQ(o.y, kTop);
    EXPECT_EQ(o.popped + o.dropped, 0);
    EXPECT_EQ(f.At(o.x, o.y).id, BubbleKind::Blue);
}

// With the game's own cell size the launcher stands exactly on the line
// between cells 5 and 6 of an unshifted row. A shot straight up has no
// sideways speed in the game, so the tie goes to the even cell, as the
// board's rounding sends it; a hair of drift would send it to cell 5.
TEST(BotField, AShotStraightUpOnTheLineBetweenTwoCellsGoesWhereTheGameSendsIt) {
    BotField f = Empty();
    f.R = 0.46875f, f.C = 0.32875f, f.H = 0.40875f;
    f.originX = -5.5f * f.R;
    f.startWithLeft = true;
    ASSERT_FALSE(((kTop % 2) == 0) != f.startWithLeft) << "the top row must be unshifted";
    f.Put(0, kTop, Of(BubbleKind::Red));
    const bot::ShotOutcome o = f.Shoot(90, BubbleKind::Blue, 0);
    ASSERT_TRUE(o.landed);
    EXPECT_EQ(o.y, kTop);
    EXPECT_EQ(o.x, 6);
}

// A shot straight up between a bubble and a bumper side by side enters both
// contact squares in the same frame; the board walks its list from the
// newest bubble, so the later placed one decides: the bumper sends the shot
// back down (lost below the floor), the bubble stops it.
TEST(BotField, BetweenABubbleAndABumperTheLaterPlacedOneMeetsTheShot) {
    struct Case {
        bool bumperLast;
        bool landed;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        BotField f = Empty();
        f.startWithLeft = true;  // the top row unshifted
        f.originX = -4.5f * f.R;  // the launcher under the line between cells 4 and 5
        if (c.bumperLast) {
            f.Put(4, kTop, Of(BubbleKind::Red));
            f.Put(5, kTop, Of(BubbleKind::BumperA));
        } else {
            f.Put(5, kTop, Of(BubbleKind::BumperA));
            f.Put(4, kTop, Of(BubbleKind::Red));
        }
        const bot::ShotOutcome o = f.Shoot(90, BubbleKind::Blue, 0);
        EXPECT_EQ(o.landed, c.landed) << (c.bumperLast ? "bumper placed last" : "bubble placed last");
    }
}

TEST(BotField, AGroupOfThreePopsAndWhatHungFromItFalls) {
    BotField f = Empty();
    // Two blues in the top row, a red kit hanging below the right one.
    f.Put(5, kTop, Of(BubbleKind::Blue));
    f.Put(6, kTop, Of(BubbleKind::Blue));
    f.Put(6, kTop - 1, Of(BubbleKind::Red, BubbleSubType::Kit));
    const bot::ShotOutcome o = f.Shoot(AimAt(f, 4, kTop), BubbleKind::Blue, 0);
    ASSERT_TRUE(o.landed);
    EXPECT_EQ(o.popped, 3);
    EXPECT_EQ(o.dropped, 1);
    EXPECT_EQ(o.kits, 1);
    EXPECT_EQ(f.KitsLeft(), 0);
    EXPECT_TRUE(f.At(6, kTop - 1).Empty());
}

TEST(BotField, TwoOfAColourStay) {
    BotField f = Empty();
    f.Put(5, kTop, Of(BubbleKind::Blue));
    f.Put(6, kTop, Of(BubbleKind::Red));
    const bot::ShotOutcome o = f.Shoot(AimAt(f, 4, kTop), BubbleKind::Blue, 0);
    ASSERT_TRUE(o.landed);
    EXPECT_EQ(o.popped, 0);
    EXPECT_EQ(o.sameNeighbours, 1);
}

TEST(BotField, ASpikeWithoutAColourBesideItTakesTheShot) {
    BotField f = Empty();
    for (int x = 0; x < 12; ++x) f.Put(x, kTop, Of(BubbleKind::Spike));
    const bot::ShotOutcome o = f.Shoot(90, BubbleKind::Blue, 0);
    ASSERT_TRUE(o.landed);
    EXPECT_TRUE(o.wasted);
    EXPECT_TRUE(f.At(o.x, o.y).Empty());
}

TEST(BotField, AShotMeetsTheFirstBubbleInItsWayBankedOrNot) {
    // Metal two rows deep under the left half, blue under the right.
    BotField f = Empty();
    for (int x = 0; x < 12; ++x) f.Put(x, kTop, Of(x < 6 ? BubbleKind::Metal : BubbleKind::Blue));
    for (int x = 0; x < 6; ++x) f.Put(x, kTop - 1, Of(BubbleKind::Metal));
    BotField straight = f;
    const bot::ShotOutcome left = straight.Shoot(100, BubbleKind::Red, 0);
    ASSERT_TRUE(left.landed);
    EXPECT_EQ(left.y, kTop - 2);
    EXPECT_LT(left.x, 6);
    // At 30 degrees, off the right wall, the shot comes back under the blue row.
    BotField banked = f;
    const bot::ShotOutcome right = banked.Shoot(30, BubbleKind::Red, 0);
    ASSERT_TRUE(right.landed);
    EXPECT_EQ(right.y, kTop - 1);
    EXPECT_GE(right.x, 6);
}

TEST(BotField, TheBrainFindsTheCornerShotThatFreesTheKit) {
    BotField f = Empty();
    f.Put(0, kTop, Of(BubbleKind::Blue));
    f.Put(1, kTop, Of(BubbleKind::Blue, BubbleSubType::Kit));
    for (int x = 2; x < 11; ++x) f.Put(x, kTop, Of(BubbleKind::Metal));
    bot::Skill skill;
    ASSERT_TRUE(bot::Skill::Named("standard", skill));
    bot::BotBrain brain(skill, 1);
    bot::Queue q;
    q.loaded = BubbleKind::Blue;
    q.waiting = BubbleKind::Blue;
    q.movesLeft = 1;
    const bot::Choice c = brain.Choose(f, q);
    BotField after = f;
    const bot::ShotOutcome o = after.Shoot(c.degrees, BubbleKind::Blue, 0);
    EXPECT_EQ(o.kits, 1);
    EXPECT_EQ(after.KitsLeft(), 0);
    EXPECT_GT(brain.evaluations, 100u);
}

TEST(BotField, SkillsAreNamed) {
    bot::Skill s;
    EXPECT_TRUE(bot::Skill::Named("easy", s));
    EXPECT_GT(s.stepDegrees, 1.0f);
    EXPECT_EQ(s.lookAhead, 0);
    EXPECT_TRUE(bot::Skill::Named("strong", s));
    EXPECT_LT(s.stepDegrees, 1.0f);
    EXPECT_FALSE(bot::Skill::Named("godlike", s));
}

}  // namespace
