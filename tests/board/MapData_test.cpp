// Reading level documents into MapData: paths, counting, colour rules, flags
// and the number texts.

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "LevelDocs.h"
#include "board/MapData.h"
#include "platform/Random.h"

using leveldocs::Doc;
using leveldocs::Str;
using leveldocs::TempAssets;

namespace {

constexpr int kLevel = 7;

// Each call writes over the same level file, so a test can load many documents from one folder. A
// broken document throws out of here and fails the calling test.
MapData Load(const TempAssets& assets, const Doc& doc) {
    assets.Write(kLevel, doc);
    MapData map;
    map.LoadData(kLevel);
    return map;
}

}  // namespace

// Chapter and index both count from 1, with ten levels to a chapter. The cases sit on the edges:
// level 10 gives (10 - 1) / 10 + 1 = 1 and (10 - 1) % 10 + 1 = 10, and level 11 moves on to
// chapter 2, index 1.
TEST(MapDataPath, ChapterAndIndex) {
    const struct {
        int level;
        const char* path;
    } cases[] = {
        {1, "levels/json/Level_1_1"},   {9, "levels/json/Level_1_9"},   {10, "levels/json/Level_1_10"},
        {11, "levels/json/Level_2_1"},  {20, "levels/json/Level_2_10"}, {21, "levels/json/Level_3_1"},
        {299, "levels/json/Level_30_9"}, {300, "levels/json/Level_30_10"},
    };
    for (const auto& c : cases) EXPECT_EQ(MapData::ResourcePath(c.level), c.path) << "level " << c.level;
}

TEST(MapDataLoad, FillsEveryFieldInDocumentOrder) {
    TempAssets assets;
    Doc doc = Doc::Valid();
    doc.Set("unknownKey", "[1, true, null]");  // keys not listed are ignored
    // The values differ from field to field and the rows are not sorted, so swapped fields or a
    // reordered list would show up below.
    doc.bubbles = {Doc::Bubble(4, 3, 19, -1, 2), Doc::Bubble(5, 3, 16, 0, 3), Doc::Bubble(11, 2, 70, 62, -1)};
    const MapData map = Load(assets, doc);
    EXPECT_TRUE(map.isStartWithLeft);
    EXPECT_EQ(map.targets, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(map.moves, 25);
    EXPECT_EQ(map.gift, "12|-1|1");
    EXPECT_FLOAT_EQ(map.bombFill, 0.25f);
    EXPECT_FLOAT_EQ(map.horzFill, 0.0f);
    EXPECT_FLOAT_EQ(map.snakeFill, 0.125f);
    EXPECT_EQ(map.forcedFirstBubble, 1);
    EXPECT_EQ(map.forcedSecondBubble, 0);
    ASSERT_EQ(map.bubbleData.size(), 3u);
    EXPECT_EQ(map.bubbleData[0], (std::array<int, 5>{4, 3, 19, -1, 2}));
    EXPECT_EQ(map.bubbleData[1], (std::array<int, 5>{5, 3, 16, 0, 3}));
    EXPECT_EQ(map.bubbleData[2], (std::array<int, 5>{11, 2, 70, 62, -1}));
    // The cannon and colour lists are also kept as the text they came in, beside the parsed lists
    // that other tests look at.
    EXPECT_EQ(map.cannonFreq, "3,3,3,3,3,3");
    EXPECT_EQ(map.randomBlueChance, "1");
}

TEST(MapDataLoad, TopRowIsTheLargestRowWhateverTheOrder) {
    TempAssets assets;
    // The largest row stands first, last and in the middle, so taking the first or the last
    // bubble's row would fail. The result is the row number itself, 7, and not a count of rows.
    const std::vector<std::vector<int>> orders = {{7, 3, 1}, {1, 3, 7}, {3, 7, 1}, {2, 7, 0}};
    for (const auto& ys : orders) {
        Doc doc = Doc::Valid();
        doc.bubbles.clear();
        for (int y : ys) doc.bubbles.push_back(Doc::Bubble(0, y, 0));
        EXPECT_EQ(Load(assets, doc).mapSizeY, 7);
    }
}

TEST(MapDataLoad, TargetCountsKitSubTypesWhateverTheKind) {
    TempAssets assets;
    Doc doc = Doc::Valid();
    // Only the fourth value, the sub-type, counts: the first three bubbles have 51 there and make
    // 3. The 51 as a kind at (4, 4) and as a data value at (5, 4) must not be added.
    doc.bubbles = {Doc::Bubble(0, 4, 0, 51), Doc::Bubble(1, 4, 10, 51), Doc::Bubble(2, 4, 27, 51),
                   Doc::Bubble(3, 4, 1, 14), Doc::Bubble(4, 4, 51, -1), Doc::Bubble(5, 4, 2, -1, 51)};
    EXPECT_EQ(Load(assets, doc).target, 3);
}

TEST(MapDataLoad, ForcedColoursOutsideTheTableBecomeAColourFrom0To3) {
    TempAssets assets;
    const struct {
        const char* text;
        // The values kept are 0 to 4, 69 and 70. The rejected ones include the neighbours on each
        // side of these ranges: -1, 5, 68 and 71.
        int kept;  // -1: replaced by a draw
    } cases[] = {{"70", 70}, {"69", 69}, {"4", 4}, {"0", 0}, {"3", 3}, {" 2 ", 2},
                 {"5", -1},  {"-1", -1}, {"68", -1}, {"71", -1}, {"100", -1}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // The seed must be set before loading, because the replacement is drawn while the
            // document is read. Fixed seeds make every run repeat the same draws.
            lp::Random::InitState(seed);
            Doc doc = Doc::Valid();
            doc.Set("@forcedFirstBubble", Str(c.text)).Set("@forcedSecondBubble", Str(c.text));
            const MapData map = Load(assets, doc);
            for (int v : {map.forcedFirstBubble, map.forcedSecondBubble}) {
                if (c.kept >= 0) {
                    EXPECT_EQ(v, c.kept) << c.text;
                } else {
                    EXPECT_GE(v, 0) << c.text;
                    EXPECT_LE(v, 3) << c.text;
                }
                seen.insert(v);
            }
        }
        if (c.kept < 0) {
            // The range check alone would also pass for a constant 0, so at least two different
            // colours must turn up over the 40 seeds.
            EXPECT_GE(seen.size(), 2u) << c.text << " should be drawn, not fixed";
        }
    }
}

