// The kind catalogue checked against the game's design tables, written out
// here code by code rather than derived from the catalogue itself.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BubbleFixture.h"
#include "LevelDocs.h"
#include "board/BubbleCatalogue.h"
#include "board/MapData.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace {

// Hand-written code sets, built at start-up by Range and Join, serve as the expected answers. The
// tests sweep codes past both ends of these sets, so a kind that answers wrongly and a number that
// is no kind but answers anyway both show up. Predicates run on a real bubble whose ID is
// overwritten directly, looks are read from the object a template builds, and the last test loads
// a level holding one bubble of each kind. A new kind therefore needs an entry in kKindCodes, in
// the sets it belongs to, in one of the look tests and in the level file.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int c = from; c <= to; ++c) s.insert(c);
    return s;
}
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

// The kind codes of the design's catalogue table, row by row.
const std::set<int> kKindCodes = Join({{0, 1, 2, 3}, {4}, {69, 70}, {5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, {16, 17, 18},
                                       {19, 20, 21}, {22, 29, 30}, {23, 33, 34}, {41, 42, 43}, {26},
                                       {27, 28, 50}, Range(52, 61), {35, 36, 37}, {38, 39, 40}, {44, 45, 46},
                                       {47, 48, 49}, {63, 64}, Range(65, 68), {72, 73, 76, 77}, Range(78, 83),
                                       {999}});

const std::set<int> kNormal = {0, 1, 2, 3, 69, 70};
// Locks and chains share no code. The predicate test depends on that, since it calls IsLock and
// IsChain one after the other and reads the single Lock value both may write.
const std::set<int> kLock = Join({Range(19, 21), Range(44, 49)});
const std::set<int> kChain = Join({Range(16, 18), Range(35, 40)});
const std::set<int> kBounce = {22, 23, 29, 30, 33, 34, 41, 42, 43};
const std::set<int> kSmoke = {72, 73, 76, 77};
const std::set<int> kCannon = Range(78, 83);

// Orientation of each lock and chain code: 1 at 0°, 3 at -60°, 2 at +60°.
const std::map<int, int> kLockValue = {
    {16, 1}, {17, 3}, {18, 2}, {19, 1}, {20, 3}, {21, 2}, {35, 1}, {36, 3}, {37, 2},
    {38, 1}, {39, 3}, {40, 2}, {44, 1}, {45, 3}, {46, 2}, {47, 1}, {48, 3}, {49, 2},
};

}  // namespace

TEST(BubbleCatalogue, HoldsExactlyTheKindsOfTheDesignTable) {
    std::set<int> codes;
    for (const BubbleKindInfo& k : BubbleCatalogue::All()) {
        // A set would swallow a repeated code, so the result of the insert is checked; the
        // comparison after the loop could not tell.
        EXPECT_TRUE(codes.insert(k.code).second) << "code " << k.code << " listed twice";
        // Compared by address: Find must hand out the very entry that All iterates over, not an
        // equal copy.
        EXPECT_EQ(BubbleCatalogue::Find(k.code), &k);
    }
    EXPECT_EQ(codes, kKindCodes);
    // These are all the gaps below 84 and some numbers beyond. Codes 100, 200 and 300 have
    // templates in the look table further down, and 51 shows a random colour, yet none of them is
    // a kind.
    for (int notAKind : {-1, 14, 24, 25, 31, 32, 51, 62, 71, 74, 75, 84, 100, 200, 300, 998, 1000})
        EXPECT_EQ(BubbleCatalogue::Find(notAKind), nullptr) << notAKind;
}

class BubblePredicates : public BubbleTest {};

TEST_F(BubblePredicates, EveryCodeAnswersAsTheDesignTableSays) {
    Bubble* b = NewBubble();
    for (int code = -3; code <= 1001; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        b->ID = code;
        // The lock and chain questions write Lock, so it has to start from 0 for each code;
        // otherwise 21 would leave its 2 behind and 22 would seem to be turned.
        b->Lock = 0;
        EXPECT_EQ(b->IsNormalID(), kNormal.count(code) == 1);
        EXPECT_EQ(b->IsABounce(), kBounce.count(code) == 1);
        EXPECT_EQ(b->IsSmoke(), kSmoke.count(code) == 1);
        EXPECT_EQ(b->IsCannon(), kCannon.count(code) == 1);
        EXPECT_EQ(b->IsLock(), kLock.count(code) == 1);
        EXPECT_EQ(b->IsChain(), kChain.count(code) == 1);
        auto turn = kLockValue.find(code);
        EXPECT_EQ(b->Lock, turn == kLockValue.end() ? 0 : turn->second);
    }
}

TEST_F(BubblePredicates, LockAndChainQuestionsLeaveLockAloneForOtherKinds) {
    Bubble* b = NewBubble();
    b->ID = 3;
    // A value other than 0 is needed here, because the sweep above starts from 0 and cannot tell
    // leaving Lock alone from clearing it.
    b->Lock = 2;
    EXPECT_FALSE(b->IsLock());
    EXPECT_FALSE(b->IsChain());
    EXPECT_EQ(b->Lock, 2);
}

TEST(BubbleCatalogue, PowerKindsCarryTheirEffectBits) {
    // Each bit is 1 shifted left by code - 5, so any mix of powers fits one sum, for example fire
    // and sun: 1 + 8 = 9.
    const std::map<int, int> bits = {{5, 1}, {6, 2}, {7, 4}, {8, 8}};
    for (int code = -1; code <= 1000; ++code) {
        auto it = bits.find(code);
        EXPECT_EQ(BubbleCatalogue::EffectBit(code), it == bits.end() ? 0 : it->second) << code;
    }
}

