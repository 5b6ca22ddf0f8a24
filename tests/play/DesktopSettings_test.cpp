// The desktop settings: stored in the preference file, in effect from the
// first frame of a run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "art/BubbleArt.h"
#include "common/TempDir.h"
#include "persistence/GameSettings.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

TEST(DesktopSettings, StoredValuesComeBackAndBadVolumesAreTamed) {
    lp::test::TempDir dir;
    // The path must point at the temporary folder before anything is saved, or the test would
    // write to another preference file.
    lp::Storage::SetPersistentDataPath(dir.path());
    Utilities::PlayerPrefs::ResetForTests();
    GameSettings::colourBlindSymbols = false;
    GameSettings::soundVolume = 0.25f;
    GameSettings::musicVolume = 3;  // out of range: stored as the most there is
    GameSettings::fullScreen = true;
    GameSettings::reduceMotion = true;
    GameSettings::Save();
    // Both resets are needed: this one drops the values held in the statics, the next the
    // preferences held in memory. Without them Load could pass on leftovers.
    GameSettings::ResetStatics();
    Utilities::PlayerPrefs::ResetForTests();  // as a new run reads the file
    GameSettings::Load();
    EXPECT_FALSE(GameSettings::colourBlindSymbols);
    EXPECT_FLOAT_EQ(GameSettings::soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(GameSettings::musicVolume, 1.0f);
    EXPECT_TRUE(GameSettings::fullScreen);
    EXPECT_TRUE(GameSettings::reduceMotion);
    EXPECT_FLOAT_EQ(GameSettings::PanFactor(), GameSettings::kReducedPanFactor);
    // Settings, preferences and path are shared by the whole process, so they are put back for
    // later tests.
    GameSettings::ResetStatics();
    Utilities::PlayerPrefs::ResetForTests();
    lp::Storage::SetPersistentDataPath("");
}

TEST(DesktopSettings, SymbolsOffRedrawsTheBubblesAlreadyMadeInPlace) {
    auto red = BubbleArt::Colour(1);
    // This is a copy of the pixels, so it still holds the old picture after the texture is redrawn
    // in place.
    const auto withSymbol = red->texture->pixels();
    const uint64_t version = red->texture->version();
    BubbleArt::SetSymbolsShown(false);
    EXPECT_EQ(BubbleArt::Colour(1), red) << "the same sprite, so bubbles on screen follow";
    EXPECT_GT(red->texture->version(), version);
    EXPECT_NE(red->texture->pixels(), withSymbol);
    BubbleArt::SetSymbolsShown(true);
    EXPECT_EQ(red->texture->pixels(), withSymbol);
}

// Frame at which a level's start sequence is over (the dump's gameStarted), or -1.
int StartFrame(bool reduceMotion) {
    lp::test::TempDir data;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game process starts.
    std::ofstream(data / "PlayerPrefs.txt")
        << "ReduceMotion : " << (reduceMotion ? "True" : "False") << " : System.Boolean";
    // Each try is a new run from frame 0, so the answer is a multiple of 30 and up to 30 frames
    // late.
    for (int frames = 60; frames <= 900; frames += 30) {
        std::string cmd = std::string(LP_BINARY) + " --headless --level 150 --frames " + std::to_string(frames) +
                          " --data-dir " + data.path() + " --dump-state " + (data / "s.json") + " 2>/dev/null";
        int rc = std::system(cmd.c_str());
        // A run that fails gives -2, apart from the -1 of a start that never came; the caller
        // rejects both.
        if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return -2;
        lp::JsonValue dump;
        std::string error;
        if (lp::Json::Parse(data.Read("s.json"), dump, error) && dump["gameStarted"].AsBool()) return frames;
    }
    return -1;
}

TEST(DesktopSettings, ReducedMotionShortensTheCameraPanFromTheFirstFrame) {
    const int normal = StartFrame(false), reduced = StartFrame(true);
    ASSERT_GT(normal, 0);
    ASSERT_GT(reduced, 0);
    // With steps of 30, a gap of more than 60 means at least 90: a reduced start at 300 needs a
    // normal one at 390 or later.
    EXPECT_LT(reduced + 60, normal) << "normal " << normal << ", reduced " << reduced;
}

}  // namespace
