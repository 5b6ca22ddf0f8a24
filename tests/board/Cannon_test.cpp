// Cannons: the firing period, the cell a shot goes to, the shot itself and
// a cannon with nothing to fire.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "board/CannonBubbleManager.h"
#include "platform/Log.h"

namespace {

using CellXY = std::pair<int, int>;

// Every cell of a field whose top row is 5, in the grid's ten array rows,
// except the given ones and the cells no bubble may take.
std::vector<CellXY> AllCellsBut(const std::set<CellXY>& free) {
    std::vector<CellXY> cells;
    // Rows alternate between 12 and 11 cells counted from the top: at y = 4, 5 - 4 is odd, so x =
    // 11 is left out. The ten rows hold 5 * 12 + 5 * 11 = 115 cells before the free ones go.
    for (int y = 5; y >= -4; --y)
        for (int x = 0; x < 12; ++x)
            if (!((5 - y) % 2 == 1 && x == 11) && !free.count({x, y})) cells.emplace_back(x, y);
    return cells;
}

}  // namespace

// Plays a level with a single cannon and hands back the component that fires it. The tests call
// that component directly, and those with several cases in one body tear down and set up the
// fixture between them.
class CannonTest : public MatchTest {
protected:
    /// A field of blue bubbles in the given cells with a cannon (kind 78) at
    /// (cx, cy), whose entry fires every freq shots in the colours `colours`
    /// ("blue,red,yellow,green,purple,pink" chances of entry 0).
    CannonBubbleManager* PlayWithCannon(const std::vector<CellXY>& cells, CellXY cannon, int freq,
                                        const std::string& colours = "1,1,0,0,0,0") {
        leveldocs::Doc doc = Level({});
        // The cannon's own cell is skipped, because AllCellsBut may list it and it would then hold
        // two bubbles.
        for (const auto& [x, y] : cells)
            if (CellXY{x, y} != cannon) doc.bubbles.push_back(leveldocs::Doc::Bubble(x, y, 0));
        doc.bubbles.push_back(leveldocs::Doc::Bubble(cannon.first, cannon.second, 78));
        const char* keys[] = {"@cannonBlueChance",  "@cannonRedChance",    "@cannonYellowChance",
                              "@cannonGreenChance", "@cannonPurpleChance", "@cannonPinkChance"};
        // Keys and colours share one order. Index 2 * i steps over the commas, so "0,1,0,0,0,0"
        // gives '1' at i = 1 for red; a chance can therefore have one digit only.
        for (int i = 0; i < 6; ++i)
            doc.Set(keys[i], leveldocs::Str(std::string(1, colours[static_cast<size_t>(2 * i)]) + ",0,0,0,0,0"));
        doc.Set("@cannonFreq", leveldocs::Str(std::to_string(freq) + ",3,3,3,3,3"));
        Play(doc);
        // Null stands for a missing board as well as for a missing cannon, so callers assert the
        // result first.
        if (!board) return nullptr;
        Bubble* b = board->BubbleAt(cannon.first, cannon.second);
        return b && b->ShowingPart ? b->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
    }
};

