// Landings on the endless field: thunder's row, plasma, the chameleon shot,
// the bomb, and what a blast does to iron.

#include <cstdlib>
#include <set>

#include "EndlessFixture.h"

namespace {

namespace K = EndlessKind;

TEST_F(EndlessBoardTest, ThunderTakesItsRowWithDelaysByColumnDistance) {
    Field({"2222222222",
           "33I3T33333",
           ".........."});
    Bubble* thunder = At(4, 1);
    Bubble* iron = At(2, 1);
    std::vector<Bubble*> row;
    for (int x = 0; x < 10; ++x) row.push_back(At(x, 1));
    // Row 0 is even: cell (4, 0) touches the thunder at (4, 1) and (5, 1).
    Bubble* shot = Shoot(4, 4, 0);
    ASSERT_EQ(shot->_positionX, 4);
    ASSERT_EQ(shot->_positionY, 0);
    for (int x = 0; x < 10; ++x) {
        Bubble* b = row[static_cast<size_t>(x)];
        EXPECT_EQ(b->dieDelayCount, std::abs(x - 4)) << "column " << x;
        if (b == iron) {
            EXPECT_TRUE(Fell(b)) << "iron falls, it never pops";
            EXPECT_FALSE(Popped(b));
        } else {
            EXPECT_TRUE(Popped(b)) << "column " << x;
        }
        EXPECT_EQ(At(x, 1), nullptr) << "column " << x;
    }
    EXPECT_TRUE(Popped(thunder));
    // The shot hung from the blasted row only.
    EXPECT_TRUE(Fell(shot));
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(Stays(At(x, 2))) << "top row, column " << x;
}

TEST_F(EndlessBoardTest, ThunderNeedsATouch) {
    Field({"2222222222",
           "3333333T33",
           ".........."});
    Bubble* shot = Shoot(4, 4, 0);
    EXPECT_TRUE(host->killed.empty());
    EXPECT_TRUE(Stays(shot));
    EXPECT_TRUE(Stays(At(7, 1)));
}

TEST_F(EndlessBoardTest, PlasmaTakesEveryBubbleOfTheShotsColour) {
    Field({"1222CS2221",
           "2223P32222",
           ".........."});
    Bubble* plasma = At(4, 1);
    const std::vector<Bubble*> ones{At(0, 2), At(9, 2), At(4, 2), At(5, 2)};
    Bubble* shot = Shoot(1, 4, 0);
    EXPECT_TRUE(Popped(plasma));
    EXPECT_EQ(plasma->dieDelayCount, 0);
    std::set<int> delays;
    for (Bubble* b : ones) {
        EXPECT_TRUE(Popped(b)) << b->_positionX << "," << b->_positionY;
        EXPECT_GE(b->dieDelayCount, 1);
        delays.insert(b->dieDelayCount);
    }
    EXPECT_TRUE(Popped(shot));
    delays.insert(shot->dieDelayCount);
    EXPECT_EQ(delays.size(), ones.size() + 1) << "one after another";
    // No other colour is touched.
    for (Bubble* b : board->_bubbleList) EXPECT_NE(K::ColourOf(b->ID), 1);
    EXPECT_TRUE(Stays(At(3, 1)));
    EXPECT_TRUE(Stays(At(1, 2)));
}

TEST_F(EndlessBoardTest, ChameleonTakesTheColourOfTheFirstGroupItJoins) {
    struct Case {
        const char* name;
        const char* row;  // row 1; the shot lands at (4, 0) below its columns 4 and 5
        int colour;       // the colour the shot takes
        int pairFrom;     // first column of the pair it pops with (-1: no match)
    };
    // The shot's neighbours in link order: upper left (4, 1), then upper right (5, 1).
    for (const Case& c : {Case{"upper right is a pair", "2222433555", 3, 5},
                          Case{"upper left is a pair, and comes first", "2224433555", 4, 3},
                          Case{"no pair: the last neighbour's colour", "2222435555", 3, -1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Field({"2222222222", c.row, ".........."});
        std::vector<Bubble*> pair;
        if (c.pairFrom >= 0) pair = {At(c.pairFrom, 1), At(c.pairFrom + 1, 1)};
        Bubble* shot = Shoot(K::Chameleon, 4, 0);
        if (c.pairFrom >= 0) {
            EXPECT_TRUE(Popped(shot));
            for (Bubble* b : pair) EXPECT_TRUE(Popped(b)) << b->_positionX;
            EXPECT_EQ(host->killed.size(), 3u);
        } else {
            EXPECT_EQ(shot->ID, c.colour) << "it shows the colour it took";
            EXPECT_TRUE(host->killed.empty());
            EXPECT_TRUE(Stays(shot));
        }
    }
}

TEST_F(EndlessBoardTest, ChameleonOnItsOwnTakesAFieldColour) {
    Field({"2222222222", "..........", ".........."});
    // Only iron below the top row: no colour neighbour at all.
    board->CreateBubbleAt(4, 1, K::Iron);
    Bubble* shot = Shoot(K::Chameleon, 4, 0);
    EXPECT_TRUE(K::IsColour(shot->ID)) << shot->ID;
    EXPECT_TRUE(host->killed.empty());
}

TEST_F(EndlessBoardTest, BombTakesEverythingWithinTwoSteps) {
    Field({"2222222222",
           "3333333333",
           ".........."});
    Bubble* shot = Shoot(K::Bomb, 4, 0);
    // One step: (4, 1), (5, 1); two steps: (3, 1), (6, 1) and, above them, (3..5, 2).
    std::set<std::pair<int, int>> taken;
    for (Bubble* b : host->killed) taken.insert({b->_positionX, b->_positionY});
    const std::set<std::pair<int, int>> want{{4, 0}, {4, 1}, {5, 1}, {3, 1}, {6, 1}, {3, 2}, {4, 2}, {5, 2}};
    EXPECT_EQ(taken, want);
    EXPECT_TRUE(Popped(shot));
    EXPECT_TRUE(Stays(At(2, 1)));
    EXPECT_TRUE(Stays(At(6, 2)));
}

TEST_F(EndlessBoardTest, SpecialKindsCarryNoPuzzleLockOrChain) {
    // Their codes are locks and chains in the puzzle catalogue.
    for (int kind : {K::Plasma, K::Chameleon, K::Bomb}) {
        Bubble* b = board->CreateBubbleAt(kind - 10, 0, kind);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ID, kind);
        EXPECT_EQ(b->Lock, 0) << kind;
        EXPECT_EQ(b->AccessoryPart.get(), nullptr) << kind << ": no colour inside";
        EXPECT_NE(b->ShowingPart.get(), nullptr) << kind;
    }
}

TEST_F(EndlessBoardTest, DroppingEverythingSetsTheFallGoing) {
    Field({"2222222222", "3333I33333"});
    const std::vector<Bubble*> all = board->_bubbleList;
    board->DropEveryThing();
    EXPECT_TRUE(board->_bubbleList.empty());
    EXPECT_EQ(At(4, 0), nullptr);
    for (Bubble* b : all) EXPECT_TRUE(Fell(b));
    EXPECT_EQ(host->executions, 1) << "the lost game's end has no turn to run the lists";
}

}  // namespace
