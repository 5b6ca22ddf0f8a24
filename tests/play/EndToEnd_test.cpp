// Whole runs of the game binary on levels written for the test: a win from
// one shot with its stored results, a loss after the ten-bubble offer, and a
// retry from the lose menu.

#include "EndToEndFixture.h"

namespace {

using endtoend::EndToEnd;
using endtoend::OneColour;

// Window pixels of the menus' buttons on the 540 x 960 screen.
constexpr const char* kNoThanks = "270 674";
constexpr const char* kRetry = "270 612";
constexpr const char* kNext = "270 612";

TEST_F(EndToEnd, OneShotWinsAndStoresTheResults) {
    WriteLevels(OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 3));
    const lp::JsonValue dump = Run("400 shoot 90\n", 1400);
    EXPECT_EQ(Popups(dump), std::vector<std::string>{"WinMenu"});
    EXPECT_NE(log.find("Win Screen"), std::string::npos) << log;
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;

    const std::string prefs = dir_.Read("data/PlayerPrefs.txt");
    EXPECT_NE(prefs.find("LevelStar-1 : "), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("LevelHighScore-1 : "), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("LevelUnlocked-2 : True"), std::string::npos) << prefs;

    ASSERT_NE(dump.Find("stars"), nullptr);
    const int coins = static_cast<int>(dump.Find("stars")->Find("coins")->AsNumber());
    EXPECT_GE(coins, 1);
    lp::EnginePrefs::Close();
    lp::Storage::SetPersistentDataPath(dir_ / "data");
    EXPECT_EQ(lp::EnginePrefs::GetInt("coin", -1), coins);
}

TEST_F(EndToEnd, RunningOutOfBubblesEndsInTheLoseMenuAfterTheOffer) {
    WriteLevels(OneColour({{{5, 8, 0, 51, -1}}}, 1));
    // The offer opens about five seconds after the shot; its "No thanks" is tapped.
    const lp::JsonValue offer = Run("400 shoot 90\n", 720);
    EXPECT_EQ(Popups(offer), std::vector<std::string>{"_10ExtraPopup"});
    const std::string script = std::string("400 shoot 90\n750 down ") + kNoThanks + "\n752 up " + kNoThanks + "\n";
    const lp::JsonValue dump = Run(script, 1250);
    EXPECT_EQ(Popups(dump), std::vector<std::string>{"LoseMenu"});
    EXPECT_EQ(dump.Find("movesLeft")->AsNumber(), 0);
    EXPECT_TRUE(dump.Find("gameEnded")->AsBool());
    const std::string prefs = dir_.Read("data/PlayerPrefs.txt");
    EXPECT_EQ(prefs.find("LevelUnlocked-2"), std::string::npos) << prefs;

    // Retry plays the same level again from the start.
    const lp::JsonValue retried = Run(script + "1300 down " + kRetry + "\n1302 up " + kRetry + "\n", 1500);
    EXPECT_TRUE(Popups(retried).empty());
    EXPECT_FALSE(retried.Find("gameEnded")->AsBool());
    EXPECT_EQ(retried.Find("movesLeft")->AsNumber(), 1);
    EXPECT_EQ(retried.Find("level")->AsNumber(), 1);

    // The map button leaves for the level map.
    const lp::JsonValue left = Run(script + "1300 tap MapButton\n", 1400);
    EXPECT_EQ(left["scene"].AsString(), "LevelSelect");
}

TEST_F(EndToEnd, NextOnTheWinMenuGoesToTheMap) {
    WriteLevels(OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 1));
    // The interstitial before the win menu would take this tap; it has tests of its own.
    dir_.Write("data/ads.json", R"({"interstitial": false})");
    const lp::JsonValue dump = Run(std::string("400 shoot 90\n1300 down ") + kNext + "\n1302 up " + kNext + "\n", 1400);
    EXPECT_EQ(dump["scene"].AsString(), "LevelSelect");
}

}  // namespace
