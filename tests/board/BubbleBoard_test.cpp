// Building a level's field: random classes, special kinds and their
// registrations, content errors, the queue colour, the frame step and the
// field's scrolling. The board is hosted by the fake, except where play's
// booster bar answers what the board reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "BoardFixture.h"
#include "board/CannonBubbleManager.h"
#include "economy/BoosterManager.h"
#include "platform/Log.h"

namespace {

// The position in this table is the class number, and so the index into randomlist: 53 stands at
// 4, 56 at 7 and 61 at 12. The codes have gaps, so the class can't be had by subtracting 27.
const int kRandomCodes[13] = {27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};

// Class i allows only one colour, so every resolution is predictable.
const int kClassColour[13] = {0, 1, 2, 3, 69, 70, 0, 1, 2, 3, 69, 70, 1};

// Edits the cached level in place, so it must run before Open loads it. The old lists are cleared
// first; otherwise the new ones would land behind them and the class numbers would no longer
// match.
void OneColourPerClass(MapData& map) {
    map.randomlist.clear();
    for (int c : kClassColour) map.randomlist.push_back({c});
}

}  // namespace

TEST_F(HostedBoardTest, RandomKindResolvesToItsClassColour) {
    leveldocs::Doc doc = Level({});
    for (int i = 0; i < 13; ++i) doc.bubbles.push_back(leveldocs::Doc::Bubble(i % 12, 8 - i / 12, kRandomCodes[i]));
    OneColourPerClass(Cache(ThirteenRandomClasses(doc)));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(board->_bubbleList.size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(board->_bubbleList[static_cast<size_t>(i)]->ID, kClassColour[i]) << "code " << kRandomCodes[i];
}

TEST_F(HostedBoardTest, OnlyOneOfKindAndValueIsResolved) {
    // The value is looked up when the kind itself is not random. So 19 with value 50 finds class 2
    // and gets 2, and 16 with 61 finds class 12 and gets 1, whereas 28 with 27 becomes kind 1 and
    // leaves 27 alone.
    const struct {
        int kind, value;
        int id, dataValue;
    } cases[] = {
        {27, 69, 0, 69},   // a random kind keeps a random-looking value as written
        {28, 27, 1, 27},   // both random: still only the kind
        {19, 50, 19, 2},   // a lock around a random colour
        {16, 61, 16, 1},
        {0, 56, 0, 1},     // a plain colour whose value names a class (56 is class 7)
        {3, 2, 3, 2},      // nothing random
    };
    leveldocs::Doc doc = Level({});
    int x = 0;
    for (const auto& c : cases) doc.bubbles.push_back(leveldocs::Doc::Bubble(x++, 4, c.kind, -1, c.value));
    OneColourPerClass(Cache(ThirteenRandomClasses(doc)));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(board->_bubbleList.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(board->_bubbleList[i]->ID, cases[i].id) << "entry " << i;
        EXPECT_EQ(board->_bubbleList[i]->dataValue, cases[i].dataValue) << "entry " << i;
    }
}

TEST_F(HostedBoardTest, RandomKindDrawsEveryColourOfItsClass) {
    leveldocs::Doc doc = Level({});
    for (int y = 8; y >= 0; --y)
        for (int x = 0; x < 11; ++x) doc.bubbles.push_back(leveldocs::Doc::Bubble(x, y, 53));
    MapData& map = Cache(ThirteenRandomClasses(doc));
    OneColourPerClass(map);
    // Set after OneColourPerClass, which would otherwise overwrite it. With 99 bubbles and three
    // colours about 33 of each are expected, well above the ten asked for below.
    map.randomlist[4] = {2, 69, 70};  // code 53 is class 4
    ASSERT_NE(Open(), nullptr);
    std::map<int, int> seen;
    for (Bubble* b : board->_bubbleList) ++seen[b->ID];
    // Has to come before the next loop, because seen[c] adds a zero entry for a colour that was
    // not drawn.
    EXPECT_EQ(seen.size(), 3u);
    for (int c : {2, 69, 70}) EXPECT_GT(seen[c], 10) << "colour " << c;
}

TEST_F(HostedBoardTest, EntriesKeepTheirIndexAndPowersTheirBits) {
    ASSERT_NE(Open(Level({{0, 3, 1, -1, -1}, {1, 3, 5, -1, -1}, {2, 3, 6, -1, -1}, {3, 3, 7, -1, -1},
                           {4, 3, 8, -1, -1}, {5, 3, 2, 51, -1}})),
              nullptr);
    // Kinds 5, 6, 7 and 8 carry one bit each, 1, 2, 4 and 8, while the plain kinds 1 and 2 carry
    // none. The array follows the order of the level's entries.
    const int bits[] = {0, 1, 2, 4, 8, 0};
    for (size_t i = 0; i < board->_bubbleList.size(); ++i) {
        Bubble* b = board->_bubbleList[i];
        EXPECT_EQ(b->counterID, static_cast<int>(i));
        EXPECT_EQ(b->effectID, bits[i]) << "kind " << b->ID;
        EXPECT_EQ(b->gameplayController, host);
        EXPECT_EQ(b->transform()->parent(), board->transform());
    }
    EXPECT_EQ(board->_bubbleList[5]->subID, 51);
}

TEST_F(HostedBoardTest, SmokeCloudsStartCoveredOrUncoveredAndAreRegistered) {
    ASSERT_NE(Open(Level({{0, 3, 72, -1, -1}, {1, 3, 73, -1, -1}, {2, 3, 76, -1, -1}, {3, 3, 77, -1, -1},
                           {4, 3, 0, -1, -1}})),
              nullptr);
    ASSERT_TRUE(board->isDoneLoading());
    ASSERT_EQ(host->smoke.size(), 4u);
    // 72 and 76 begin with the cloud showing, 73 and 77 with it hidden; 76 and 77 have it at 0.65
    // of its size. The hidden ones are registered too.
    const struct {
        bool shown;
        float scale;
    } expected[] = {{true, 1}, {false, 1}, {true, 0.65f}, {false, 0.65f}};
    for (size_t i = 0; i < 4; ++i) {
        Bubble* b = board->_bubbleList[i];
        EXPECT_EQ(host->smoke[i], b);
        lp::Transform* cloud = b->ShowingPart->transform()->GetChild(0);
        EXPECT_EQ(cloud->gameObject()->activeSelf(), expected[i].shown) << "kind " << b->ID;
        EXPECT_FLOAT_EQ(cloud->localScale.x, expected[i].scale) << "kind " << b->ID;
    }
}

TEST_F(HostedBoardTest, CannonsTurnOverAndTakeTheirEntry) {
    MapData& map = Cache(Level({{2, 4, 78, -1, -1}, {6, 4, 83, -1, -1}, {4, 4, 1, -1, -1}}));
    // The kind less 78 picks the entry: 78 reads entry 0 and 83 reads entry 5. An entry holds the
    // range, the frequency and then the colours, so the last one means range 7, frequency 4 and
    // three colours. The four equal entries between them would show up a wrong index.
    map.canon = {{5, 3, 0, 1}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {7, 4, 69, 70, 3}};
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(board->isDoneLoading());
    ASSERT_EQ(host->cannons.size(), 2u);
    const struct {
        int x, y, range, freq;
        std::vector<int> colours;
    } expected[] = {{2, 4, 5, 3, {0, 1}}, {6, 4, 7, 4, {69, 70, 3}}};
    for (size_t i = 0; i < 2; ++i) {
        Bubble* b = board->_bubbleList[i];
        EXPECT_FLOAT_EQ(b->transform()->localEulerZ, 180.0f);
        CannonBubbleManager* c = b->ShowingPart->GetComponent<CannonBubbleManager>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(host->cannons[i], c);
        EXPECT_EQ(c->_OrgPositionX, expected[i].x);
        EXPECT_EQ(c->_OrgPositionY, expected[i].y);
        EXPECT_EQ(c->range, expected[i].range);
        EXPECT_EQ(c->freq, expected[i].freq);
        EXPECT_EQ(c->randomrange, expected[i].colours);
    }
    EXPECT_FLOAT_EQ(board->_bubbleList[2]->transform()->localEulerZ, 0.0f);
}

TEST_F(BoardTest, SpecialKindsRegisterWithTheControllerAndBoosterBar) {
    const struct {
        int kind, sub;
        bool death, badboon, drain;
        size_t clouds, morphs;
    } cases[] = {
        {0, -1, false, false, false, 0, 0}, {13, -1, true, false, false, 0, 0}, {64, -1, false, false, true, 0, 0},
        {1, 14, false, true, false, 0, 0},  {63, -1, false, false, false, 1, 0}, {26, -1, false, false, false, 0, 1},
        {13, 14, false, true, false, 0, 0},  // the badboon is asked for first, the death kind then not at all
    };
    for (const auto& c : cases) {
        Start(Level({{0, 3, c.kind, c.sub, -1}, {1, 3, 2, -1, -1}}));
        ASSERT_NE(board, nullptr);
        ASSERT_NE(ctrl->booster, nullptr);
        EXPECT_EQ(ctrl->booster->antiDeathShown, c.death) << "kind " << c.kind << " sub " << c.sub;
        EXPECT_EQ(ctrl->booster->antiBadboonShown, c.badboon) << "kind " << c.kind << " sub " << c.sub;
        EXPECT_EQ(ctrl->booster->antiLaternDrainShown, c.drain) << "kind " << c.kind << " sub " << c.sub;
        // This is the bar's default: a special bubble that asks for a counter booster turns it
        // off, while a smoke cloud or a morph bubble leaves it on.
        EXPECT_EQ(ctrl->booster->dragonBubbleShown, !(c.death || c.badboon || c.drain));
        EXPECT_EQ(board->_CloudBubbles.size(), c.clouds) << "kind " << c.kind;
        EXPECT_EQ(ctrl->lstQuestion.size(), c.morphs) << "kind " << c.kind;
        lp::Engine::Get().Shutdown();
    }
}

TEST_F(HostedBoardTest, MorphBubblesBecomeAColourCarrying26) {
    ASSERT_NE(Open(Level({{0, 3, 26, -1, -1}, {1, 3, 26, -1, -1}, {2, 3, 26, -1, -1}})), nullptr);
    // The colour is random, so just its range is checked; dataValue still tells that the bubble
    // began as kind 26.
    for (Bubble* b : board->_bubbleList) {
        EXPECT_GE(b->ID, 0);
        EXPECT_LE(b->ID, 3);
        EXPECT_EQ(b->dataValue, 26);
    }
}

TEST_F(HostedBoardTest, ContentErrorsStopTheLoadingWithAMessage) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 5>> entries;
        void (*edit)(MapData&);
        const char* message;
    };
    const Case cases[] = {
        {"class without colours", {{0, 3, 0, -1, -1}, {1, 3, 52, -1, -1}},
         [](MapData& m) {
             // All thirteen classes get a colour first, then the one the level uses is emptied:
             // code 52 is class 3. The next case does the same to class 12, reached through a
             // value of 61.
             OneColourPerClass(m);
             m.randomlist[3].clear();
         },
         "has no allowed colour"},
        {"value class without colours", {{1, 3, 19, -1, 61}},
         [](MapData& m) {
             OneColourPerClass(m);
             m.randomlist[12].clear();
         },
         "has no allowed colour"},
        {"cell below the grid", {{0, 3, 0, -1, -1}, {0, -5, 1, -1, -1}}, nullptr, "lies outside the grid"},
        {"column 12", {{12, 3, 0, -1, -1}}, nullptr, "lies outside the grid"},
        {"two bubbles in one cell", {{4, 3, 0, -1, -1}, {4, 3, 1, -1, -1}}, nullptr, "already holds a bubble"},
        {"no bubbles", {}, nullptr, "has no bubbles"},
        {"cannon without its entry", {{0, 3, 80, -1, -1}}, [](MapData& m) { m.canon.resize(2); },
         "cannon table has no entry 2"},
    };
    for (const Case& c : cases) {
        // The loader refuses such documents; the board still guards against a cache holding them.
        MapData& map = Cache(Level({{0, 3, 0, -1, -1}}));
        map.bubbleData.assign(c.entries.begin(), c.entries.end());
        // Null for the cases whose entries are wrong in themselves. The cannon case cuts the table
        // to entries 0 and 1, one short of the entry 2 that kind 80 needs.
        if (c.edit) c.edit(map);
        lp::LogCapture log;
        ASSERT_NE(Open(), nullptr) << c.name;
        EXPECT_FALSE(board->isDoneLoading()) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.Text();
        EXPECT_TRUE(log.Contains("level " + std::to_string(kLevel))) << c.name << ": " << log.Text();
        lp::Engine::Get().Shutdown();
    }
}

