// What the board reports to the play hosting it, seen through a fake host:
// the special bubbles it registers while loading, a turn's pops, falls and
// counters, the lantern of a matched group, the end-of-level verdict, and
// the field it reads from the host.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/BubbleKinds.h"
#include "board/LanternHooks.h"

namespace {

namespace K = BubbleKind;

// Pairs keep the list's order, so a comparison checks the sequence of reports as well as their
// content. Each pointer is read here, so the bubbles must still exist when a test calls this.
std::vector<std::pair<int, int>> CellsOf(const std::vector<Bubble*>& list) {
    std::vector<std::pair<int, int>> out;
    for (const Bubble* b : list) out.emplace_back(b->_positionX, b->_positionY);
    return out;
}

TEST_F(HostedBoardTest, LoadingRegistersTheSpecialBubblesWithTheHostInEntryOrder) {
    ASSERT_NE(StartHosted(Level({{0, 8, K::SmokeCovered, -1, -1},
                                 {1, 8, K::Morph, -1, -1},
                                 {2, 8, K::Red, BubbleSubType::Badboon, -1},
                                 {3, 8, K::Death, -1, -1},
                                 {4, 8, K::LanternDrain, -1, -1},
                                 {5, 8, K::Blue, -1, -1}})),
              nullptr);
    EXPECT_EQ(CellsOf(host->smoke), (std::vector<std::pair<int, int>>{{0, 8}}));
    EXPECT_EQ(CellsOf(host->question), (std::vector<std::pair<int, int>>{{1, 8}}));
    // One list mixes two sources: the bubble in column 2 is reported by its subtype, Badboon,
    // although its kind is Red, while columns 3 and 4 are reported by their kinds. The blue in
    // column 5 adds nothing.
    EXPECT_EQ(host->antiBoosters, (std::vector<int>{BubbleSubType::Badboon, K::Death, K::LanternDrain}));
    for (Bubble* b : board->_bubbleList) EXPECT_EQ(b->gameplayController, host) << b->_positionX;
}

TEST_F(HostedBoardTest, TheFieldHangsFromTheHostsWallsAndLimits) {
    struct Case {
        float left, topLimit;
    } cases[] = {{-2.15f, 3.0f}, {-1.0f, 3.0f}, {-2.15f, 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " " << c.topLimit);
        // Each case needs a new scene, and the pointer to the old scene's host is cleared along
        // with it.
        lp::Engine::Get().Shutdown();
        host = nullptr;
        ASSERT_NE(StartHosted(Level({{5, 8, K::Red, -1, -1}})), nullptr);
        host->field.LeftWall = c.left;
        host->field.TopLimit = c.topLimit;
        // The limits were changed after StartHosted, so the layout is run again to read them.
        board->InitBubbleBoard();
        // Rows 0 to 8 make nine row heights, and the board sits at whichever is higher, that
        // height or the host's top limit. Sideways, a wall at -1 gives -1.05 plus half of
        // BUBBLE_RADIUS.
        const lp::Vector3 p = board->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.left - 0.05f + Bubble::BUBBLE_RADIUS * 0.5f);
        // A one-row field rests with its top at the upper play limit.
        EXPECT_FLOAT_EQ(p.y, std::max(board->RowHeight() * 9, c.topLimit));
    }
}

