// Every level document shipped in assets/ loads and is playable content: a kit
// to rescue, shots to do it with, bubbles only on cells the board has, all of
// them hanging from the top row, and every kind the catalogue knows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/MapData.h"
#include "platform/Resources.h"

namespace {

// Kinds 0 to 3, 69 and 70 count as plain colours. The tests below use this to decide which bubbles
// may carry a kit and which colours a level's first shots may have.
bool IsColour(int k) { return (k >= 0 && k <= 3) || k == 69 || k == 70; }

// The position in codes is also the index into MapData::randomlist, so the order matters: kind 50
// gives 2 and is checked against randomlist[2]. Kinds outside the table give -1.
int RandomClassIndex(int k) {
    static const int codes[] = {27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
    for (int i = 0; i < 13; ++i)
        if (codes[i] == k) return i;
    return -1;
}

// Written out by hand, so a new kind must be added here before a shipped level may use it. The
// gaps are deliberate refusals: 14, 51 and 62, for example, return false.
bool InCatalogue(int k) {
    if (IsColour(k) || k == 4 || RandomClassIndex(k) >= 0) return true;
    if ((k >= 5 && k <= 13) || k == 15 || k == 26) return true;
    if ((k >= 16 && k <= 23) || k == 29 || k == 30 || (k >= 33 && k <= 49)) return true;
    return (k >= 63 && k <= 68) || k == 72 || k == 73 || k == 76 || k == 77 || (k >= 78 && k <= 83);
}

// Empty pieces are kept, so a piece's index stays its place in the text: "a::b" split on ':' gives
// "a", "" and "b".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0, at;
    while ((at = s.find(sep, start)) != std::string::npos) {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator, or the whole string if there is none, so the result holds
    // at least one piece even for empty input.
    out.push_back(s.substr(start));
    return out;
}

// Sections are parted by ':', entries by ',' and fields by '|'. One entry whose third field is not
// the text "0" is enough: "a|b|0,c|d|5" passes through its second entry.
bool GiftSectionUsable(const std::string& table, int section) {
    const std::vector<std::string> sections = Split(table, ':');
    if (section >= static_cast<int>(sections.size())) return false;
    for (const std::string& entry : Split(sections[section], ',')) {
        const std::vector<std::string> fields = Split(entry, '|');
        if (fields.size() >= 3 && fields[2] != "0") return true;
    }
    return false;
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is shared by the whole process, so it is remembered here and put back
        // in TearDown for the tests that follow.
        previous_ = lp::Resources::Root();
        lp::Resources::SetRoot(LP_SOURCE_ASSETS);
    }
    void TearDown() override { lp::Resources::SetRoot(previous_); }
    std::string previous_;
};

}  // namespace

TEST_F(ShippedLevels, EveryDocumentLoadsAndIsPlayable) {
    for (int level = 1; level <= 300; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        MapData map;
        // An assertion, because everything below reads what LoadData filled in. It ends the whole
        // test, while the EXPECT checks let the remaining levels run.
        ASSERT_NO_THROW(map.LoadData(level));
        EXPECT_GE(map.target, 1);
        EXPECT_GE(map.moves, 1);
        EXPECT_LE(map.targets[0], map.targets[1]);
        EXPECT_LE(map.targets[1], map.targets[2]);
        ASSERT_FALSE(map.bubbleData.empty());

        std::map<std::pair<int, int>, int> cells;
        std::set<int> colours;
        for (const auto& [x, y, kind, sub, value] : map.bubbleData) {
            // Odd rows are shifted half a cell and hold columns 0 to 10 only.
            EXPECT_TRUE(x >= 0 && x <= (y % 2 ? 10 : 11) && y >= 0) << "cell " << x << "," << y;
            // emplace leaves the first bubble in place and reports false when the cell is already
            // in the map.
            EXPECT_TRUE(cells.emplace(std::make_pair(x, y), kind).second) << "two bubbles in " << x << "," << y;
            EXPECT_TRUE(InCatalogue(kind)) << "kind " << kind;
            if (sub == 51) {
                EXPECT_TRUE(IsColour(kind)) << "kit on kind " << kind << " at " << x << "," << y;
            }
            if (IsColour(kind)) colours.insert(kind);
            const int cls = RandomClassIndex(kind);
            if (cls >= 0) {
                // Must stop the test, since the next line indexes randomlist with cls.
                ASSERT_LT(cls, static_cast<int>(map.randomlist.size()));
                EXPECT_FALSE(map.randomlist[cls].empty()) << "random class " << kind << " has no colour";
            }
            if (kind >= 78 && kind <= 83) {
                EXPECT_GT(map.canon[kind - 78].size(), 2u) << "cannon " << kind << " has no colour";
            }
            // Kinds 65 to 68 map to gift sections 0 to 3.
            if (kind >= 65 && kind <= 68) {
                EXPECT_TRUE(GiftSectionUsable(map.gift, kind - 65)) << "gift " << kind;
            }
        }
        // The cannons' free-cell test skips column 11 on odd array rows; with
        // an even top row those are exactly the shifted rows.
        EXPECT_EQ(map.mapSizeY % 2, 0);
        // Only colours lying openly on the field count; one that could come only from a
        // random-class bubble does not. A value that is no colour, such as -1, fails too.
        EXPECT_TRUE(colours.count(map.forcedFirstBubble)) << "first shot colour " << map.forcedFirstBubble;
        EXPECT_TRUE(colours.count(map.forcedSecondBubble)) << "second shot colour " << map.forcedSecondBubble;

        // Everything hangs from the top row, or it would fall at the first turn.
        std::set<std::pair<int, int>> held;
        std::vector<std::pair<int, int>> todo;
        for (const auto& [cell, kind] : cells)
            if (cell.second == map.mapSizeY) {
                held.insert(cell);
                todo.push_back(cell);
            }
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            // Shifted rows lean right. Cell (4, 8) touches columns 3 and 4 in the rows above and
            // below, while (4, 7) touches columns 4 and 5.
            const int p = y & 1;
            const std::pair<int, int> around[6] = {{x - 1, y}, {x - (p ^ 1), y + 1}, {x + p, y + 1},
                                                   {x + 1, y}, {x + p, y - 1},       {x - (p ^ 1), y - 1}};
            // A cell is queued only when it is newly inserted in held, so each is visited once and
            // the loop ends.
            for (const auto& n : around)
                if (cells.count(n) && held.insert(n).second) todo.push_back(n);
        }
        // held takes only cells found in the map, so equal sizes mean that every bubble was
        // reached.
        EXPECT_EQ(held.size(), cells.size()) << "bubbles not hanging from the top row";
    }
}

