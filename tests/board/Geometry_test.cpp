// The puzzle board's grid: array size and rows, cell positions, neighbours,
// links, IsValidPosition, and the walls and bubble size taken from the view.
// The board is hosted by the fake, except where play's start of a level sets
// the walls and the bubble size from the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "BoardFixture.h"
#include "platform/Log.h"

namespace {

// Half the view's width at 540 x 960 with an orthographic size of 5.
constexpr float kHalfWidth = 540.0f / 960.0f * 5.0f;

std::set<std::pair<int, int>> Cells(const std::vector<Bubble*>& list) {
    std::set<std::pair<int, int>> out;
    for (Bubble* b : list) out.insert({b->_positionX, b->_positionY});
    return out;
}

}  // namespace

TEST_F(BoardTest, WallsAndBubbleSizeComeFromTheView) {
    const struct {
        int w, h;
    } screens[] = {{540, 960}, {600, 800}, {720, 1600}};
    for (const auto& s : screens) {
        lp::Screen::SetSize(s.w, s.h);
        Start(Level({{0, 0, 0, -1, -1}}));
        const float a = static_cast<float>(s.w) / static_cast<float>(s.h) * 5.0f;
        EXPECT_NEAR(GameplayController::LeftWall, 0.05f - a, 1e-5f) << s.w << "x" << s.h;
        EXPECT_NEAR(GameplayController::RightWall, a - 0.05f, 1e-5f);
        EXPECT_NEAR(Bubble::BUBBLE_RADIUS, 2 * a / 12, 1e-5f);
        EXPECT_NEAR(Bubble::BUBBLE_SCALE, 2 * a / 12 / 0.6f, 1e-5f);
        EXPECT_NEAR(Bubble::BUBBLE_COLLIDE_RADIUS, 2 * a / 12 - 0.14f, 1e-5f);
        ASSERT_NE(board, nullptr);
        // Column 0 of an unshifted row touches the left edge of the view.
        EXPECT_NEAR(board->transform()->position().x - Bubble::BUBBLE_RADIUS / 2, -a, 1e-5f);
        lp::Engine::Get().Shutdown();
    }
}

TEST_F(HostedBoardTest, TopRowEightGivesThirteenArrayRows) {
    ASSERT_NE(Open(Level({{0, 8, 0, -1, -1}, {3, 0, 1, -1, -1}, {5, -4, 2, -1, -1}})), nullptr);
    ASSERT_TRUE(board->isDoneLoading());
    EXPECT_EQ(board->lengthY, 13);
    EXPECT_EQ(board->_bubblesArray.size(), 13u);
    EXPECT_EQ(board->_bubblesArray[0][0], board->_bubbleList[0]) << "the top row is array row 0";
    EXPECT_EQ(board->_bubblesArray[8][3], board->_bubbleList[1]) << "row 0 is array row 8";
    EXPECT_EQ(board->_bubblesArray[12][5], board->_bubbleList[2]) << "four rows below row 0 fit";
    EXPECT_EQ(board->BubbleAt(3, 0), board->_bubbleList[1]);
    EXPECT_EQ(board->BubbleAt(3, 1), nullptr);
}

TEST_F(HostedBoardTest, CellsSitOnTheirRowsAndHalfShiftedOddRows) {
    ASSERT_NE(Open(Level({{0, 3, 0, -1, -1}, {0, 2, 1, -1, -1}, {10, 2, 5, -1, -1}, {11, 1, 3, -1, -1}})), nullptr);
    const float R = Bubble::BUBBLE_RADIUS, H = R - 0.06f;
    EXPECT_NEAR(board->RowHeight(), H, 1e-6f);
    const lp::Vector3 origin = board->transform()->position();
    for (Bubble* b : board->_bubbleList) {
        const int x = b->_positionX, y = b->_positionY;
        const float shift = (y % 2 != 0) ? R / 2 : 0;  // puzzle levels shift their odd rows
        const lp::Vector3 local = b->transform()->localPosition;
        EXPECT_NEAR(local.x, R * x + shift, 1e-5f) << x << "," << y;
        EXPECT_NEAR(local.y, H * (y - 3), 1e-5f) << x << "," << y;
        EXPECT_FLOAT_EQ(local.z, -0.5f);
        EXPECT_NEAR(b->transform()->position().x, origin.x + R * x + shift, 1e-5f);
        const lp::Vector3 ip = board->IndexToPosition(x, y);
        EXPECT_NEAR(ip.x, local.x, 1e-6f);
        EXPECT_NEAR(ip.y, local.y, 1e-6f);
        EXPECT_FLOAT_EQ(ip.z, -1.0f);
        // The elemental bubbles keep scale 1; every other kind is scaled to the cell.
        const float scale = (b->ID >= 5 && b->ID <= 8) ? 1.0f : Bubble::BUBBLE_SCALE;
        EXPECT_FLOAT_EQ(b->transform()->localScale.x, scale) << "kind " << b->ID;
        EXPECT_FLOAT_EQ(b->transform()->localScale.z, 1.0f);
    }
}

