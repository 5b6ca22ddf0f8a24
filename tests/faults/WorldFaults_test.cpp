// Faults of the world around the game: a read-only data folder, a full disk,
// no font, no sound device, no network. A first run wins level 1 and so
// saves stars and coins; then the same level is played again under the
// fault. Each fault must be named in the log (and on screen when progress
// cannot be kept), play must go on to the win menu, and what was saved
// before must still load, whole.
//
// The faults are made for real where the system lets a test do it without
// privileges: the run goes into new user and mount (or network) namespaces
// (unshare), where a read-only bind mount, a small full tmpfs, an empty
// folder over the system fonts or a network with no interface can be set up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "play/EndToEndFixture.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

using endtoend::EndToEnd;
using endtoend::OneColour;
using lp::test::Quoted;
using Utilities::PlayerPrefs;

struct Fault {
    const char* name;
    const char* unshare;  // the namespaces the run needs
    // Shell lines run inside them before the game, with $W the test folder
    // and $D the data folder the game is given; and after it.
    const char* before;
    const char* after;
    const char* data;      // the data folder the game gets, under $W
    const char* env;       // variables the game runs with
    bool headless;         // audio is only opened in a window
    const char* options;   // more of the game's options
    const char* logged;    // what the log must say
    bool saves;            // whether the win under the fault can be stored; the player is told on screen when not
    bool home = false;     // the home screen is shown under the fault too (the remote configuration is asked there)
};

const Fault kFaults[] = {
    {"ReadOnlyDataFolder", "-r -m", "mount --bind \"$D\" \"$D\" && mount -o remount,bind,ro \"$D\"", "", "data", "",
     true, "", "Read-only file system", false},
    // The saved files copied into a small tmpfs, the rest of it filled.
    {"FullDisk", "-r -m",
     "mkdir -p \"$D\" && mount -t tmpfs -o size=512k tmpfs \"$D\" && cp -a \"$W/data/.\" \"$D/\" && "
     "{ dd if=/dev/zero of=\"$D/filler\" bs=4k 2>/dev/null; true; }",
     "rm -f \"$D/filler\" && rm -rf \"$W/data\" && cp -a \"$D/.\" \"$W/data/\"", "disk", "", true, "",
     "No space left on device", false},
    // Text is drawn (and the font looked for) for the screenshot.
    {"NoFont", "-r -m", "mkdir -p \"$W/nofonts\" && mount --bind \"$W/nofonts\" /usr/share/fonts", "", "data",
     "HOME=\"$W\" LP_FONT_DIR=", true, "--screenshot \"$W/shot.png@1390\"", "no DejaVu Sans font found", true},
    {"NoSoundDevice", "", "", "", "data", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-device", false, "",
     "no sound device", true},
    {"NoNetwork", "-r -n", "", "", "data", "", true, "--config-server http://lanternpop.example",
     "Remote configuration: main document not received", true, true},
};

bool CanUnshare(const std::string& flags) {
    return flags.empty() || std::system(("unshare " + flags + " true >/dev/null 2>&1").c_str()) == 0;
}

