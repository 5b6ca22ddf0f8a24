// The persistent keys as a fresh install sees them.

#include <set>

#include "PrefsFixture.h"
#include "persistence/GlobalData.h"
#include "persistence/PrefKeys.h"
#include "platform/EnginePrefs.h"

namespace lp::test {
namespace {

// Adds the engine store to the fixture. It stays open between calls, so it is closed around each
// test to keep one test's values and folder from reaching the next.
class KeysTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // Closing comes after the base SetUp has set the new data path, so the next use opens the
        // store in this test's folder.
        EnginePrefs::Close();
    }
    void TearDown() override {
        // Closed while the data path is still set and the folder still exists; the base TearDown
        // clears the path.
        EnginePrefs::Close();
        PrefsTest::TearDown();
    }
};

TEST_F(KeysTest, AFreshInstallReadsEveryDefaultAndTheFileGetsWhatWasRead) {
    using namespace PrefKeys;
    // What the level map reads on its first opening, then the sound panel.
    for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n)
        ASSERT_FALSE(PlayerPrefs::GetBool(LEVEL_UNLOCKED.For(n), LEVEL_UNLOCKED.defaultValue)) << n;
    EXPECT_EQ(PlayerPrefs::GetInt(LEVEL_STAR.For(1), LEVEL_STAR.defaultValue), 0);
    EXPECT_FALSE(PlayerPrefs::GetBool(RATED.name, RATED.defaultValue));
    EXPECT_TRUE(PlayerPrefs::GetBool(AUDIO_ENABLE.name, AUDIO_ENABLE.defaultValue));
    EXPECT_TRUE(PlayerPrefs::GetBool(MUSIC_ENABLE.name, MUSIC_ENABLE.defaultValue));

    EXPECT_EQ(EnginePrefs::GetInt(COIN.name, COIN.defaultValue), 0);
    for (const auto& stock : BOOSTER_STOCK) EXPECT_EQ(EnginePrefs::GetInt(stock.name, stock.defaultValue), 0);
    for (const auto& promo : {PROMOTION, PROMO_RAINBOW, PROMO_SUPERAIM, PROMO_SUPERSWAP, PROMO_DRAGONEGG})
        EXPECT_EQ(EnginePrefs::GetInt(promo.name, promo.defaultValue), 0);
    EXPECT_EQ(EnginePrefs::GetInt(INSTALLED.For("https://example.org/app?id=1"), INSTALLED.defaultValue), 0);
    // Asked with HasKey because this key is expected to be absent, not to hold a default.
    EXPECT_FALSE(EnginePrefs::HasKey(TIME_REWARD.name));

    ASSERT_TRUE(PlayerPrefs::Flush());
    const auto records = Records(ReadText(Plain()));
    // 300 unlock records, one star record and the three flags Rated, AudioEnable and MusicEnable
    // make 304. The engine reads above go to the other store and add nothing here.
    EXPECT_EQ(records.size(), 300u + 1u + 3u);
    for (const char* record : {"LevelUnlocked-1 : False : System.Boolean", "LevelUnlocked-300 : False : System.Boolean",
                               "LevelStar-1 : 0 : System.Int32", "Rated : False : System.Boolean",
                               "AudioEnable : True : System.Boolean", "MusicEnable : True : System.Boolean"})
        EXPECT_EQ(records.count(record), 1u) << record;
    // Engine keys never reach the file.
    for (const std::string& r : records) EXPECT_NE(r.rfind("coin ", 0), 0u) << r;
}

// Names of both stores and the prefixes of numbered keys share one set. insert() reports false in
// second when the name is already there, which points at the duplicate.
TEST(PrefKeysTable, EveryKeyNameIsDistinct) {
    using namespace PrefKeys;
    std::set<std::string_view> names;
    for (std::string_view name :
         {LEVEL_UNLOCKED.prefix, LEVEL_STAR.prefix, LEVEL_HIGH_SCORE.prefix, LAST_VISITED_LEVEL.name, RATED.name,
          AUDIO_ENABLE.name, MUSIC_ENABLE.name, COIN.name, PROMOTION.name, PROMO_RAINBOW.name, PROMO_SUPERAIM.name,
          PROMO_SUPERSWAP.name, PROMO_DRAGONEGG.name, INSTALLED.prefix, TIME_REWARD.name})
        EXPECT_TRUE(names.insert(name).second) << name;
    for (const auto& stock : BOOSTER_STOCK) EXPECT_TRUE(names.insert(stock.name).second) << stock.name;
}

}  // namespace
}  // namespace lp::test