TEST(MapDataLoad, RandomClassesFollowThePinkStringAndIgnoreExtraItems) {
    TempAssets assets;
    Doc doc = Doc::Valid();
    // Two pink items make two classes, and the third and fourth items of the other lists are
    // dropped. Read down the columns: class 0 has red, green and pink, giving {1, 3, 70}; class 1
    // has blue, red and purple, giving {0, 1, 69}.
    doc.Set("@randomPinkChance", Str("1,0"))
        .Set("@randomBlueChance", Str("0,1,1"))
        .Set("@randomRedChance", Str("1,1"))
        .Set("@randomYellowChance", Str("0,0"))
        .Set("@randomGreenChance", Str("1,0,1,1"))
        .Set("@randomPurpleChance", Str("0,1"));
    const MapData map = Load(assets, doc);
    ASSERT_EQ(map.randomlist.size(), 2u);
    EXPECT_EQ(map.randomlist[0], (std::vector<int>{1, 3, 70}));
    EXPECT_EQ(map.randomlist[1], (std::vector<int>{0, 1, 69}));
}

TEST(MapDataLoad, OnlyTheExactItemZeroIsNo) {
    TempAssets assets;
    Doc doc = Doc::Valid();
    // Items 0..5: " 0" yes, "00" yes, "0" no, "" yes, "0 " yes, "1" yes.
    doc.Set("@cannonBlueChance", Str(" 0,00,0,,0 ,1"))
        .Set("@cannonRedChance", Str("0,0,0,0,0,0"))
        .Set("@randomPinkChance", Str("0,1, 0,00"))
        .Set("@randomBlueChance", Str("0,0,0,0"))
        .Set("@randomRedChance", Str("0,0,0,0"))
        .Set("@randomYellowChance", Str("0,0,0,0"))
        .Set("@randomGreenChance", Str("0,0,0,0"))
        .Set("@randomPurpleChance", Str("0,0,0,0"));
    const MapData map = Load(assets, doc);
    ASSERT_EQ(map.canon.size(), 6u);
    // Each entry is range 5, frequency 3 and then the colours that are on. Blue is 0, so only the
    // third entry, whose item is exactly "0", goes without it; the empty item counts as yes.
    const std::vector<std::vector<int>> expected = {{5, 3, 0}, {5, 3, 0}, {5, 3}, {5, 3, 0}, {5, 3, 0}, {5, 3, 0}};
    EXPECT_EQ(map.canon, expected);
    ASSERT_EQ(map.randomlist.size(), 4u);
    // The same rule for the random lists. A class may be empty as long as no bubble draws from it.
    EXPECT_EQ(map.randomlist, (std::vector<std::vector<int>>{{}, {70}, {70}, {70}}));
}

