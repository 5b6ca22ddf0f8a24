// Whole runs of the game binary on levels written for the test: a win from
// one shot with its stored results, a loss after the ten-bubble offer, and a
// retry from the lose menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/LevelDocs.h"
#include "board/MapData.h"
#include "common/TempDir.h"
#include "platform/EnginePrefs.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

leveldocs::Doc OneColour(std::initializer_list<std::array<int, 5>> entries, int moves) {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.bubbles.clear();
    for (const auto& e : entries) d.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
    d.Set("@remainingBubble", leveldocs::Str(std::to_string(moves)));
    d.Set("@randomRedChance", leveldocs::Str("0"));
    d.Set("@cannonRedChance", leveldocs::Str("0,0,0,0,0,0"));
    d.Set("@forcedFirstBubble", leveldocs::Str("0"));
    d.Set("@forcedSecondBubble", leveldocs::Str("0"));
    return d;
}

// Window pixels of the menus' buttons on the 540 x 960 screen.
constexpr const char* kNoThanks = "270 674";
constexpr const char* kRetry = "270 612";
constexpr const char* kNext = "270 612";

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    void TearDown() override {
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath("");
    }

    /// Every level the cache loads exists; level 1 is the test's.
    void WriteLevels(const leveldocs::Doc& first) const {
        for (int level = 1; level <= 300; ++level)
            lp::test::WriteText(dir_ / ("assets/" + MapData::ResourcePath(level) + ".json"),
                                (level == 1 ? first : leveldocs::Doc::Valid()).Text());
    }

    /// Runs level 1 with the script for frames frames; returns the dump.
    lp::JsonValue Run(const std::string& script, int frames) {
        dir_.Write("input.txt", script);
        std::string cmd = Quoted(LP_BINARY) + " --headless --level 1 --frames " + std::to_string(frames);
        cmd += " --assets " + Quoted(dir_ / "assets") + " --data-dir " + Quoted(dir_ / "data");
        cmd += " --input " + Quoted(dir_ / "input.txt") + " --dump-state " + Quoted(dir_ / "state.json");
        cmd += " >/dev/null 2>" + Quoted(dir_ / "err");
        const int status = std::system(cmd.c_str());
        log = dir_.Read("err");
        EXPECT_EQ(status, 0) << log;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(dir_.Read("state.json"), dump, error)) << error;
        return dump;
    }

    static std::vector<std::string> Popups(const lp::JsonValue& dump) {
        std::vector<std::string> names;
        if (const lp::JsonValue* p = dump.Find("popups"))
            for (const lp::JsonValue& v : p->Items()) names.push_back(v.AsString());
        return names;
    }

    std::string log;
    lp::test::TempDir dir_;
};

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
    const lp::JsonValue dump =
        Run(std::string("400 shoot 90\n1300 down ") + kNext + "\n1302 up " + kNext + "\n", 1400);
    EXPECT_EQ(dump["scene"].AsString(), "LevelSelect");
}

}  // namespace