TEST_F(HostedBoardTest, NeighbourCellsFollowTheRowParity) {
    // Top row 8, so lengthY = 13 and the bottom array row is grid row -4.
    struct Case {
        bool startLeft;
        int x, y, k;
        bool exists;
        int nx, ny;
    };
    const Case cases[] = {
        // Odd rows of a puzzle level look up and down into columns x and x + 1.
        {true, 3, 5, 1, true, 3, 6},   {true, 3, 5, 2, true, 4, 6},   {true, 3, 5, 4, true, 4, 4},
        {true, 3, 5, 5, true, 3, 4},
        // Even rows into x - 1 and x.
        {true, 3, 4, 1, true, 2, 5},   {true, 3, 4, 2, true, 3, 5},   {true, 3, 4, 4, true, 3, 3},
        {true, 3, 4, 5, true, 2, 3},
        {true, 3, 4, 0, true, 2, 4},   {true, 3, 4, 3, true, 4, 4},
        // Column 0 of an even row: no left, upper left or lower left.
        {true, 0, 4, 0, false, 0, 0},  {true, 0, 4, 1, false, 0, 0},  {true, 0, 4, 5, false, 0, 0},
        {true, 0, 4, 2, true, 0, 5},   {true, 0, 4, 4, true, 0, 3},
        // Column 11 of an even row: no right, but upper and lower right in column 11.
        {true, 11, 4, 3, false, 0, 0}, {true, 11, 4, 2, true, 11, 5}, {true, 11, 4, 4, true, 11, 3},
        // Column 11 of an odd row reaches past the grid above and below.
        {true, 11, 5, 2, false, 0, 0}, {true, 11, 5, 4, false, 0, 0}, {true, 11, 5, 1, true, 11, 6},
        // Column 0 of an odd row keeps its upper and lower left in column 0.
        {true, 0, 5, 1, true, 0, 6},   {true, 0, 5, 5, true, 0, 4},   {true, 0, 5, 0, false, 0, 0},
        // Nothing above the top row, nothing below the last array row.
        {true, 4, 8, 1, false, 0, 0},  {true, 4, 8, 2, false, 0, 0},  {true, 4, -4, 4, false, 0, 0},
        {true, 4, -4, 5, false, 0, 0}, {true, 4, -3, 5, true, 4, -4},
        // Negative odd rows are odd rows too.
        {true, 4, -1, 1, true, 4, 0},  {true, 4, -1, 2, true, 5, 0},
        // A level that starts on the right mirrors the rule.
        {false, 3, 5, 1, true, 2, 6},  {false, 3, 5, 2, true, 3, 6},  {false, 3, 4, 1, true, 3, 5},
        {false, 3, 4, 2, true, 4, 5},  {false, 0, 5, 1, false, 0, 0}, {false, 11, 4, 2, false, 0, 0},
    };
    for (bool startLeft : {true, false}) {
        Cache(Level({{0, 8, 0, -1, -1}})).isStartWithLeft = startLeft;
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(board->lengthY, 13);
        for (const Case& c : cases) {
            if (c.startLeft != startLeft) continue;
            int nx = -99, ny = -99;
            const bool exists = board->NeighbourCell(c.x, c.y, c.k, nx, ny);
            EXPECT_EQ(exists, c.exists) << "(" << c.x << "," << c.y << ") neighbour " << c.k << " startLeft " << startLeft;
            if (c.exists && exists) {
                EXPECT_EQ(nx, c.nx) << "(" << c.x << "," << c.y << ") neighbour " << c.k;
                EXPECT_EQ(ny, c.ny) << "(" << c.x << "," << c.y << ") neighbour " << c.k;
            }
        }
        lp::Engine::Get().Shutdown();
    }
}

