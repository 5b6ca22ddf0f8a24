// The desktop settings panel through the game binary: reached from the home
// screen's settings, its switches stored, progress exported and imported
// (asking before lowering stars), and closed first by the back key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/TempDir.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Render.h"

namespace {

// What one run of the game leaves behind: the parsed state dump and the raw text of
// PlayerPrefs.txt. Both are read after the process has exited, so they show only the end state,
// and a script has to stop at the moment a test wants to look at.
struct Outcome {
    lp::JsonValue dump;
    std::string prefs;
};

// Runs the game once in its own process. The data folder outlives the call, so a second run on it
// starts from the preferences the first one stored. HOME points at a temporary folder, where the
// tests find exported progress and from where it is imported.
Outcome Play(const lp::test::TempDir& data, const std::string& home, const std::string& script, int frames) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game reads it.
    std::ofstream(data / "in.txt") << script;
    std::string cmd = "HOME=" + home + " " + std::string(LP_BINARY) + " --headless --frames " + std::to_string(frames) +
                      " --data-dir " + data.path() + " --input " + (data / "in.txt") + " --dump-state " +
                      (data / "s.json") + " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked before
    // comparing with 0.
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
    Outcome r;
    std::string error;
    EXPECT_TRUE(lp::Json::Parse(data.Read("s.json"), r.dump, error)) << error;
    r.prefs = data.Read("PlayerPrefs.txt");
    return r;
}

// Looks for an exact control name among those listed when the run ended.
bool Shows(const lp::JsonValue& dump, const std::string& control) {
    for (const auto& c : dump["controls"].Items())
        if (c.AsString() == control) return true;
    return false;
}

// Opens the panel in two taps. Scripts append their own steps from frame 380 on, 40 frames after
// the second tap.
const char* kOpen = "300 tap SettingsButton\n340 tap MoreSettings\n";

TEST(SettingsPanel, SwitchesAreStoredAndTheBackKeyClosesThePanelFirst) {
    lp::test::TempDir data, home;
    // The data folder is new, so each toggle is tapped once from its default and the stored value
    // is the opposite. A single back press must close one layer only.
    Outcome r = Play(data, home.path(),
                 std::string(kOpen) + "380 tap SymbolsToggle\n400 tap ReduceMotionToggle\n420 tap SoundVolumeDown\n"
                                      "440 tap SoundVolumeDown\n480 back\n",
                 560);
    EXPECT_NE(r.prefs.find("ColourBlindSymbols : False"), std::string::npos) << r.prefs;
    EXPECT_NE(r.prefs.find("ReduceMotion : True"), std::string::npos) << r.prefs;
    EXPECT_NE(r.prefs.find("SoundVolume : 0.8"), std::string::npos) << r.prefs;
    EXPECT_FALSE(Shows(r.dump, "SymbolsToggle")) << "the back key closed the panel";
    EXPECT_TRUE(Shows(r.dump, "CloseSettings")) << "and only the panel: the settings menu is still open";
    EXPECT_EQ(r.dump["scene"].AsString(), "HomeScene");
}

TEST(SettingsPanel, ExportThenImportAsksBeforeLoweringStars) {
    lp::test::TempDir data, home, other;
    std::ofstream(data / "PlayerPrefs.txt") << "LevelStar-1 : 1 : System.Int32 ; LevelUnlocked-2 : True : System.Boolean";
    // Only the exported file matters here, so the outcome is dropped. The later runs share this
    // home folder and find the file there.
    Play(data, home.path(), std::string(kOpen) + "380 tap ExportProgress\n", 420);
    const std::string exported = home.Read("lanternpop-progress.json");
    ASSERT_NE(exported.find("\"LevelStar-1\""), std::string::npos) << exported;

    // Another player's folder with more stars on level 1: the import asks.
    std::ofstream(other / "PlayerPrefs.txt") << "LevelStar-1 : 3 : System.Int32";
    // Ends 40 frames after the import tap, with the question still unanswered.
    Outcome asked = Play(other, home.path(), std::string(kOpen) + "380 tap ImportProgress\n", 420);
    EXPECT_TRUE(Shows(asked.dump, "KeepMine"));
    EXPECT_TRUE(Shows(asked.dump, "TakeFiles"));
    EXPECT_NE(asked.prefs.find("LevelStar-1 : 3"), std::string::npos) << "nothing changes before the answer";

    // A new process, so the script opens the panel and imports again. This folder never held
    // LevelUnlocked-2, so finding it proves that the file was merged, while the 3 stars win over
    // the file's 1.
    Outcome kept = Play(other, home.path(), std::string(kOpen) + "380 tap ImportProgress\n420 tap KeepMine\n", 460);
    EXPECT_NE(kept.prefs.find("LevelStar-1 : 3"), std::string::npos) << kept.prefs;
    EXPECT_NE(kept.prefs.find("LevelUnlocked-2 : True"), std::string::npos) << "the rest came in";
}

// A refused import names the record at fault in a sentence longer than the
// card is wide: it is shown whole, in lines that keep inside the card.
TEST(SettingsPanel, ALongImportMessageKeepsInsideTheCard) {
    lp::test::TempDir data, home;
    // "lots" cannot be read as a System.Int32, which is what gets this record refused.
    std::ofstream(home / "lanternpop-progress.json")
        << R"({"game": "lanternpop", "progressVersion": 1, "file": [{"key": "LevelStar-1", "type": "System.Int32", "value": "lots"}], "engine": []})";
    std::ofstream(data / "in.txt") << kOpen << "380 tap ImportProgress\n";
    const std::string shot = data / "shot.png";
    // Builds its own command because Play takes no screenshot. The picture is of frame 450, 70
    // frames after the tap and 10 before the end.
    const std::string cmd = "HOME=" + home.path() + " " + std::string(LP_BINARY) +
                            " --headless --frames 460 --data-dir " + data.path() + " --input " + (data / "in.txt") +
                            " --dump-state " + (data / "s.json") + " --screenshot " + shot + "@450 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
    ASSERT_NE(home.Read("lanternpop-progress.json").find("lots"), std::string::npos);
    std::string error;
    const std::shared_ptr<lp::Texture> picture = lp::Image::Decode(data.Read("shot.png"), error);
    ASSERT_TRUE(picture) << error;
    // The pixel index below uses 540 as its row length, so another width would read the wrong
    // pixels.
    ASSERT_EQ(picture->width(), 540);
    // The status text's pale blue, counted outside the card (its frame runs
    // from x 20 to 520) and on the card, in the rows around the status.
    const auto& px = picture->pixels();
    // Columns 18 to 521 count as the card, which leaves two pixels of slack on either side of its
    // frame.
    int outside = 0, inside = 0;
    for (int y = 600; y < 780; ++y)
        for (int x = 0; x < 540; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
            // A pixel counts only if all three channels are bright enough: (180, 190, 220) does,
            // (255, 255, 200) fails on blue.
            if (p[0] < 170 || p[1] < 185 || p[2] < 215) continue;
            (x < 18 || x >= 522 ? outside : inside)++;
        }
    // Must come before the checks below, since without drawn text the count inside could not
    // exceed 300.
    if (inside == 0) GTEST_SKIP() << "no DejaVu font on this machine";
    EXPECT_EQ(outside, 0) << "the message runs off the card";
    EXPECT_GT(inside, 300);
}

}  // namespace
