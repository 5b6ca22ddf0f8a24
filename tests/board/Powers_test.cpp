// The elemental powers on the board: what they may destroy, what each of the
// fifteen combinations takes from one written field with which pop delays
// and waits, chains of field power bubbles, and walks at the grid's edges.
// On the fake host, except the chain that play's kill list takes once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "MatchFixture.h"

namespace {

using GridCell = std::pair<int, int>;
using Delays = std::map<GridCell, int>;

}  // namespace

class PowersTest : public MatchTest {
protected:
    /// A shot carrying effect bits that lands in cell (x, y) through the
    /// board's own landing.
    Bubble* LandPower(int x, int y, int effect, int id = 1) {
        Bubble* s = MakeShot(id, CellWorld(x, y));
        s->effectID = effect;
        board->AddFlyingBubble(s, x, y);
        return s;
    }
    /// The cells listed for popping and their delays (each cell once).
    Delays Taken() const {
        Delays out;
        for (const Bubble* b : board->_nextProcessList)
            if (b) out[{b->_positionX, b->_positionY}] = b->dieDelayCount;
        return out;
    }
};

TEST(CanRemovable, EveryKindCode) {
    // Kinds a power destroys; every other code from -1 to 1000 it leaves.
    const std::set<int> removable = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 19, 20, 21, 26, 44, 45, 46, 47,
                                     48, 49, 63, 64, 69, 70, 72, 73, 76, 77, 78, 79, 80, 81, 82, 83};
    for (int id = -1; id <= 1000; ++id) {
        Bubble b;
        b.ID = id;
        EXPECT_EQ(BubbleBoard::CanRemovable(&b), removable.count(id) == 1) << id;
    }
    // Locks take their Lock from the look on the way.
    const std::pair<int, int> locks[] = {{19, 1}, {44, 1}, {47, 1}, {20, 3}, {45, 3}, {48, 3}, {21, 2}, {46, 2}, {49, 2}};
    for (const auto& [id, lock] : locks) {
        Bubble b;
        b.ID = id;
        BubbleBoard::CanRemovable(&b);
        EXPECT_EQ(b.Lock, lock) << id;
    }
}

