// The process-wide level cache: a broken level is left out and named, every
// other level loads, and once loaded nothing is read again.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LevelDocs.h"
#include "persistence/GlobalData.h"
#include "platform/Log.h"
#include "scenes/ClassWideState.h"

using leveldocs::Doc;
using leveldocs::Str;
using leveldocs::TempAssets;

namespace {

// Every test starts from a full set of valid documents in a temporary resource root. GlobalData is
// static, so the state is reset both before and after: otherwise levels cached by one test would
// make the next one skip its files. What the code logs is collected in lines_, which lets a test
// check both the messages and their absence.
class LevelCache : public ::testing::Test {
protected:
    void SetUp() override {
        ClassWideState::ResetAll();
        for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) assets_.Write(level, DocFor(level));
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        previousSink_ = lp::Log::SetSink([this](lp::LogLevel level, const std::string& text) {
            lines_.emplace_back(level, text);
        });
    }
    void TearDown() override {
        lp::Log::SetSink(previousSink_);
        ClassWideState::ResetAll();
    }

    // Each level's moves carry its number, so a record shows which file it came from.
    static Doc DocFor(int level) {
        Doc d = Doc::Valid();
        // Level 123 gets "123" here, so its record must come out with moves == 123.
        d.Set("@remainingBubble", Str(std::to_string(level)));
        return d;
    }

    TempAssets assets_;
    std::vector<std::pair<lp::LogLevel, std::string>> lines_;
    lp::Log::Sink previousSink_;
};

}  // namespace

TEST_F(LevelCache, LoadsAllLevelsInOrder) {
    EXPECT_TRUE(GlobalData::LoadLevelData());
    EXPECT_TRUE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 300u);
    EXPECT_EQ(GlobalData::PreloadedMapData.begin()->first, 1);
    EXPECT_EQ(GlobalData::PreloadedMapData.rbegin()->first, 300);
    for (const auto& [level, map] : GlobalData::PreloadedMapData) ASSERT_EQ(map.moves, level);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(LevelCache, ABrokenLevelIsLeftOutAndEveryOtherLevelLoads) {
    const int broken = 123;
    Doc bad = DocFor(broken);
    bad.Set("@cannonRange", Str("5,5,5"));
    // Two different faults: three items where six are needed, and a file that does not exist. That
    // leaves 300 - 2 = 298 records.
    assets_.Write(broken, bad);
    assets_.Erase(300);

    EXPECT_FALSE(GlobalData::LoadLevelData());
    // The pass counts as done even though it returned false; the result only tells whether every
    // level loaded.
    EXPECT_TRUE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 298u);
    EXPECT_EQ(GlobalData::PreloadedMapData.count(broken), 0u);
    EXPECT_EQ(GlobalData::PreloadedMapData[broken + 1].moves, broken + 1);
    EXPECT_EQ(GlobalData::PreloadedMapData[299].moves, 299);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0].first, lp::LogLevel::Error);
    // Resource names count in tens, both parts from 1: 122 / 10 + 1 = 13 and 122 % 10 + 1 = 3.
    // Level 300 gives 30 and 10.
    EXPECT_NE(lines_[0].second.find("level 123 (levels/json/Level_13_3)"), std::string::npos) << lines_[0].second;
    EXPECT_NE(lines_[0].second.find("\"@cannonRange\" has 3 items"), std::string::npos) << lines_[0].second;
    EXPECT_NE(lines_[1].second.find("level 300 (levels/json/Level_30_10)"), std::string::npos) << lines_[1].second;
    ASSERT_EQ(GlobalData::BrokenLevels.size(), 2u);
    EXPECT_EQ(GlobalData::BrokenLevels[broken], lines_[0].second);
    EXPECT_FALSE(GlobalData::IsLevelPlayable(broken));
    EXPECT_TRUE(GlobalData::IsLevelPlayable(broken + 1));
}

TEST_F(LevelCache, AReloadKeepsCachedLevelsAndClearsAMendedFault) {
    assets_.Write(7, "not json");
    EXPECT_FALSE(GlobalData::LoadLevelData());
    ASSERT_EQ(GlobalData::BrokenLevels.count(7), 1u);
    // A new pass (after DataLoaded is cleared) reads only what is missing.
    assets_.Write(7, DocFor(7));
    // Level 5 is cached by now, so reading it again would fail on the deleted file. The -99 below
    // would likewise turn back into 1 if level 1 were reread.
    assets_.Erase(5);
    GlobalData::PreloadedMapData[1].moves = -99;
    GlobalData::DataLoaded = false;
    // The first pass logged level 7; without this the final check for silence would fail.
    lines_.clear();
    EXPECT_TRUE(GlobalData::LoadLevelData());
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 300u);
    EXPECT_EQ(GlobalData::PreloadedMapData[1].moves, -99);
    EXPECT_EQ(GlobalData::PreloadedMapData[7].moves, 7);
    EXPECT_TRUE(GlobalData::BrokenLevels.empty());
    EXPECT_TRUE(lines_.empty());
}

TEST_F(LevelCache, OnceLoadedNothingIsReadAgain) {
    ASSERT_TRUE(GlobalData::LoadLevelData());
    // With every file spoiled, a single read would show up as a log line or a false result.
    for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) assets_.Write(level, "not json");
    GlobalData::PreloadedMapData.erase(42);  // even a gap is not refilled once loaded
    EXPECT_TRUE(GlobalData::LoadLevelData());
    EXPECT_EQ(GlobalData::PreloadedMapData.count(42), 0u);
    EXPECT_TRUE(lines_.empty());
}