// Which look each code shows, and turned how far, as the catalogue table gives them.
struct LookCase {
    std::vector<int> codes;
    const char* look;
    float turn;
};

class BubbleTemplates : public BubbleTest {};

TEST_F(BubbleTemplates, EveryKindGetsTheLookOfTheDesignTable) {
    const LookCase cases[] = {
        {{0}, "Bubble_0", 0},         {{1}, "Bubble_1", 0},        {{2}, "Bubble_2", 0},
        {{3}, "Bubble_3", 0},         {{4}, "Bubble_4", 0},        {{69}, "Bubble_69", 0},
        {{70}, "Bubble_70", 0},       {{5}, "Fire", 0},            {{6}, "Water", 0},
        {{7}, "Leaf", 0},             {{8}, "Sun", 0},             {{9}, "Rainbow", 0},
        {{10}, "Metal", 0},           {{11}, "Spike", 0},          {{12}, "Ice", 0},
        {{13}, "Death", 0},           {{15}, "DragonEgg", 0},      {{16}, "ChainA", 0},
        {{17}, "ChainA", -60},        {{18}, "ChainA", 60},        {{19}, "LockA", 0},
        {{20}, "LockA", -60},         {{21}, "LockA", 60},         {{22}, "Bumper0", 0},
        {{29}, "Bumper0", -60},       {{30}, "Bumper0", 60},       {{23}, "Bumper1", 0},
        {{33}, "Bumper1", -60},       {{34}, "Bumper1", 60},       {{41}, "Bumper2", 0},
        {{42}, "Bumper2", -60},       {{43}, "Bumper2", 60},       {{26}, "MorphMark", 0},
        {{35}, "ChainB", 0},          {{36}, "ChainB", -60},       {{37}, "ChainB", 60},
        {{38}, "ChainC", 0},          {{39}, "ChainC", -60},       {{40}, "ChainC", 60},
        {{44}, "LockB", 0},           {{45}, "LockB", -60},        {{46}, "LockB", 60},
        {{47}, "LockC", 0},           {{48}, "LockC", -60},        {{49}, "LockC", 60},
        {{63}, "Cloud", 0},           {{64}, "LanternDrain", 0},   {{65, 66, 67, 68}, "Gift", 0},
        {{72, 73, 76, 77}, "Smoke", 0}, {{78, 79, 80, 81, 82, 83}, "Cannon", 0},
        {{999}, "Neutralised", 0},    {{100}, "Kit", 0},           {{200}, "Badboon", 0},
        {{300}, "Plus", 0},           {{156}, "DragonEffect", 0},  {{157}, "ScoreText", 0},
    };
    for (const LookCase& c : cases)
        for (int code : c.codes) {
            // TemplateName writes the turn only once it has built an object, so a code without a
            // template keeps 1234 and fails both checks.
            float turn = 1234;
            EXPECT_EQ(TemplateName(code, &turn), c.look) << "code " << code;
            EXPECT_FLOAT_EQ(turn, c.turn) << "code " << code;
        }
}

// The fixture sets level 1, where random colours stay within the four named here; above level 210
// more of them would appear.
TEST_F(BubbleTemplates, RandomClassesShowAColourWithoutWarning) {
    for (int code : {27, 28, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}) {
        lp::LogCapture log;
        int newId = -1;
        std::string name = TemplateName(code);
        EXPECT_TRUE(name == "Bubble_0" || name == "Bubble_1" || name == "Bubble_2" || name == "Bubble_3")
            << code << " showed " << name;
        EXPECT_FALSE(log.Contains("ID NOT EXIST")) << code;
        // Asked again directly because TemplateName drops its own newId. A random class is a known
        // code, so the out value must stay untouched although a colour was rolled.
        BubbleTemplateManager::GetTemplate(code, newId);
        EXPECT_EQ(newId, -1) << code;
    }
}

TEST(BubbleCatalogueLevel, FixturePlacesEveryKindOnceAndLoads) {
    std::ifstream in(std::string(LP_TEST_DATA) + "/catalogue_level.json", std::ios::binary);
    ASSERT_TRUE(in) << "tests/data/catalogue_level.json missing";
    std::stringstream text;
    text << in.rdbuf();

    lp::JsonValue doc;
    std::string error;
    ASSERT_TRUE(lp::Json::Parse(text.str(), doc, error)) << error;
    std::map<int, int> seen;
    for (const lp::JsonValue& b : doc["Level"]["Bubble"].Items()) ++seen[std::stoi(b["@typeID"].AsString())];
    // Looking up a missing code in the map inserts it with count 0. The size check below thus
    // catches only codes outside the table, and this loop catches the missing and the repeated
    // ones.
    for (int code : kKindCodes) EXPECT_EQ(seen[code], 1) << "kind " << code;
    EXPECT_EQ(seen.size(), kKindCodes.size());

    leveldocs::TempAssets assets;
    assets.Write(1, text.str());
    MapData map;
    ASSERT_NO_THROW(map.LoadData(1));
    EXPECT_EQ(map.bubbleData.size(), kKindCodes.size());
    EXPECT_EQ(map.target, 1);
}

