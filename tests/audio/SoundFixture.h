#pragma once
// Shared by the game-audio tests: a clean engine with the silent backend,
// both switches on, no audio manager, and the preference file in a fresh
// temporary data folder.

#include <string>

#include "audio/AudioClipManager.h"
#include "common/TempDir.h"
#include "persistence/PlayerPrefs.h"
#include "platform/AudioFixture.h"
#include "platform/AudioSystem.h"
#include "platform/NullAudioBackend.h"
#include "platform/Resources.h"
#include "platform/UIButton.h"
#include "scenes/ClassWideState.h"

class SoundTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ResetSwitches();
        lp::Storage::SetPersistentDataPath(dataDir_.path());
        Utilities::PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        AudioTest::TearDown();
        lp::UIButton::SetPressSound({});
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
        ResetSwitches();
    }
    // What a new run starts with.
    static void ResetSwitches() { ClassWideState::ResetAll(); }
    // A restart: the file is read again and the switches are back on.
    static void Restart() {
        Utilities::PlayerPrefs::ResetForTests();
        ResetSwitches();
    }
    std::string PrefsFileText() const { return dataDir_.Read("PlayerPrefs.txt"); }
    static size_t Plays() { return lp::AudioSystem::PlayLog().size(); }
    static const std::string& LastPlayed() { return lp::AudioSystem::PlayLog().back().clip; }

private:
    lp::test::TempDir dataDir_;
};
