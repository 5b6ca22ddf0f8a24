// Turn resolution: the group a shot completes, locks and chains, the
// rainbow and power shots, the turns reported for the counters, the delays
// a kit adds, and what falls or stays after the pops (clouds included), on
// a board hosted by the fake that records the kill and drop lists. The
// level's end in the frame of its last kit, and the lost level without a
// shot left, are play's verdicts: they run in the game scene.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "MatchFixture.h"

using CellSet = std::set<std::pair<int, int>>;

// Puzzle levels shift the odd rows: the top row here is 5, and the lower
// neighbours of (x, 5) are (x, 4) and (x + 1, 4).

TEST_F(MatchTest, PairJoinedPopsThreeAndSingleJoinsNothing) {
    const struct {
        const char* name;
        std::vector<std::array<int, 5>> field;
        CellSet popped;
    } cases[] = {
        {"pair", {{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}}, {{3, 5}, {4, 5}, {5, 5}}},
        {"single", {{0, 5, 0, -1, -1}, {4, 5, 1, -1, -1}}, {}},
        {"other colour between", {{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 2, -1, -1}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leveldocs::Doc doc = Level({});
        for (const auto& e : c.field) doc.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
        PlayHosted(doc);
        ASSERT_NE(Land(5, 5, 1), nullptr);
        Resolve();
        EXPECT_EQ(Cells(host->killed), c.popped);
        // Every resolved turn is reported once, whether it took anything or not.
        EXPECT_EQ(host->scoringTurns, 1);
        EXPECT_EQ(host->droppingTurns, 0);
        for (const auto& [x, y] : c.popped) EXPECT_FALSE(OnField(x, y)) << x << "," << y;
        EXPECT_EQ(board->_lastFlyingBubble, nullptr);
        EXPECT_EQ(host->executions, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, GroupPopsOutwardsFromTheShotByColumnPlusRowDistance) {
    // Shot at (5, 5); reds at (4, 5), (3, 5) and hanging below (5, 4), (5, 3).
    PlayHosted(Level({{3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}, {5, 4, 1, -1, -1}, {5, 3, 1, -1, -1}, {0, 5, 0, -1, -1}}));
    Bubble* shot = Land(5, 5, 1);
    Resolve();
    ASSERT_EQ(host->killed.size(), 5u);
    EXPECT_EQ(host->killed.front(), shot);
    for (const Bubble* b : host->killed)
        EXPECT_EQ(b->dieDelayCount, std::abs(b->_positionX - 5) + std::abs(b->_positionY - 5))
            << b->_positionX << "," << b->_positionY;
    // The lantern of the group's colour (red) is asked to fill, once.
    Frame();
    EXPECT_EQ(fills, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(MatchTest, LockOfTheInnerColourJoinsAndEndsTheSearchWhileChainsNeverJoin) {
    const struct {
        int kind;
        CellSet popped;
    } cases[] = {
        // The lock joins; the red beyond it at (3, 5) is not searched.
        {19, {{4, 5}, {5, 5}, {6, 5}}},
        {47, {{4, 5}, {5, 5}, {6, 5}}},
        // A chain of the same inner colour leaves a pair, which pops nothing.
        {16, {}},
        {38, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayHosted(Level({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, c.kind, -1, 1}, {6, 5, 1, -1, -1}}));
        Land(5, 5, 1);
        Resolve();
        EXPECT_EQ(Cells(host->killed), c.popped);
        EXPECT_TRUE(OnField(3, 5));
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, KitInTheGroupDelaysTheScrollAndTheFalls) {
    const struct {
        int sub;
        float delay;
    } cases[] = {{51, 0.66f}, {-1, 0.06f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sub);
        PlayHosted(Level({{0, 5, 0, 51, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, c.sub, -1}}));
        board->movingDelay = 0.25f;
        host->dropDelay = 0.5f;
        Land(5, 5, 1);
        Resolve();
        EXPECT_NEAR(board->movingDelay, 0.25f + c.delay, 1e-5f);
        // Set, not added.
        EXPECT_NEAR(host->dropDelay, c.delay, 1e-5f);
        EXPECT_EQ(host->kitsRescued, c.sub == 51 ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, RainbowShotTakesEveryTouchingGroupOfTwoAndItself) {
    const struct {
        const char* name;
        std::vector<std::array<int, 5>> field;
        CellSet popped;
    } cases[] = {
        {"red pair and blue pair",
         {{3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}, {6, 5, 0, -1, -1}, {7, 5, 0, -1, -1}, {10, 5, 2, -1, -1}},
         {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        {"single red", {{4, 5, 1, -1, -1}, {10, 5, 2, -1, -1}}, {{5, 5}}},
        {"purple and pink pairs",
         {{3, 5, 69, -1, -1}, {4, 5, 69, -1, -1}, {6, 5, 70, -1, -1}, {7, 5, 70, -1, -1}},
         {{5, 5}}},
        {"plain fifth bubbles", {{3, 5, 4, -1, -1}, {4, 5, 4, -1, -1}, {10, 5, 2, -1, -1}}, {{3, 5}, {4, 5}, {5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leveldocs::Doc doc = Level({});
        for (const auto& e : c.field) doc.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
        PlayHosted(doc);
        host->dropDelay = 0.5f;
        board->needUpdateBoard = false;
        Land(5, 5, 0, Bubble::EFFECT_RAINBOW);
        Resolve();
        EXPECT_EQ(Cells(host->killed), c.popped);
        // No delay, no lantern; the next frame's resolution finds no shot.
        EXPECT_EQ(host->dropDelay, 0.5f);
        EXPECT_TRUE(board->needUpdateBoard);
        EXPECT_EQ(board->_lastFlyingBubble, nullptr);
        Frame();
        EXPECT_TRUE(fills.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, PowerShotNeverMatchesAndStaysTheLastShot) {
    for (int effect : {Bubble::EFFECT_FIRE, Bubble::EFFECT_WATER, Bubble::EFFECT_VINE, Bubble::EFFECT_SUN}) {
        SCOPED_TRACE(effect);
        PlayHosted(Level({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}}));
        Bubble* shot = Land(5, 5, 1, effect);
        Resolve();
        EXPECT_TRUE(host->killed.empty());
        EXPECT_EQ(board->_lastFlyingBubble, shot);
        EXPECT_TRUE(OnField(3, 5));
        // Reported as a turn that took nothing.
        EXPECT_EQ(host->scoringTurns, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, TurnWithoutLastShotKeepsTheWorkListForTheLastLanding) {
    PlayHosted(Level({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}}));
    Bubble* taken = board->BubbleAt(3, 5);
    board->_nextProcessList.push_back(taken);
    board->_lastFlyingBubble = nullptr;
    Resolve();
    EXPECT_TRUE(host->killed.empty());
    EXPECT_EQ(host->executions, 0);
    ASSERT_EQ(board->_nextProcessList.size(), 1u);
    // The last landing resolves both.
    Land(6, 5, 2);
    Resolve();
    EXPECT_EQ(Cells(host->killed), (CellSet{{3, 5}}));
    EXPECT_TRUE(board->_nextProcessList.empty());
}

TEST_F(MatchTest, BubblesBelowThePopFallAndTheDroppingTurnIsCounted) {
    // Yellows hang from the reds only: (5, 4) below (4, 5) and (5, 5), (5, 3) below it.
    PlayHosted(Level({{0, 5, 0, -1, -1}, {4, 5, 1, -1, -1}, {5, 5, 1, -1, -1}, {5, 4, 2, -1, -1}, {5, 3, 2, 51, -1},
                      {1, 4, 3, -1, -1}}));
    Land(6, 5, 1);
    Resolve();
    EXPECT_EQ(Cells(host->killed), (CellSet{{4, 5}, {5, 5}, {6, 5}}));
    EXPECT_EQ(Cells(host->dropped), (CellSet{{5, 4}, {5, 3}}));
    // Scanned from the field's last bubble to its first.
    EXPECT_EQ(Cell(host->dropped.front()), std::make_pair(5, 3));
    EXPECT_EQ(host->droppingTurns, 1);
    EXPECT_NEAR(board->drop_time, 0.08f, 1e-6f);
    EXPECT_EQ(host->kitsRescued, 1);  // the falling kit counts at once
    EXPECT_TRUE(OnField(0, 5));
    EXPECT_TRUE(OnField(1, 4));
    EXPECT_FALSE(OnField(5, 4));
    for (const Bubble* b : host->dropped) EXPECT_TRUE(b->markedToKill);
}

TEST_F(MatchTest, CloudsHoldWhatHangsFromThemAndLoneCloudGroupsPopLate) {
    const struct {
        const char* name;
        std::vector<std::array<int, 5>> extra;
        CellSet cloudsPopped;
        CellSet stays;
    } cases[] = {
        // A cloud away from the ceiling with a bubble below it: both stay.
        {"cloud holding a bubble", {{8, 3, 63, -1, -1}, {8, 2, 2, -1, -1}}, {}, {{8, 3}, {8, 2}}},
        // A cloud hanging from the popped reds, linked to nothing else afterwards.
        {"cloud isolated by the pop", {{4, 4, 63, -1, -1}}, {{4, 4}}, {}},
        {"two clouds linked only to each other", {{8, 3, 63, -1, -1}, {9, 3, 63, -1, -1}}, {{8, 3}, {9, 3}}, {}},
        // A cloud on the ceiling never pops by itself.
        {"cloud on the top row", {{10, 5, 63, -1, -1}, {10, 4, 2, -1, -1}}, {}, {{10, 5}, {10, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leveldocs::Doc doc = Level({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}});
        for (const auto& e : c.extra) doc.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
        PlayHosted(doc);
        Land(5, 5, 1);
        Resolve();
        CellSet popped = Cells(host->killed);
        for (const auto& cell : c.cloudsPopped) {
            EXPECT_TRUE(popped.count(cell)) << cell.first << "," << cell.second;
            popped.erase(cell);
        }
        EXPECT_EQ(popped, (CellSet{{3, 5}, {4, 5}, {5, 5}}));
        for (const Bubble* b : host->killed)
            if (b->ID == 63) {
                EXPECT_EQ(b->dieDelayCount, 10);
                EXPECT_EQ(std::count(board->_CloudBubbles.begin(), board->_CloudBubbles.end(), b), 0);
            }
        EXPECT_TRUE(host->dropped.empty());
        for (const auto& [x, y] : c.stays) EXPECT_TRUE(OnField(x, y)) << x << "," << y;
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, PoppedNeighboursThawFrozenBubblesUnlessSpecial) {
    const struct {
        const char* name;
        int lockKind;      // 0: a plain red beside the frozen bubble
        bool takenCloud;   // a cloud taken by the landing instead
        int thawedTo;      // -1: stays frozen
    } cases[] = {
        {"red pop", 0, false, 1},
        {"green lock pop", 19, false, 3},
        {"cloud taken by a landing", 0, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frozen at (4, 4), below (3, 5) and (4, 5); kept on the ceiling through (3, 5).
        leveldocs::Doc doc = Level({{3, 5, 0, -1, -1}, {4, 4, 12, -1, -1}});
        if (c.takenCloud) {
            doc.bubbles.push_back(leveldocs::Doc::Bubble(4, 5, 63));
        } else if (c.lockKind) {
            doc.bubbles.push_back(leveldocs::Doc::Bubble(4, 5, c.lockKind, -1, 3));
            doc.bubbles.push_back(leveldocs::Doc::Bubble(6, 5, 3));
        } else {
            doc.bubbles.push_back(leveldocs::Doc::Bubble(4, 5, 1));
            doc.bubbles.push_back(leveldocs::Doc::Bubble(6, 5, 1));
        }
        PlayHosted(doc);
        Bubble* frozen = board->BubbleAt(4, 4);
        ASSERT_EQ(frozen->FrostedState, 1);
        if (c.takenCloud) {
            Bubble* cloud = board->BubbleAt(4, 5);
            cloud->isInSpecialList = true;
            cloud->markedToKill = true;
            board->_nextProcessList.push_back(cloud);
            Land(6, 5, 2);
        } else {
            Land(5, 5, c.lockKind ? 3 : 1);
        }
        Resolve();
        Frame(20);
        if (c.thawedTo < 0) {
            EXPECT_EQ(frozen->FrostedState, 1);
            EXPECT_EQ(frozen->ID, 12);
        } else {
            EXPECT_EQ(frozen->FrostedState, 0);
            EXPECT_EQ(frozen->ID, c.thawedTo);
            ASSERT_NE(frozen->ShowingPart.get(), nullptr);
            EXPECT_TRUE(frozen->ShowingPart->activeSelf());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, DropEveryThingLetsTheWholeFieldFall) {
    PlayHosted(Level({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {3, 4, 2, -1, -1}, {7, 5, 3, -1, -1}}));
    // Marked and listed to pop, as a turn leaves what it takes.
    Bubble* popping = board->BubbleAt(7, 5);
    popping->markedToKill = true;
    host->AddBubbleToKillList(popping);
    board->DropEveryThing();
    // The popping bubble is already leaving and is not dropped again.
    EXPECT_EQ(board->_bubbleList, std::vector<Bubble*>{popping});
    for (const auto& row : board->_bubblesArray)
        for (const Bubble* b : row) EXPECT_TRUE(b == nullptr || b == popping);
    EXPECT_EQ(Cells(host->dropped), (CellSet{{0, 5}, {3, 5}, {3, 4}}));
    // From the last placed to the first.
    EXPECT_EQ(Cell(host->dropped.front()), std::make_pair(3, 4));
    EXPECT_EQ(host->droppingTurns, 0) << "not a dropping turn";
}

TEST_F(MatchTest, LastKitOfTheTurnWinsInTheSameFrameBeforeAnyPop) {
    Play(Level({{0, 5, 0, -1, -1}, {3, 5, 1, 51, -1}, {4, 5, 1, -1, -1}}));
    ctrl->_flyingBubbles.clear();
    Land(5, 5, 1);
    board->needUpdateBoard = true;
    Frame();
    EXPECT_EQ(GameManager::currentInstance->result, 1);
    EXPECT_TRUE(ctrl->gameEnded);
    ASSERT_EQ(ctrl->KillList.size(), 3u);
    for (const Bubble* b : ctrl->KillList) {
        EXPECT_TRUE(b->gameObject()->activeSelf());
        ASSERT_NE(b->anim, nullptr);
        EXPECT_NE(b->anim->GetCurrentState(), "Burst");
    }
}

TEST_F(MatchTest, NoShotLeftLosesTheLevel) {
    Play(Level({{0, 5, 0, 51, -1}, {3, 5, 1, -1, -1}}));
    Land(5, 5, 2);
    // The supply is used up: nothing loaded or waiting.
    ctrl->_loadedBubble = nullptr;
    ctrl->_waitingBubble = nullptr;
    ctrl->AddedShootBubble = 1;  // a plus still to come keeps the level going
    board->UpdateWinLose();
    EXPECT_FALSE(ctrl->gameEnded);
    ctrl->AddedShootBubble = 0;
    board->UpdateWinLose();
    EXPECT_TRUE(ctrl->gameEnded);
}