TEST(MapDataLoad, CannonEntriesTakeSixItemsInColourOrder) {
    TempAssets assets;
    Doc doc = Doc::Valid();
    // Seven ranges are given but six entries come out, so the 7, the frequency 99 and the surplus
    // flags must all vanish.
    doc.Set("@cannonRange", Str("1,2,3,4,5,6,7"))
        .Set("@cannonFreq", Str(" 0,1,+2,3,4,-5,99"))
        .Set("@cannonBlueChance", Str("1,0,0,0,0,0"))
        .Set("@cannonRedChance", Str("1,1,0,0,0,0,1"))
        .Set("@cannonYellowChance", Str("1,0,1,0,0,0"))
        .Set("@cannonGreenChance", Str("1,0,0,1,0,0"))
        .Set("@cannonPurpleChance", Str("1,0,0,0,1,0"))
        .Set("@cannonPinkChance", Str("1,0,0,0,0,1,1,1"));
    const MapData map = Load(assets, doc);
    // The colours follow the numbers in a fixed order: blue 0, red 1, yellow 2, green 3, purple
    // 69, pink 70. The first entry has all six on, and the others have one each. The last reads
    // range 6, frequency -5 and pink.
    const std::vector<std::vector<int>> expected = {
        {1, 0, 0, 1, 2, 3, 69, 70}, {2, 1, 1}, {3, 2, 2}, {4, 3, 3}, {5, 4, 69}, {6, -5, 70}};
    EXPECT_EQ(map.canon, expected);
}

TEST(MapDataLoad, IntegerTextsAllowSignAndSurroundingSpace) {
    TempAssets assets;
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12},     {" 12 ", 12},   {"+7", 7},     {"-3", -3},   {"\\t5\\r\\n", 5},
                 {"007", 7},     {"-0", 0},      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) {
        Doc doc = Doc::Valid();
        doc.Set("@star1", Str(c.text));
        EXPECT_EQ(Load(assets, doc).targets[0], c.value) << '"' << c.text << '"';
    }
}

namespace {

// Decimal texts as written in a document and the value each must give.
const struct {
    const char* text;
    float value;
} kDecimals[] = {{"0.5", 0.5f}, {" 0.25 ", 0.25f}, {"1", 1.0f}, {"+.5", 0.5f}, {"-0.5", -0.5f}, {"1e-1", 0.1f}};

// Loads every text through two different fill keys. The checks do not stop the test on failure, so
// the caller still gets to put its locale back.
void ExpectDecimalsRead(const TempAssets& assets, const std::string& where) {
    for (const auto& c : kDecimals) {
        Doc doc = Doc::Valid();
        doc.Set("@bombFill", Str(c.text)).Set("@fireFill", Str(c.text));
        const MapData map = Load(assets, doc);
        EXPECT_FLOAT_EQ(map.bombFill, c.value) << c.text << " " << where;
        EXPECT_FLOAT_EQ(map.fireFill, c.value) << c.text << " " << where;
    }
}

}  // namespace

TEST(MapDataLoad, DecimalsUseAPoint) {
    TempAssets assets;
    ExpectDecimalsRead(assets, "in the C locale");
}

TEST(MapDataLoad, DecimalsUseAPointUnderACommaLocale) {
    TempAssets assets;
    // Copied into a string, because the pointer returned by setlocale may be overwritten by the
    // next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                  "nl_NL.UTF-8", "ru_RU.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"};
    const char* found = nullptr;
    // Which locales exist depends on the machine, so the first that can be set and really uses a
    // comma is taken. A successful attempt changes the locale of the whole process, even when its
    // decimal sign is not a comma.
    for (const char* name : commaLocales)
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            found = name;
            break;
        }
    if (!found) {
        // Needed before skipping too, since an attempt above may have left another locale set for
        // the tests that follow.
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with comma decimals is installed";
    }
    ExpectDecimalsRead(assets, found);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(MapDataEndless, MarksTheRecordAsTheEndlessMap) {
    TempAssets assets;
    Doc doc = Doc::Valid();
    doc.bubbles = {Doc::Bubble(0, 6, 0)};
    MapData map = Load(assets, doc);
    // Makes sure there was a row count to clear; otherwise the 0 below would prove nothing.
    ASSERT_EQ(map.mapSizeY, 6);
    map.LoadEndlessMapData();
    EXPECT_FALSE(map.isStartWithLeft);
    EXPECT_EQ(map.mapSizeY, 0);
    EXPECT_EQ(map.moves, 25) << "nothing else is touched";

    // The call must also work on a record that was never loaded.
    MapData fresh;
    fresh.LoadEndlessMapData();
    EXPECT_FALSE(fresh.isStartWithLeft);
    EXPECT_EQ(fresh.mapSizeY, 0);
}

TEST(MapDataLoad, ReloadingReplacesThePreviousRecord) {
    TempAssets assets;
    Doc first = Doc::Valid();
    // Both the kits and the top row are larger than in the second document. Leftovers would show:
    // the targets would add up to 2 + 1 = 3, the top row would stay 9, and the list would hold
    // three bubbles.
    first.bubbles = {Doc::Bubble(0, 9, 0, 51), Doc::Bubble(1, 9, 0, 51)};
    MapData map = Load(assets, first);
    ASSERT_EQ(map.target, 2);
    Doc second = Doc::Valid();
    second.bubbles = {Doc::Bubble(0, 2, 0, 51)};
    assets.Write(kLevel, second);
    map.LoadData(kLevel);
    EXPECT_EQ(map.target, 1);
    EXPECT_EQ(map.mapSizeY, 2);
    EXPECT_EQ(map.bubbleData.size(), 1u);
}
