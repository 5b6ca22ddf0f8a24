// Snapping a shot into the grid: the cell under its centre, the slide back
// along its path, the grid's growth and the landing reactions. Shots handed
// to the board run on the fake host; a flight through play's walls, the
// slide back against the wall and the halfway cells sized by the view run
// in the game scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FlightFixture.h"
#include "platform/StateDump.h"

using leveldocs::Doc;

// In the fields below the top row is 8 (unshifted: with the left start, odd rows are the shifted ones).
class SnapTest : public FlightTest {};

TEST_F(SnapTest, HalfwayPositionsGoToTheEvenColumnAndRow) {
    Play(Level({{0, 8, 0, -1, -1}}));
    const float R = Bubble::BUBBLE_RADIUS, H = board->RowHeight();
    struct Case {
        float cols, rows;  // local position in cells: x = cols * R (+ R/2 on shifted rows), y = rows * H
        bool lowerToTop;
        int x, y;
    } cases[] = {
        {2.5f, 0, true, 2, 8},     // halfway between columns 2 and 3
        {3.5f, 0, true, 4, 8},     // between 3 and 4
        {4.0f, -0.5f, true, 4, 8}, // between rows 8 and 7 (offset -0.5 rounds to 0)
        {4.0f, -2.5f, true, 4, 6}, // between rows 6 and 5 (-2.5 rounds to -2)
        {4.0f, -3.5f, true, 4, 4}, // between rows 5 and 4 (-3.5 rounds to -4)
        {5.0f, 0.7f, true, 5, 8},  // above the top row: lowered, keeps its column
        {5.0f, 1.0f, false, 5, 9}, // the search may climb above the top row
        {-3.0f, 0, true, 0, 8},    // beyond the left edge: column clamped
        {14.0f, 0, true, 11, 8},   // beyond the right edge
    };
    for (const Case& c : cases) {
        const float ly = c.rows * H;
        ASSERT_EQ(ly / H, c.rows) << "the case needs a half that floats hold exactly";
        int x = -1, y = -1;
        const float shift = (c.y % 2 != 0) ? R * 0.5f : 0.0f;
        board->CellFromLocal({c.cols * R + shift, ly, 0}, c.lowerToTop, x, y);
        EXPECT_EQ(x, c.x) << "cols " << c.cols << " rows " << c.rows;
        EXPECT_EQ(y, c.y) << "cols " << c.cols << " rows " << c.rows;
    }
}

TEST_F(SnapTest, ShotOverAFreeHalfwayPointLandsInTheEvenColumn) {
    PlayHosted(Level({{0, 8, 0, -1, -1}, {1, 8, 0, -1, -1}, {2, 8, 1, -1, -1}, {3, 8, 1, -1, -1}}));
    const float R = Bubble::BUBBLE_RADIUS;
    // Row 7 is shifted: halfway between its columns 2 and 3 is 3R from the board's origin.
    lp::Vector3 w = CellWorld(2, 7);
    w.x += R * 0.5f;
    Bubble* shot = MakeShot(2, w, Heading(90));
    host->flying.push_back(shot);
    board->AddFlyingBubble(shot, nullptr);
    EXPECT_EQ(board->BubbleAt(2, 7), shot);
    EXPECT_EQ(shot->_positionX, 2);
    EXPECT_EQ(shot->_positionY, 7);
    EXPECT_TRUE(host->flying.empty());
    EXPECT_FALSE(shot->isMoving);
    EXPECT_EQ(shot->gameObject()->tag, "bubble");
    EXPECT_EQ(shot->transform()->parent(), board->tmpTransform);
    EXPECT_FLOAT_EQ(shot->transform()->localPosition.z, -0.5f);
    EXPECT_FLOAT_EQ(shot->transform()->localScale.x, Bubble::BUBBLE_SCALE);
    // Linked both ways with its upper neighbours (2, 8) and (3, 8).
    ASSERT_EQ(shot->linkedBubbles.size(), 2u);
    EXPECT_EQ(shot->linkedBubbles[0], board->BubbleAt(2, 8));
    EXPECT_EQ(shot->linkedBubbles[1], board->BubbleAt(3, 8));
    EXPECT_EQ(board->_lastFlyingBubble, shot) << "the last flying shot ends the turn";
    EXPECT_TRUE(board->needUpdateBoard);
    EXPECT_EQ(board->_bubbleList.back(), shot);
}

