// The game binary from its start, driven by taps and the back key: home to
// the map, a level played and won, back on the map with the marker moved on;
// and a map whose fifth level document is broken.

#include "MapFlowFixture.h"

namespace mapflow {
namespace {

// The splash lasts four seconds: the home screen is up from frame 241.
constexpr const char* kHomeToLevelOne =
    "260 tap PlayButton\n"
    "340 tap Level1\n"
    "420 tap PlayButton\n";

TEST_F(MapFlow, HomeMapDialogPlayWinNextAndTheMarkerStandsOnTheNextLevel) {
    WriteLevels({{1, OneShotWin().Text()}});
    Unlock({2});
    const lp::JsonValue map = Run("260 tap PlayButton\n", 330);
    EXPECT_EQ(map["scene"].AsString(), "LevelSelect");
    EXPECT_EQ(map["map"]["marker"].AsNumber(), 2) << "the marker starts on the highest unlocked level";

    const lp::JsonValue dialog = Run(kHomeToLevelOne, 410);
    EXPECT_EQ(Strings(dialog, "popups"), std::vector<std::string>{"ConfirmPlayMenu"});
    EXPECT_EQ(dialog["map"]["marker"].AsNumber(), 1);
    EXPECT_TRUE(Has(Strings(dialog, "controls"), "PlayButton"));

    const lp::JsonValue loading = Run(kHomeToLevelOne, 470);
    EXPECT_EQ(loading["scene"].AsString(), "TransitionScene");

    // The win brings an interstitial ad first; its close control is in the top right corner.
    const std::string script =
        std::string(kHomeToLevelOne) + "880 shoot 90\n1790 down 491 48\n1792 up 491 48\n1800 tap NextButton\n";
    const lp::JsonValue won = Run(script, 1790);
    EXPECT_EQ(won["scene"].AsString(), "GameScene");
    EXPECT_EQ(won["level"].AsNumber(), 1);
    EXPECT_EQ(Strings(won, "popups"), std::vector<std::string>{"WinMenu"});

    // Back on the map the marker walks on to level 2, then its dialog opens.
    const lp::JsonValue walking = Run(script, 1890);
    EXPECT_EQ(walking["scene"].AsString(), "LevelSelect");
    EXPECT_TRUE(Strings(walking, "popups").empty());
    const lp::JsonValue next = Run(script, 2000);
    EXPECT_EQ(next["map"]["marker"].AsNumber(), 2);
    EXPECT_EQ(Strings(next, "popups"), std::vector<std::string>{"ConfirmPlayMenu"});
    EXPECT_GE(next["map"]["stars"].AsNumber(), 1);
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;
}

TEST_F(MapFlow, AFreshInstallsPlayGoesStraightToLevelOne) {
    WriteLevels();
    const lp::JsonValue dump = Run("260 tap PlayButton\n", 320);
    EXPECT_EQ(dump["scene"].AsString(), "GameScene");
    EXPECT_EQ(dump["level"].AsNumber(), 1);
    EXPECT_EQ(dump["mode"].AsNumber(), 0);
}

TEST_F(MapFlow, TheBackKeyLeadsFromTheMapHomeAndFromHomeOut) {
    WriteLevels();
    Unlock({2});
    const lp::JsonValue home = Run("260 tap PlayButton\n360 back\n", 400);
    EXPECT_EQ(home["scene"].AsString(), "HomeScene");
    // Quitting ends the run before its frame count, with status 0.
    const lp::JsonValue out = Run("260 tap PlayButton\n360 back\n420 back\n", 2000);
    EXPECT_LT(out["frame"].AsNumber(), 2000);
}

TEST_F(MapFlow, ABrokenLevelShowsAsUnavailableAndTheOthersStillPlay) {
    WriteLevels({{5, "{\"Level\": {\"@star1\": }"}});
    Unlock({2, 3, 4, 5, 6});
    const lp::JsonValue notice = Run("260 tap PlayButton\n340 tap Level5\n", 380);
    EXPECT_EQ(notice["scene"].AsString(), "LevelSelect");
    EXPECT_EQ(Strings(notice, "popups"), std::vector<std::string>{"UnavailableNotice"});
    EXPECT_NE(log.find("level 5"), std::string::npos) << log;

    const lp::JsonValue played = Run("260 tap PlayButton\n340 tap Level6\n420 tap PlayButton\n", 520);
    EXPECT_EQ(played["scene"].AsString(), "GameScene");
    EXPECT_EQ(played["level"].AsNumber(), 6);
}

}  // namespace
}  // namespace mapflow