TEST_F(HostedBoardTest, AMatchedGroupIsReportedAsOneTurn) {
    // Reds at (4, 8) and (6, 8); a blue hangs from (4, 8) and falls with it.
    ASSERT_NE(StartHosted(Level({{4, 8, K::Red, -1, -1},
                                 {6, 8, K::Red, -1, -1},
                                 {4, 7, K::Blue, BubbleSubType::Kit, -1},
                                 {0, 8, K::Green, -1, -1}})),
              nullptr);
    std::vector<std::pair<int, bool>> fills;
    // The hook runs inside UpdateProcessList and writes to fills by reference, so it must be set
    // before the turn, and fills must outlive that call.
    LanternHooks::installed.updateBottleStatus = [&](int type, bool forced) { fills.emplace_back(type, forced); };
    Bubble* shot = board->CreateBubbleAt(5, 8, K::Red, 0, -1, -1);
    ASSERT_NE(shot, nullptr);
    // The shot is placed straight into the grid without flying, so the test itself names it as the
    // bubble the turn starts from.
    board->_lastFlyingBubble = shot;
    board->UpdateProcessList();

    EXPECT_EQ(CellsOf(host->killed), (std::vector<std::pair<int, int>>{{5, 8}, {4, 8}, {6, 8}}));
    EXPECT_EQ(CellsOf(host->dropped), (std::vector<std::pair<int, int>>{{4, 7}}));
    // One call covers the whole group of three, not one for each bubble.
    EXPECT_EQ(fills, (std::vector<std::pair<int, bool>>{{K::Red, false}}));
    // Three popped bubbles at 0.02 each put the falls off by 0.06.
    EXPECT_FLOAT_EQ(host->dropDelay, 0.02f * 3);
    EXPECT_EQ(host->scoringTurns, 1);
    EXPECT_EQ(host->droppingTurns, 1);
    EXPECT_EQ(host->combos, 1);
    EXPECT_EQ(host->kitsRescued, 1) << "the falling kit is rescued";
    EXPECT_EQ(host->executions, 1);
    EXPECT_EQ(CellsOf(board->_bubbleList), (std::vector<std::pair<int, int>>{{0, 8}}));
}

TEST_F(HostedBoardTest, AShotThatMatchesNothingStillEndsATurn) {
    ASSERT_NE(StartHosted(Level({{4, 8, K::Red, -1, -1}, {0, 8, K::Green, -1, -1}})), nullptr);
    Bubble* shot = board->CreateBubbleAt(5, 8, K::Blue, 0, -1, -1);
    board->_lastFlyingBubble = shot;
    board->UpdateProcessList();
    EXPECT_TRUE(host->killed.empty());
    EXPECT_TRUE(host->dropped.empty());
    EXPECT_EQ(host->scoringTurns, 1) << "the host decides that nothing scored";
    // Nothing fell, so the dropping call is left out, while the scoring call is made even though
    // no bubble was killed.
    EXPECT_EQ(host->droppingTurns, 0);
    EXPECT_EQ(host->executions, 1);
}

TEST_F(HostedBoardTest, TheVerdictFollowsTheHostsRecordKitsAndChances) {
    struct Case {
        bool record, allKits, chance;
        int victories, defeats;
    } cases[] = {
        {false, true, false, 0, 0},  // no level record: no verdict
        {true, true, false, 1, 0},   // every kit rescued wins, chances or not
        {true, false, false, 0, 1},  // kits left and no shot left loses
        {true, false, true, 0, 0},   // kits left and a shot left plays on
    };
    ASSERT_NE(StartHosted(Level({{5, 8, K::Red, -1, -1}})), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.record << c.allKits << c.chance);
        // The counters add up over calls, so they go back to zero to make each row show just its
        // own verdict. The same board serves all four rows.
        host->victories = host->defeats = 0;
        host->hasRecord = c.record;
        host->allKits = c.allKits;
        host->chance = c.chance;
        board->UpdateWinLose();
        EXPECT_EQ(host->victories, c.victories);
        EXPECT_EQ(host->defeats, c.defeats);
    }
}

TEST_F(HostedBoardTest, TheFrameStepWaitsForTheHostsGame) {
    ASSERT_NE(StartHosted(Level({{4, 8, K::Red, -1, -1}, {6, 8, K::Red, -1, -1}, {0, 8, K::Green, -1, -1}})),
              nullptr);
    Frame();  // the board's own start
    board->_lastFlyingBubble = board->CreateBubbleAt(5, 8, K::Red, 0, -1, -1);
    for (auto [started, ended] : {std::pair{false, false}, std::pair{true, true}}) {
        host->started = started;
        host->ended = ended;
        // The request must survive the frame: were it consumed while play is off, the waiting shot
        // would not be matched once play begins.
        board->SetNeedUpdateBoard(true);
        Frame();
        EXPECT_TRUE(board->needUpdateBoard) << started << ended;
        EXPECT_TRUE(host->killed.empty());
    }
    host->started = true;
    host->ended = false;
    Frame();
    EXPECT_FALSE(board->needUpdateBoard);
    // The shot placed before play began is still pending, so the first playing frame pops it with
    // both reds.
    EXPECT_EQ(host->killed.size(), 3u);
}

}  // namespace