TEST_F(SnapTest, SlideBackNearTheRightWallLandsBehindAndNeverBeyondColumn11) {
    // Cell (11, 8) is taken; the shot's centre sits on it (or against the
    // right wall) and it slides back along its path. Row 7 is shifted, so its
    // last column is 10. Back-steps are a tenth of the velocity: the centre
    // crosses into row 7 after 10 steps and into row 6 after 29, by then
    // between 0.13 and 0.4 world units left of where it started, which
    // rounds to column 10 in both rows.
    struct Case {
        float degrees;
        bool atWall;       // start against the right wall instead of the cell's centre
        bool row7Taken;
        int x, y;
    } cases[] = {
        {60, false, false, 10, 7},
        {60, false, true, 10, 6},
        {120, true, false, 10, 7},  // heading up-left: the back path hits the wall and mirrors
        {120, true, true, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        if (board) lp::Engine::Get().Shutdown();
        if (c.row7Taken)
            Play(Level({{0, 8, 0, -1, -1}, {10, 8, 1, -1, -1}, {11, 8, 1, -1, -1}, {10, 7, 2, -1, -1}}));
        else
            Play(Level({{0, 8, 0, -1, -1}, {10, 8, 1, -1, -1}, {11, 8, 1, -1, -1}}));
        lp::Vector3 w = CellWorld(11, 8);
        if (c.atWall) w.x = GameplayController::RightWall - Bubble::BUBBLE_RADIUS * 0.5f;
        Bubble* shot = MakeShot(3, w, Heading(c.degrees));
        ctrl->_flyingBubbles.push_back(shot);
        board->AddFlyingBubble(shot, nullptr);
        EXPECT_EQ(shot->_positionX, c.x);
        EXPECT_EQ(shot->_positionY, c.y);
        EXPECT_EQ(board->BubbleAt(c.x, c.y), shot);
        EXPECT_LE(shot->transform()->position().x, GameplayController::RightWall);
    }
}

TEST_F(SnapTest, TopRowLandingOfAShotThatTouchesNothing) {
    PlayHosted(Level({{0, 8, 0, -1, -1}, {0, 7, 1, -1, -1}}));
    // Straight up through column 6: nothing in its way, it rises above the top row.
    lp::Vector3 w = CellWorld(6, 8);
    w.y -= 4;
    Bubble* shot = Fly(MakeShot(2, w, Heading(90)));
    ASSERT_GT(RunUntilLanded(shot), 0);
    EXPECT_EQ(shot->_positionX, 6);
    EXPECT_EQ(shot->_positionY, 8);
    EXPECT_EQ(board->lastLanding.x, 6);
    EXPECT_EQ(board->lastLanding.y, 8);
    EXPECT_EQ(board->lastLanding.ID, 2);
}

TEST_F(SnapTest, FallingShotWhoseSearchClimbsAboveTheTopRowStaysInTheTopRow) {
    // Top row full except columns 3 and 9; the shot comes down (after a
    // bumper) onto column 7 and slides back upwards, out of the grid.
    Doc d = Level({});
    for (int x = 0; x < 12; ++x)
        if (x != 3 && x != 9) d.bubbles.push_back(Doc::Bubble(x, 8, x % 4));
    PlayHosted(d);
    const int rows = board->lengthY;
    Bubble* shot = MakeShot(1, CellWorld(7, 8), Heading(-80));
    host->flying.push_back(shot);
    board->AddFlyingBubble(shot, nullptr);
    EXPECT_EQ(shot->_positionX, 9) << "the nearer free cell of the top row";
    EXPECT_EQ(shot->_positionY, 8);
    EXPECT_EQ(board->BubbleAt(9, 8), shot);
    EXPECT_EQ(board->lengthY, rows);
}

TEST_F(SnapTest, CellBelowTheLastArrayRowGrowsTheGridByTwoRows) {
    PlayHosted(Level({{0, 8, 0, -1, -1}}));
    const int rows = board->lengthY;
    const int y = 8 - rows;  // the first row past the array
    Bubble* shot = MakeShot(0, CellWorld(4, y), Heading(90));
    host->flying.push_back(shot);
    board->AddFlyingBubble(shot, 4, y);
    EXPECT_EQ(board->lengthY, rows + 2);
    EXPECT_EQ(static_cast<int>(board->_bubblesArray.size()), rows + 2);
    EXPECT_EQ(board->BubbleAt(4, y), shot);
    EXPECT_EQ(board->BubbleAt(0, 8)->_positionY, 8) << "the grid keeps its cells";
}

TEST_F(SnapTest, GivenCellOutsideTheGridOrTakenSnapsFromThePositionInstead) {
    PlayHosted(Level({{0, 8, 0, -1, -1}}));
    for (auto [x, y] : {std::pair{12, 8}, std::pair{-1, 8}, std::pair{3, 9}, std::pair{0, 8}}) {
        Bubble* shot = MakeShot(1, CellWorld(5, 8), Heading(90));
        host->flying.push_back(shot);
        board->AddFlyingBubble(shot, x, y);
        EXPECT_EQ(shot->_positionX, 5) << x << "," << y;
        EXPECT_EQ(shot->_positionY, 8);
        std::erase(board->_bubbleList, shot);
        board->_bubblesArray[0][5] = nullptr;
    }
}

TEST_F(SnapTest, CannonBubbleTakesItsCellWithoutLandingOrTurn) {
    PlayHosted(Level({{0, 8, 0, -1, -1}, {5, 8, 11, -1, -1}}));
    board->needUpdateBoard = false;
    const int rows = board->lengthY;
    Bubble* b = MakeShot(1, {0, -3, 0});
    board->AddCannonBubble(b, 5, 7);
    EXPECT_EQ(board->BubbleAt(5, 7), b);
    EXPECT_EQ(b->transform()->parent(), board->tmpTransform);
    EXPECT_FLOAT_EQ(b->transform()->position().y, -3) << "the cannon moves it to the cell itself";
    EXPECT_FALSE(b->markedToKill) << "a spike beside it does nothing";
    EXPECT_EQ(std::count(host->killed.begin(), host->killed.end(), b), 0) << "a spike beside it does nothing";
    EXPECT_FALSE(board->needUpdateBoard);
    EXPECT_EQ(board->lastLanding.x, -1);
    ASSERT_EQ(b->linkedBubbles.size(), 1u);
    EXPECT_EQ(b->linkedBubbles[0]->ID, 11);

    Bubble* low = MakeShot(2, {0, -3, 0});
    board->AddCannonBubble(low, 0, 8 - rows);
    EXPECT_EQ(board->lengthY, rows + 2);
    EXPECT_EQ(board->BubbleAt(0, 8 - rows), low);

    const size_t before = board->_bubbleList.size();
    board->AddCannonBubble(MakeShot(2, {0, 0, 0}), 12, 8);
    board->AddCannonBubble(MakeShot(2, {0, 0, 0}), 5, 7);
    EXPECT_EQ(board->_bubbleList.size(), before) << "outside the grid or taken: refused";
}

TEST_F(SnapTest, LastLandingAppearsInTheStateDump) {
    PlayHosted(Level({{0, 8, 0, -1, -1}}));
    EXPECT_EQ(lp::StateDump::Build().find("\"lastLanding\""), std::string::npos);
    Bubble* shot = MakeShot(69, CellWorld(1, 8), Heading(90));
    host->flying.push_back(shot);
    board->AddFlyingBubble(shot, nullptr);
    EXPECT_NE(lp::StateDump::Build().find("\"lastLanding\":{\"x\":1,\"y\":8,\"ID\":69}"), std::string::npos)
        << lp::StateDump::Build();
}