class WorldFaults : public EndToEnd, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        WriteLevels(OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 3));
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        EndToEnd::TearDown();
    }

    // The stores of the data folder as the next start reads them; load
    // problems are logged, and returned in loadLog.
    void ReadStores(int& stars, int& coins) {
        lp::EnginePrefs::Close();
        PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath(dir_ / "data");
        {
            lp::LogCapture captured;
            stars = PlayerPrefs::GetInt(PrefKeys::LEVEL_STAR.For(1));
            coins = lp::EnginePrefs::GetInt(PrefKeys::COIN.name);
            loadLog = captured.Text();
        }
        lp::EnginePrefs::Close();
        PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
    }

    // Level 1 played to its win menu under the fault; returns the dump.
    lp::JsonValue RunUnder(const Fault& f) {
        const std::string script =
            "W=" + Quoted(dir_.path()) + "; D=\"$W/" + f.data + "\"\n" + (*f.before ? std::string(f.before) + " || exit 90\n" : "") +
            f.env + " " + Quoted(LP_BINARY) + (f.headless ? " --headless" : "") + " --level 1 --frames 1400 " + f.options +
            " --assets \"$W/assets\" --data-dir \"$D\" --input \"$W/input.txt\" --dump-state \"$W/state.json\" 2>\"$W/err\"\n"
            "status=$?\n" +
            // The home screen runs paced as in a window (three seconds), not
            // headless: a headless run ends in a fraction of a second, before
            // the remote configuration's answer (or its failure) is back.
            (f.home ? f.env + std::string(" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_CALM=0 ") + Quoted(LP_BINARY) +
                          " --scene HomeScene --frames 180 " + f.options +
                          " --assets \"$W/assets\" --data-dir \"$D\" --dump-state \"$W/home.json\" 2>>\"$W/err\"\n"
                    : std::string()) +
            (*f.after ? std::string(f.after) + " || exit 91\n" : "") + "exit $status\n";
        dir_.Write("input.txt", "400 shoot 90\n");
        dir_.Write("run.sh", script);
        const std::string cmd = (*f.unshare ? "unshare " + std::string(f.unshare) + " " : std::string()) + "sh " +
                                Quoted(dir_ / "run.sh") + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        log = dir_.Read("err");
        EXPECT_EQ(status, 0) << "the run under the fault ended badly\n" << log;
        lp::JsonValue dump;
        std::string error;
        EXPECT_TRUE(lp::Json::Parse(dir_.Read("state.json"), dump, error)) << error;
        return dump;
    }

    std::string loadLog;
};

TEST_P(WorldFaults, TheFaultIsNamedPlayGoesOnAndNothingSavedIsLost) {
    const Fault& f = GetParam();
    if (!CanUnshare(f.unshare)) GTEST_SKIP() << "this system lets no test make namespaces (unshare " << f.unshare << ")";

    Run("400 shoot 90\n", 1400);
    ASSERT_NE(log.find("Win Screen"), std::string::npos) << log;
    int savedStars = 0, savedCoins = 0;
    ReadStores(savedStars, savedCoins);
    ASSERT_GE(savedStars, 1);
    ASSERT_EQ(savedCoins, savedStars);
    const std::string savedFile = dir_.Read("data/PlayerPrefs.txt");

    const lp::JsonValue dump = RunUnder(f);
    EXPECT_NE(log.find(f.logged), std::string::npos) << "the log does not say \"" << f.logged << "\":\n" << log;
    EXPECT_EQ(Popups(dump), std::vector<std::string>{"WinMenu"}) << "play did not go on to the win\n" << log;
    // On screen, with the win menu: "Progress cannot be saved" exactly when it cannot.
    const lp::JsonValue* notice = dump.Find("notice");
    ASSERT_NE(notice, nullptr);
    if (f.saves)
        EXPECT_TRUE(notice->IsNull()) << notice->AsString();
    else
        EXPECT_TRUE(notice->IsString() && notice->AsString().rfind("Progress cannot be saved: ", 0) == 0)
            << "the win menu does not say progress cannot be saved\n" << log;

    if (f.home) {
        // What the player sees at home: the offers that need the network are hidden.
        lp::JsonValue home;
        std::string error;
        ASSERT_TRUE(lp::Json::Parse(dir_.Read("home.json"), home, error)) << error;
        std::vector<std::string> controls;
        for (const lp::JsonValue& v : home.Find("controls")->Items()) controls.push_back(v.AsString());
        EXPECT_NE(std::find(controls.begin(), controls.end(), "PlayButton"), controls.end());
        EXPECT_EQ(std::find(controls.begin(), controls.end(), "FreeCoinBTN"), controls.end());
    }

    int stars = 0, coins = 0;
    ReadStores(stars, coins);
    EXPECT_EQ(loadLog, "") << "the stores do not load cleanly after the run";
    EXPECT_EQ(stars, savedStars);
    if (f.saves) {
        EXPECT_EQ(coins, savedCoins + stars) << "the second win's coins";
    } else {
        EXPECT_EQ(coins, savedCoins) << "coins changed where nothing could be stored";
        EXPECT_EQ(dir_.Read("data/PlayerPrefs.txt"), savedFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, WorldFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

}  // namespace