// The queue colour.

TEST_F(HostedBoardTest, RandomColorWithoutNormalBubblesIsBlueNeverMinusOne) {
    // Kinds 10, 11 and 4 do not count as normal, so there is nothing to draw from and the result
    // falls back to 0.
    ASSERT_NE(Open(Level({{0, 3, 10, -1, -1}, {1, 3, 11, -1, -1}, {2, 3, 4, -1, -1}})), nullptr);
    EXPECT_TRUE(board->GetNormalList().empty());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(board->GetRandomColor(), 0);
}

TEST_F(HostedBoardTest, RandomColorOfASingleColourFieldIsThatColour) {
    for (int colour : {1, 69, 70}) {
        // The second bubble of the colour is the latest normal one and is left out, so the draw
        // rests on the first.
        Open(Level({{0, 3, colour, -1, -1}, {1, 3, 10, -1, -1}, {2, 3, colour, -1, -1}}));
        ASSERT_NE(board, nullptr);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(board->GetRandomColor(), colour);
        lp::Engine::Get().Shutdown();
    }
    // One normal bubble alone is drawn although it is the latest placed.
    Open(Level({{0, 3, 10, -1, -1}, {1, 3, 3, -1, -1}}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(board->GetRandomColor(), 3);
}

TEST_F(HostedBoardTest, RandomColorNeverDrawsTheLatestNormalBubble) {
    // Kind 10 is placed last but is not normal, so the bubble left out is the one in column 2, not
    // the one in column 3.
    ASSERT_NE(Open(Level({{0, 3, 0, -1, -1}, {1, 3, 2, -1, -1}, {2, 3, 1, -1, -1}, {3, 3, 10, -1, -1}})), nullptr);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(board->GetRandomColor());
    EXPECT_EQ(seen, (std::set<int>{0, 2})) << "red (1) is the latest normal bubble";
}

TEST_F(HostedBoardTest, RandomColorAvoidsAFourthRepeat) {
    ASSERT_NE(Open(Level({{0, 3, 0, -1, -1}, {1, 3, 1, -1, -1}, {2, 3, 2, -1, -1}})), nullptr);
    // Two drawable colours: without the rule a third repeat would be followed
    // by a fourth half of the time; with it only when ten draws agree.
    int thirds = 0, fourths = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        lp::Random::InitState(seed);
        // Clears the last colour and its repeats, so that no run carries over from the previous
        // seed.
        board->count = 0;
        board->oldId = -1;
        int run = 0, last = -2;
        for (int i = 0; i < 300; ++i) {
            const int c = board->GetRandomColor();
            run = c == last ? run + 1 : 1;
            last = c;
            EXPECT_EQ(board->oldId, c);
            // count holds repeats, not length: after three equal draws run is 3 and count is 2.
            EXPECT_EQ(board->count, run - 1);
            if (run == 3) ++thirds;
            if (run >= 4) ++fourths;
        }
    }
    EXPECT_GT(thirds, 200);
    // Ten draws between two colours all repeat the old one about once in 1024 times, so a fourth
    // is rare even among hundreds of threes.
    EXPECT_LE(fourths, 5) << "of " << thirds << " runs of three";
}

TEST_F(HostedBoardTest, RandomColorFourthRepeatNeedsTenDrawsInARow) {
    ASSERT_NE(Open(Level({{0, 3, 0, -1, -1}, {1, 3, 1, -1, -1}, {2, 3, 2, -1, -1}})), nullptr);
    // A seed whose first ten draws give one colour and the eleventh the other:
    // from there the fourth call gives the colour again after ten tries, and
    // one draw later it finds the other colour at the tenth try.
    bool found = false;
    // Nine more draws must match the first and the eleventh must differ, a chance of about 1 in
    // 1024, so the bound lies far beyond what the search should need.
    for (uint64_t seed = 1; seed < 400000 && !found; ++seed) {
        lp::Random::InitState(seed);
        // Uses the same range as the board's draw from its two drawable bubbles, so that both walk
        // through the same random sequence.
        const int first = lp::Random::Range(0, 2);
        int k = 1;
        while (k < 10 && lp::Random::Range(0, 2) == first) ++k;
        // The loop above stops at a k of 10 without taking the eleventh draw, so this call takes
        // it.
        if (k < 10 || lp::Random::Range(0, 2) == first) continue;
        found = true;
        const int colour = first;  // blue then red: the index is the colour code
        lp::Random::InitState(seed);
        board->oldId = colour;
        // A count of 2 stands for three equal results in a row, the state in which the next call
        // redraws.
        board->count = 2;
        EXPECT_EQ(board->GetRandomColor(), colour) << "seed " << seed;
        EXPECT_EQ(board->count, 3);

        lp::Random::InitState(seed);
        // Throws one draw away, so the board's tries are draws 2 to 11: nine of the old colour,
        // then the other one at the tenth try, just within the limit.
        lp::Random::Range(0, 2);
        board->oldId = colour;
        board->count = 2;
        EXPECT_EQ(board->GetRandomColor(), 1 - colour) << "seed " << seed;
        EXPECT_EQ(board->oldId, 1 - colour);
        EXPECT_EQ(board->count, 0);
    }
    // If no seed fitted, the loop would make no check at all and the test would pass without this.
    EXPECT_TRUE(found);
}