TEST_F(HostedBoardTest, LinksJoinNeighboursBothWaysOnce) {
    // A blue at (3, 5) with bubbles in all six neighbour cells, and one far away.
    ASSERT_NE(Open(Level({{3, 6, 1, -1, -1}, {4, 6, 1, -1, -1}, {2, 5, 1, -1, -1}, {3, 5, 0, -1, -1},
                           {4, 5, 1, -1, -1}, {3, 4, 1, -1, -1}, {4, 4, 1, -1, -1}, {9, 6, 2, -1, -1}})),
              nullptr);
    Bubble* centre = board->BubbleAt(3, 5);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(Cells(centre->linkedBubbles),
              (std::set<std::pair<int, int>>{{3, 6}, {4, 6}, {2, 5}, {4, 5}, {3, 4}, {4, 4}}));
    EXPECT_EQ(centre->linkedBubbles.size(), 6u);
    for (Bubble* b : board->_bubbleList) {
        for (Bubble* n : b->linkedBubbles) {
            EXPECT_EQ(std::count(n->linkedBubbles.begin(), n->linkedBubbles.end(), b), 1)
                << "(" << b->_positionX << "," << b->_positionY << ") <-> (" << n->_positionX << ","
                << n->_positionY << ")";
        }
    }
    EXPECT_TRUE(board->BubbleAt(9, 6)->linkedBubbles.empty());
    EXPECT_EQ(Cells(board->BubbleAt(3, 6)->linkedBubbles), (std::set<std::pair<int, int>>{{4, 6}, {2, 5}, {3, 5}}));
}

TEST_F(HostedBoardTest, IsValidPositionTable) {
    // Top row 8 (even): the odd array rows are the shifted rows.
    ASSERT_NE(Open(Level({{0, 8, 0, -1, -1}, {5, 3, 1, -1, -1}})), nullptr);
    const struct {
        int x, y;
        bool valid;
    } cases[] = {
        {12, 4, false}, {-1, 4, false}, {0, 9, false},   // off the grid, above the top row
        {0, 8, false},  {5, 3, false},                   // taken
        {1, 8, true},   {11, 8, true},  {11, 6, true},   // empty cells of unshifted rows
        {11, 7, false}, {11, 5, false}, {10, 7, true},   // column 11 of the shifted rows
        {0, -4, true},  {11, -4, true}, {0, -5, false},  // the last array row, then beyond it
    };
    for (const auto& c : cases)
        EXPECT_EQ(board->IsValidPosition(c.x, c.y), c.valid) << "(" << c.x << "," << c.y << ")";
}

TEST_F(HostedBoardTest, IsValidPositionFollowsArrayRowsNotGridRows) {
    // Top row 7 (odd): array row 1 is grid row 6, an unshifted row whose
    // column 11 the cannon rule still refuses.
    ASSERT_NE(Open(Level({{0, 7, 0, -1, -1}})), nullptr);
    EXPECT_FALSE(board->IsValidPosition(11, 6));
    EXPECT_TRUE(board->IsValidPosition(11, 7));
    EXPECT_TRUE(board->IsValidPosition(11, 5));
}

TEST_F(HostedBoardTest, BoardStartsAtItsRestHeightWithTheCameraRaised) {
    const struct {
        int top;
    } cases[] = {{2}, {6}, {8}, {14}};
    for (const auto& c : cases) {
        Open(Level({{0, c.top, 0, -1, -1}, {1, 0, 1, -1, -1}}));
        ASSERT_NE(board, nullptr);
        const float H = board->RowHeight();
        const float expected = std::max(H * static_cast<float>(c.top + 1), host->field.TopLimit);
        EXPECT_NEAR(board->TopDest, expected, 1e-5f) << "top row " << c.top;
        EXPECT_NEAR(board->transform()->position().y, expected, 1e-5f);
        EXPECT_NEAR(lp::Camera::main()->transform()->position().y, expected + host->field.TopLimit + 1.5f,
                    1e-4f);
        lp::Engine::Get().Shutdown();
    }
}

TEST_F(HostedBoardTest, LowestBubbleIsTheFirstOfTheLastOccupiedArrayRow) {
    ASSERT_NE(Open(Level({{4, 5, 0, -1, -1}, {7, 2, 1, -1, -1}, {2, 2, 2, -1, -1}, {6, 3, 3, -1, -1}})), nullptr);
    EXPECT_EQ(board->lowestBubbleY, 2);
    EXPECT_FLOAT_EQ(board->lowestBubblePos, board->BubbleAt(2, 2)->transform()->position().y);
    EXPECT_FLOAT_EQ(host->lowestY, board->lowestBubblePos);
    EXPECT_EQ(host->lowestRow, 2);
}

TEST_F(HostedBoardTest, LevelOutsideTheCacheLeavesTheBoardUnloaded) {
    lp::LogCapture log;
    GlobalData::Level = 299;  // nothing cached
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(board->isDoneLoading());
    EXPECT_EQ(board->GetMapData(), nullptr);
    EXPECT_TRUE(board->_bubbleList.empty());
    EXPECT_TRUE(log.Contains("level 299 is not in the level cache")) << log.Text();
}
