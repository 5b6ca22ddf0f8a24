// The scene flow through the game binary, headless, with taps and the back
// key: pausing and leaving a shipped level, and a lost level played again
// through the loading scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/LevelDocs.h"
#include "board/MapData.h"
#include "common/TempDir.h"
#include "platform/Json.h"

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

class SceneFlowRun : public ::testing::Test {
protected:
    /// Runs the binary for frames frames with the script; returns the dump.
    lp::JsonValue Run(const std::string& args, const std::string& script, int frames) {
        dir_.Write("input.txt", script);
        std::string cmd = Quoted(LP_BINARY) + " --headless " + args + " --frames " + std::to_string(frames);
        cmd += " --data-dir " + Quoted(dir_ / "data") + " --input " + Quoted(dir_ / "input.txt");
        cmd += " --dump-state " + Quoted(dir_ / "state.json") + " >/dev/null 2>" + Quoted(dir_ / "err");
        const int status = std::system(cmd.c_str());
        log = dir_.Read("err");
        EXPECT_EQ(status, 0) << log;
        EXPECT_EQ(log.find("no control named"), std::string::npos) << log;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(dir_.Read("state.json"), dump, error)) << error;
        return dump;
    }
    static std::string Popups(const lp::JsonValue& dump) {
        std::string names;
        if (const lp::JsonValue* p = dump.Find("popups"))
            for (const lp::JsonValue& v : p->Items()) names += (names.empty() ? "" : ",") + v.AsString();
        return names;
    }

    std::string log;
    lp::test::TempDir dir_;
};

TEST_F(SceneFlowRun, PauseTheBackKeyClosesItPauseAgainAndLeaveForTheMap) {
    // Level 3 is in play by frame 300.
    const std::string script =
        "320 tap PauseButton\n"
        "380 back\n"
        "460 tap PauseButton\n"
        "520 tap HomeButton\n";
    const lp::JsonValue paused = Run("--level 3 --no-tutorials", script, 370);
    EXPECT_TRUE(paused["gamePaused"].AsBool());
    EXPECT_EQ(Popups(paused), "PauseMenu");

    const lp::JsonValue resumed = Run("--level 3 --no-tutorials", script, 450);
    EXPECT_FALSE(resumed["gamePaused"].AsBool());
    EXPECT_EQ(Popups(resumed), "");

    const lp::JsonValue again = Run("--level 3 --no-tutorials", script, 510);
    EXPECT_TRUE(again["gamePaused"].AsBool());

    // A puzzle level is left for the level map.
    const lp::JsonValue left = Run("--level 3 --no-tutorials", script, 580);
    EXPECT_EQ(left["scene"].AsString(), "LevelSelect");
}

TEST_F(SceneFlowRun, LosingThenRetryStartsTheSameLevelAgainThroughTheLoadingScene) {
    // One kit out of reach and one bubble: the shot cannot win.
    leveldocs::Doc doc = leveldocs::Doc::Valid();
    doc.bubbles = {leveldocs::Doc::Bubble(5, 8, 0, 51, -1)};
    doc.Set("@remainingBubble", leveldocs::Str("1"));
    doc.Set("@forcedFirstBubble", leveldocs::Str("1"));
    for (int level = 1; level <= 300; ++level)
        lp::test::WriteText(dir_ / ("assets/" + MapData::ResourcePath(level) + ".json"),
                            (level == 1 ? doc : leveldocs::Doc::Valid()).Text());
    const std::string args = "--level 1 --assets " + Quoted(dir_ / "assets");
    const std::string lose = "400 shoot 60\n750 tap CloseAddExtraBubble\n";
    const lp::JsonValue lost = Run(args, lose, 1250);
    ASSERT_EQ(Popups(lost), "LoseMenu");

    const std::string retry = lose + "1300 tap RetryButton\n";
    const lp::JsonValue loading = Run(args, retry, 1320);
    EXPECT_EQ(loading["scene"].AsString(), "TransitionScene");

    const lp::JsonValue again = Run(args, retry, 1500);
    EXPECT_EQ(again["scene"].AsString(), "GameScene");
    EXPECT_EQ(again["level"].AsNumber(), 1);
    EXPECT_FALSE(again["gameEnded"].AsBool());
    EXPECT_EQ(again["movesLeft"].AsNumber(), 1);
    EXPECT_EQ(Popups(again), "");
}

}  // namespace