TEST_F(CannonTest, FiresAfterEveryFreqthShot) {
    const struct {
        // A period of 0 acts like 1: the cannon fires at every shot.
        int freq;
        std::vector<int> firingShots;
    } cases[] = {{3, {3, 6, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        CannonBubbleManager* cannon = PlayWithCannon({{0, 5}, {11, 5}}, {5, 5}, c.freq);
        ASSERT_NE(cannon, nullptr);
        std::vector<int> fired;
        for (int shot = 1; shot <= 9; ++shot) {
            const size_t before = board->_bubbleList.size();
            cannon->Randomchance();
            if (board->_bubbleList.size() > before) fired.push_back(shot);
        }
        EXPECT_EQ(fired, c.firingShots);
        // Nine is a multiple of both 3 and 1, so the ninth shot fires and must have put the count
        // back to 0.
        EXPECT_EQ(cannon->count, 0);
        // Gives the next case a clean scene; the cannon and board of this one may not be used
        // afterwards. The SetUp after the last case is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CannonTest, TargetIsTheFirstFreeCellOfTheWalkFromTheCannon) {
    // The cannon at (5, 3); its neighbours in walk order are (4, 3), (5, 4),
    // (6, 4), (6, 3), (6, 2), (5, 2).
    const struct {
        const char* name;
        std::set<CellXY> free;
        // In the tie, (3, 3) and (7, 3) both lie two cells away, and the left one wins since (4,
        // 3) comes before (6, 3) in the walk.
        CellXY target;
    } cases[] = {
        {"left neighbour free", {{4, 3}, {6, 3}}, {4, 3}},
        {"lower left only", {{5, 2}}, {5, 2}},
        {"ring taken: tie goes to the earlier neighbour's side", {{3, 3}, {7, 3}}, {3, 3}},
        {"ring taken: the right neighbour's cell before the lower ones'", {{7, 3}, {5, 1}}, {7, 3}},
        {"only the far corner", {{10, -4}}, {10, -4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CannonBubbleManager* cannon = PlayWithCannon(AllCellsBut(c.free), {5, 3}, 1);
        ASSERT_NE(cannon, nullptr);
        int x = -1, y = -1;
        ASSERT_TRUE(cannon->FindTargetCell(x, y));
        EXPECT_EQ(CellXY(x, y), c.target);
        TearDown();
        SetUp();
    }
}

TEST_F(CannonTest, FullGridEndsTheSearchWithoutFiring) {
    lp::LogCapture log;
    CannonBubbleManager* cannon = PlayWithCannon(AllCellsBut({}), {5, 3}, 1);
    ASSERT_NE(cannon, nullptr);
    int x = -1, y = -1;
    EXPECT_FALSE(cannon->FindTargetCell(x, y));
    const size_t before = board->_bubbleList.size();
    // With period 1 this call is due to fire, so an unchanged list means the cannon gave up for
    // lack of a cell.
    cannon->Randomchance();
    EXPECT_EQ(board->_bubbleList.size(), before);
    EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

TEST_F(CannonTest, ShotTakesItsCellAtOnceAndFliesThereWhileTheCannonTurnsAndFires) {
    // The cannon at (5, 5) in the top row; (4, 4) hangs below the left neighbour.
    const struct {
        const char* name;
        std::vector<CellXY> field;
        CellXY target;
    } cases[] = {
        {"left neighbour free", {{0, 5}, {11, 5}, {4, 4}}, {4, 5}},
        {"left and right taken: lower right", {{0, 5}, {11, 5}, {4, 5}, {6, 5}}, {6, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CannonBubbleManager* cannon = PlayWithCannon(c.field, {5, 5}, 1, "0,1,0,0,0,0");
        ASSERT_NE(cannon, nullptr);
        Bubble* cannonBubble = board->BubbleAt(5, 5);
        EXPECT_FLOAT_EQ(cannonBubble->transform()->localEulerZ, 180);
        // Drops the sounds of loading, so the explosion heard later belongs to the shot.
        sounds.clear();
        cannon->Randomchance();

        // The red shot is in its cell from the start, linked, without a turn.
        Bubble* shot = board->BubbleAt(c.target.first, c.target.second);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->ID, 1);
        EXPECT_EQ(board->_bubbleList.back(), shot);
        // The shot neither takes the flying bubble's slot nor asks for a board update, so it
        // starts no turn.
        EXPECT_EQ(board->_lastFlyingBubble, nullptr);
        EXPECT_FALSE(board->needUpdateBoard);
        const std::vector<Bubble*>& links = shot->linkedBubbles;
        EXPECT_NE(std::find(links.begin(), links.end(), cannonBubble), links.end());

        // It leaves from the cannon, which now faces the cell.
        const lp::Vector3 cell = board->IndexToPosition(c.target.first, c.target.second);
        const lp::Vector3 from = cannonBubble->transform()->localPosition;
        const float x0 = shot->transform()->localPosition.x;
        EXPECT_LT(std::abs(x0 - from.x), std::abs(cell.x - from.x) / 4 + 1e-4f) << "its flight starts at the cannon";
        // In degrees. For the left neighbour the height is equal and x smaller, giving 180, the
        // angle the cannon starts with; only the lower right case, with an angle below 0, proves
        // that it turns.
        const float facing = std::atan2(cell.y - from.y, cell.x - from.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(cannonBubble->transform()->localEulerZ, facing, 1e-2);
        EXPECT_EQ(cannon->anim ? cannon->anim->GetCurrentState() : "", "CannonShot");
        const lp::GameObject* flash = lp::GameObject::Find("CannonFlash");
        ASSERT_NE(flash, nullptr);
        EXPECT_NEAR(flash->transform()->localEulerZ, facing, 1e-2) << "the flash leaves along the aim";
        EXPECT_TRUE(Played("Explosion"));

        // At 1/60 s a frame, 13 frames last about 0.217 s, just past the 0.2 s of the flight.
        Frame(13);
        EXPECT_NEAR(shot->transform()->localPosition.x, cell.x, 1e-4) << "it arrives within 0.2 s";
        EXPECT_NEAR(shot->transform()->localPosition.y, cell.y, 1e-4);
        TearDown();
        SetUp();
    }
}

TEST_F(CannonTest, CannonWithoutColoursStaysSilentAndSaysSoOnce) {
    lp::LogCapture log;
    CannonBubbleManager* cannon = PlayWithCannon({{0, 5}, {11, 5}}, {5, 5}, 1, "0,0,0,0,0,0");
    ASSERT_NE(cannon, nullptr);
    ASSERT_TRUE(cannon->randomrange.empty());
    const size_t before = board->_bubbleList.size();
    // Each of the three calls is due to fire, yet the message may appear once only.
    for (int i = 0; i < 3; ++i) cannon->Randomchance();
    EXPECT_EQ(board->_bubbleList.size(), before);
    EXPECT_EQ(log.Count("cannon at cell (5, 5)"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("level 12")) << log.Text();
}
