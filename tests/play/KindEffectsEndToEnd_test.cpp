// Special bubbles through the game binary: one shot straight up into a
// level's top row pops a lock, opens a gift, or sets a cannon off, and the
// state dump shows the field that follows.

#include <map>
#include <tuple>
#include <utility>

#include "EndToEndFixture.h"

namespace {

using CellXY = std::pair<int, int>;
struct Seen {
    int ID, subID;
    bool operator==(const Seen&) const = default;
};

class SpecialRuns : public endtoend::EndToEnd {
protected:
    /// Level 1 with a blue kit at (0, 8) and the given top-row entries; every
    /// shot is blue. The shot straight up lands under columns 5 and 6.
    void WriteField(std::initializer_list<std::array<int, 5>> entries, const std::string& gift = "") {
        leveldocs::Doc d = endtoend::OneColour(entries, 10);
        d.bubbles.push_back(leveldocs::Doc::Bubble(0, 8, 0, 51));
        d.Set("@giftBubbleDatabase", leveldocs::Str(gift));
        WriteLevels(d);
    }
    void WriteField(const leveldocs::Doc& d) { WriteLevels(d); }

    static std::map<CellXY, Seen> Field(const lp::JsonValue& dump) {
        std::map<CellXY, Seen> cells;
        for (const lp::JsonValue& b : dump["board"]["bubbles"].Items())
            cells[{static_cast<int>(b["x"].AsNumber()), static_cast<int>(b["y"].AsNumber())}] = {
                static_cast<int>(b["ID"].AsNumber()), static_cast<int>(b["subID"].AsNumber())};
        return cells;
    }
};

TEST_F(SpecialRuns, PoppedLockLeavesItsChainPiecesAsBubblesOfTheirInnerColour) {
    // Chains (red, green) hold on to the lock (inner blue) at (4, 8); the
    // shot joins the blues at (5, 8) and (6, 8), and the lock with them.
    WriteField(
        {{{2, 8, 16, -1, 1}}, {{3, 8, 16, -1, 3}}, {{4, 8, 19, -1, 0}}, {{5, 8, 0, -1, -1}}, {{6, 8, 0, -1, -1}}});
    const lp::JsonValue dump = Run("400 shoot 90\n", 560);
    const std::map<CellXY, Seen> cells = Field(dump);
    EXPECT_EQ(cells.count({4, 8}), 0u) << "the lock popped";
    ASSERT_EQ(cells.count({2, 8}), 1u);
    ASSERT_EQ(cells.count({3, 8}), 1u);
    EXPECT_EQ(cells.at({2, 8}).ID, 1);
    EXPECT_EQ(cells.at({3, 8}).ID, 3);
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;
}

TEST_F(SpecialRuns, PopNextToAGiftTurnsItIntoItsTablesKind) {
    const struct {
        const char* table;
        Seen opened;
    } cases[] = {{"12|-1|1", {12, 0}}, {"51|2|1", {2, 51}}, {"5|-1|1", {5, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        WriteField({{{4, 8, 65, -1, -1}}, {{5, 8, 0, -1, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, c.table);
        const std::map<CellXY, Seen> cells = Field(Run("400 shoot 90\n", 560));
        ASSERT_EQ(cells.count({4, 8}), 1u);
        EXPECT_EQ(cells.at({4, 8}), c.opened);
    }
}

TEST_F(SpecialRuns, CannonOfPeriodOneAddsOneBubbleAfterAShotThatMatchesNothing) {
    // A lone cannon firing red at (11, 8); the shot reaches the empty top row
    // and matches nothing.
    leveldocs::Doc d = endtoend::OneColour({{{11, 8, 78, -1, -1}}, {{0, 8, 0, 51, -1}}}, 10);
    d.Set("@cannonFreq", leveldocs::Str("1,1,1,1,1,1"));
    d.Set("@cannonBlueChance", leveldocs::Str("0,0,0,0,0,0"));
    d.Set("@cannonRedChance", leveldocs::Str("1,1,1,1,1,1"));
    WriteField(d);

    const std::map<CellXY, Seen> before = Field(Run("", 560));
    EXPECT_EQ(before.size(), 2u);
    const std::map<CellXY, Seen> after = Field(Run("400 shoot 90\n", 560));
    ASSERT_EQ(after.size(), 4u) << "the shot and one cannon bubble";
    ASSERT_EQ(after.count({10, 8}), 1u) << "the cannon's left neighbour";
    EXPECT_EQ(after.at({10, 8}).ID, 1);
    int reds = 0;
    for (const auto& [cell, seen] : after) reds += seen.ID == 1;
    EXPECT_EQ(reds, 1);
}

}  // namespace