// Only the occupied cells are compared: two levels with the same shape in different colours count
// as a repeat.
TEST_F(ShippedLevels, LayoutsAllDiffer) {
    std::set<std::set<std::pair<int, int>>> layouts;
    for (int level = 1; level <= 300; ++level) {
        MapData map;
        ASSERT_NO_THROW(map.LoadData(level)) << level;
        std::set<std::pair<int, int>> cells;
        for (const auto& b : map.bubbleData) cells.emplace(b[0], b[1]);
        EXPECT_TRUE(layouts.insert(cells).second) << "level " << level << " repeats an earlier layout";
    }
}

namespace {

struct KindGroup {
    const char* name;
    std::set<int> kinds;  // bubble kinds
    int subType;          // or a sub-type carried by a colour bubble, -1 for none
};

// The subType >= 0 test keeps a group without a sub-type from matching bubbles whose own sub-type
// is -1.
bool Shows(const MapData& map, const KindGroup& g) {
    for (const auto& [x, y, kind, sub, value] : map.bubbleData)
        if (g.kinds.count(kind) || (g.subType >= 0 && sub == g.subType)) return true;
    return false;
}

// Uses the same match as Shows, and a bubble that fits by both kind and sub-type still adds one.
int Count(const MapData& map, const KindGroup& g) {
    int n = 0;
    for (const auto& [x, y, kind, sub, value] : map.bubbleData)
        n += g.kinds.count(kind) || (g.subType >= 0 && sub == g.subType) ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(ShippedLevels, KindsArriveInTeachingOrderEachOnAGentleFirstLevel) {
    // In the order the tutorials teach them, one world apart.
    const KindGroup groups[] = {
        {"metal", {10}, -1},
        {"frozen", {12}, -1},
        {"spike", {11}, -1},
        {"bumper", {22, 23, 29, 30, 33, 34, 41, 42, 43}, -1},
        {"morph", {26}, -1},
        {"lock", {19, 20, 21, 44, 45, 46, 47, 48, 49}, -1},
        {"badboon", {}, 14},
        {"plus", {}, 15},
        {"death", {13}, -1},
        {"cloud", {63}, -1},
        {"lantern drain", {64}, -1},
        {"gift", {65, 66, 67, 68}, -1},
        {"smoke", {72, 73, 76, 77}, -1},
        {"cannon", {78, 79, 80, 81, 82, 83}, -1},
        {"new colours", {69, 70}, -1},
    };
    // One slot more than there are levels, so the index is the level number; slot 0 stays
    // unloaded.
    std::vector<MapData> maps(301);
    for (int level = 1; level <= 300; ++level) ASSERT_NO_THROW(maps[static_cast<size_t>(level)].LoadData(level)) << level;
    int previous = 0;
    for (const KindGroup& g : groups) {
        int first = 0;
        for (int level = 1; level <= 300 && !first; ++level)
            if (Shows(maps[static_cast<size_t>(level)], g)) first = level;
        // Zero means the search found nothing, and going on would take the unloaded slot 0 for the
        // introduction.
        ASSERT_GT(first, 0) << g.name << " is on no level";
        // Strictly greater, so two groups cannot debut on the same level, and the order of the
        // groups array is itself what is checked.
        EXPECT_GT(first, previous) << g.name << " arrives before the kind taught ahead of it";
        previous = first;
        SCOPED_TRACE(std::string(g.name) + " first on level " + std::to_string(first));
        const MapData& intro = maps[static_cast<size_t>(first)];
        // A first showing is a lesson: a handful of the new kind, with nothing else that is new-ish around it.
        if (g.subType >= 0 || !g.kinds.count(69)) EXPECT_LE(Count(intro, g), 4);
        // The group itself is skipped by address. The new colours are skipped by name, so they may
        // appear on another kind's first level.
        for (const KindGroup& other : groups)
            if (&other != &g && std::string(other.name) != "new colours") {
                EXPECT_FALSE(Shows(intro, other)) << other.name << " shares the first level";
            }
        int kits = 0;
        // Element 3 of a bubble is its sub-type, and 51 marks a kit.
        for (const auto& b : intro.bubbleData) kits += b[3] == 51 ? 1 : 0;
        EXPECT_LE(kits, 2);
        // The level after it keeps showing the kind.
        EXPECT_TRUE(Shows(maps[static_cast<size_t>(first + 1)], g)) << "level " << first + 1;
    }
}