// The field: the shot lands at S = (5, 6) (an even, unshifted row). Blue
// bubbles a (5,7), b (4,6), c (5,5), d (3,6), e (7,6), f (5,8), g (5,9),
// h (5,10), i (0,6), j (11,6), k (2,3), l (9,2) and a metal bubble M at (6,6).
// Every delay below was worked out by hand from the rules of each power.
TEST_F(PowersTest, EachCombinationTakesItsCellsWithItsDelaysAndWaits) {
    const GridCell S{5, 6}, a{5, 7}, b{4, 6}, c{5, 5}, d{3, 6}, e{7, 6}, f{5, 8}, g{5, 9}, h{5, 10}, i{0, 6}, j{11, 6},
        k{2, 3}, l{9, 2};
    const struct {
        int effect;
        float md, dr;
        Delays taken;
    } cases[] = {
        {1, 0.65f, 0.55f, {{S, 0}, {b, 11}, {a, 10}, {c, 10}, {d, 12}, {f, 10}, {e, 12}}},
        {2, 1.65f, 1.55f, {{S, 0}, {i, 23}, {d, 20}, {b, 19}, {e, 20}, {j, 24}}},
        {3, 2.5f, 2.4f, {{S, 0}, {b, 12}, {a, 11}, {c, 11}, {d, 14}, {f, 10}, {e, 14}, {i, 35}, {j, 36}}},
        {4, 1.2f, 1.2f, {{S, 0}, {a, 13}, {f, 14}, {g, 15}, {h, 16}}},
        {5, 3.0f, 2.2f, {{S, 0}, {b, 11}, {a, 11}, {c, 10}, {d, 12}, {f, 12}, {e, 12}, {g, 35}, {h, 36}}},
        {6, 3.0f, 2.8f,
         {{S, 0}, {c, 21}, {i, 25}, {d, 22}, {b, 21}, {e, 22}, {j, 26}, {a, 22}, {f, 42}, {g, 43}, {h, 44}}},
        {7, 6.0f, 4.5f,
         {{S, 0}, {i, 85}, {k, 86}, {d, 82}, {b, 81}, {c, 81}, {a, 81}, {f, 82}, {g, 83}, {e, 82}, {j, 86}}},
        {8, 0.45f, 0.4f, {{S, 0}, {b, 7}, {a, 6}, {c, 6}}},
        {9, 1.0f, 0.0f, {{S, 0}, {b, 11}, {a, 10}, {c, 10}, {d, 12}, {f, 10}, {e, 12}}},
        {10, 3.3f, 3.0f, {{S, 0}, {b, 8}, {a, 7}, {c, 6}, {i, 50}, {d, 50}, {e, 50}, {j, 50}}},
        {11, 5.5f, 5.0f,
         {{S, 0}, {i, 90}, {k, 91}, {d, 87}, {b, 86}, {c, 86}, {a, 86}, {f, 87}, {g, 88}, {e, 87}, {j, 91}}},
        {12, 2.5f, 2.2f, {{S, 0}, {b, 7}, {a, 7}, {c, 6}, {f, 32}, {g, 33}, {h, 34}}},
        {13, 6.0f, 5.5f,
         {{S, 0}, {i, 70}, {k, 80}, {d, 85}, {b, 90}, {c, 95}, {a, 95}, {f, 95}, {g, 95}, {e, 105}, {j, 125}}},
        {14, 6.0f, 5.5f,
         {{S, 0}, {i, 114}, {k, 106}, {d, 102}, {b, 98}, {c, 94}, {a, 94}, {f, 94}, {g, 94}, {e, 86}, {j, 70}}},
        {15, 4.0f, 7.3f,
         {{S, 0}, {i, 65}, {k, 66}, {d, 62}, {b, 61}, {c, 61}, {a, 61}, {f, 62}, {g, 63}, {h, 64}, {e, 62}, {l, 68},
          {j, 66}}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE("effectID " + std::to_string(t.effect));
        PlayHosted(Level({{5, 7, 0, -1, -1}, {4, 6, 0, -1, -1}, {5, 5, 0, -1, -1}, {3, 6, 0, -1, -1}, {7, 6, 0, -1, -1},
                    {5, 8, 0, -1, -1}, {5, 9, 0, -1, -1}, {5, 10, 0, -1, -1}, {0, 6, 0, -1, -1}, {11, 6, 0, -1, -1},
                    {2, 3, 0, -1, -1}, {9, 2, 0, -1, -1}, {6, 6, 10, -1, -1}}));
        LandPower(5, 6, t.effect);
        EXPECT_EQ(Taken(), t.taken);
        EXPECT_FLOAT_EQ(board->movingDelay, t.md);
        EXPECT_FLOAT_EQ(host->dropDelay, t.dr);
        EXPECT_FLOAT_EQ(host->waitToFinish, t.md);
        TearDown();
        SetUp();
    }
}

TEST_F(PowersTest, FireMarksWhatItTookWithoutPowerAndRecordsItsVictims) {
    PlayHosted(Level({{4, 6, 0, -1, -1}, {5, 7, 12, -1, -1}, {6, 6, 13, -1, -1}, {3, 6, 11, -1, -1}}));
    Bubble* shot = LandPower(5, 6, Bubble::EFFECT_FIRE);
    // The frozen and the death bubble go; the spike stays.
    EXPECT_EQ(Taken(), (Delays{{{5, 6}, 0}, {{4, 6}, 11}, {{5, 7}, 10}, {{6, 6}, 11}}));
    for (const Bubble* v : board->_nextProcessList) {
        if (v == shot) continue;
        EXPECT_EQ(v->effectID, -1);
        EXPECT_TRUE(v->isInSpecialList);
    }
    EXPECT_EQ(shot->linkedSpecialList.size(), 3u);
}

TEST_F(PowersTest, OneShotSetsOffAChainOfThreeFieldPowerBubbles) {
    // A red shot at (5,6) lands beside a fire bubble (4,6); the fire takes a
    // water bubble at (3,6), whose row holds a sun bubble at (10,6), whose
    // neighbour (10,7) nothing else reaches. A water bubble beyond the
    // fire's reach (1,8) stays out of it all.
    Play(Level({{4, 6, 5, -1, -1}, {3, 6, 6, -1, -1}, {10, 6, 8, -1, -1}, {10, 7, 0, -1, -1}, {1, 8, 6, -1, -1},
                {0, 6, 2, -1, -1}, {8, 10, 3, -1, -1}}));
    LandPower(5, 6, 0);
    const Delays t = Taken();
    // The fire (shot's neighbour), the water it took, the sun the water took and the sun's neighbour.
    for (GridCell cell : {GridCell{4, 6}, GridCell{3, 6}, GridCell{10, 6}, GridCell{10, 7}, GridCell{0, 6}}) EXPECT_EQ(t.count(cell), 1u) << cell.first << "," << cell.second;
    EXPECT_EQ(t.count(GridCell{1, 8}), 0u);
    EXPECT_EQ(t.count(GridCell{8, 10}), 0u);
    // The water pops after the fire reached it: fire +10 + 1 column, then the row's own +18.
    EXPECT_EQ(t.at(GridCell{3, 6}), 11);
    EXPECT_GT(t.at(GridCell{0, 6}), t.at(GridCell{3, 6}));
    // The turn takes every listed bubble off the field once.
    Resolve();
    for (GridCell cell : {GridCell{4, 6}, GridCell{3, 6}, GridCell{10, 6}, GridCell{10, 7}, GridCell{0, 6}, GridCell{5, 6}})
        EXPECT_FALSE(OnField(cell.first, cell.second)) << cell.first << "," << cell.second;
    std::set<const Bubble*> unique(ctrl->KillList.begin(), ctrl->KillList.end());
    EXPECT_EQ(unique.size(), ctrl->KillList.size());
}

TEST_F(PowersTest, WalksSkipCellsOutsideTheGrid) {
    // The top row is y = 10; the grid's last row is y = -4 (five rows under row 0).
    const struct {
        const char* name;
        int x, y, effect;
        Delays taken;
    } cases[] = {
        {"a vine on the top row grows into nothing", 6, 10, Bubble::EFFECT_VINE, {{{6, 10}, 0}}},
        {"fire in the last row, column 0", 0, -4, Bubble::EFFECT_FIRE, {{{0, -4}, 0}, {{0, -3}, 10}, {{1, -4}, 11}}},
        {"all four three rows under the top", 5, 7, 15, {{{5, 7}, 0}, {{5, 10}, 63}, {{0, 10}, 68}}},
        {"all four near the bottom", 5, -3, 15, {{{5, -3}, 0}, {{0, -3}, 65}, {{1, -4}, 65}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayHosted(Level({{5, 10, 0, -1, -1}, {0, 10, 0, -1, -1}}));
        ASSERT_NE(board->CreateBubbleAt(0, -3, 0, 0, -1, -1), nullptr);
        ASSERT_NE(board->CreateBubbleAt(1, -4, 2, 0, -1, -1), nullptr);
        LandPower(c.x, c.y, c.effect);
        EXPECT_EQ(Taken(), c.taken);
        TearDown();
        SetUp();
    }
}

TEST_F(PowersTest, EachBubbleOfATripleShotGoesOffWhereItLands) {
    // Three sun shots of one throw land apart; each takes the bubbles touching it.
    PlayHosted(Level({{1, 6, 0, -1, -1}, {3, 6, 0, -1, -1}, {5, 6, 0, -1, -1}, {7, 6, 0, -1, -1}, {9, 6, 0, -1, -1},
                {11, 6, 0, -1, -1}}));
    for (int x : {2, 6, 10}) {
        Bubble* s = MakeShot(2, CellWorld(x, 6));
        s->effectID = Bubble::EFFECT_SUN;
        host->flying.push_back(s);
        board->AddFlyingBubble(s, x, 6);
    }
    const Delays t = Taken();
    // The shots at 2, 6 and 10 and their neighbours on either side; 4 and 8 hold nothing.
    for (int x : {1, 2, 3, 5, 6, 7, 9, 10, 11}) EXPECT_EQ(t.count(GridCell{x, 6}), 1u) << x;
    EXPECT_EQ(t.size(), 9u);
    // The turn resolves once the last of the three has landed.
    EXPECT_NE(board->_lastFlyingBubble, nullptr);
}
