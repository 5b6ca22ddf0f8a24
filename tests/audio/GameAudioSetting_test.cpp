/*
 * Checks that the sound and music choices are read from the preference file, shown on the two
 * switches, applied to the AudioClipManager flags and written back. The path starts when a panel
 * is shown: the stored values land in SoundEnabling and MusicEnabling, the switches take that
 * state, and the event each one raises carries it on to isSound and isMusic. Those flags are
 * class-wide, so tests call Restart to put them back to on while the file stays.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SoundFixture.h"
#include "art/Sounds.h"
#include "audio/CustomToggle.h"
#include "audio/GameAudioSetting.h"
#include "platform/GameObject.h"

using namespace lp;

namespace {

class GameAudioSettingTest : public SoundTest {
protected:
    struct Panel {
        GameAudioSetting* setting;
        CustomToggle* sfx;
        CustomToggle* music;
    };
    // A settings panel as a scene lays it out: two switches with on and off
    // pictures, built inactive and then shown.
    static Panel MakePanel() {
        GameObject* root = GameObject::Create("Settings");
        root->SetActive(false);
        auto toggle = [root](const char* name) {
            GameObject* g = GameObject::Create(name, root->transform());
            CustomToggle* t = g->AddComponent<CustomToggle>();
            t->OnGroup = GameObject::Create("On", g->transform());
            t->OffGroup = GameObject::Create("Off", g->transform());
            return t;
        };
        Panel p{root->AddComponent<GameAudioSetting>(), toggle("SFX"), toggle("Music")};
        p.setting->SFXToggle = p.sfx;
        p.setting->MusicToggle = p.music;
        // The switches have to be assigned and bound before the panel is shown, because showing it
        // reads the stored choices and sets the switches, whose events then need a listener to
        // reach the audio flags.
        p.setting->BindToggles();
        root->SetActive(true);
        return p;
    }
    // Both pictures are compared, so a switch showing both or neither fails for either value of
    // on.
    static bool Shows(const CustomToggle* t, bool on) {
        return t->OnGroup->activeSelf() == on && t->OffGroup->activeSelf() == !on;
    }
};

TEST_F(GameAudioSettingTest, AFreshInstallReadsBothSwitchesOnAndStoresThemOn) {
    Panel p = MakePanel();
    EXPECT_TRUE(GameAudioSetting::SoundEnabling);
    EXPECT_TRUE(GameAudioSetting::MusicEnabling);
    EXPECT_TRUE(p.sfx->toggleState);
    EXPECT_TRUE(p.music->toggleState);
    EXPECT_TRUE(Shows(p.sfx, true));
    EXPECT_TRUE(Shows(p.music, true));
    EXPECT_TRUE(AudioClipManager::isSound);
    EXPECT_TRUE(AudioClipManager::isMusic);
    const std::string file = PrefsFileText();
    EXPECT_NE(file.find("AudioEnable : True : System.Boolean"), std::string::npos) << file;
    EXPECT_NE(file.find("MusicEnable : True : System.Boolean"), std::string::npos) << file;
}

TEST_F(GameAudioSettingTest, TheChoicesSurviveARestartOnceAPanelIsShown) {
    AudioClipManager::GetInstance();
    GameAudioSetting::SetSFXEnable(false);
    GameAudioSetting::SetMusicEnable(false);
    Restart();
    EXPECT_TRUE(AudioClipManager::isSound) << "until a panel is shown both switches are on";
    EXPECT_TRUE(AudioClipManager::isMusic);

    Panel p = MakePanel();
    EXPECT_FALSE(GameAudioSetting::SoundEnabling);
    EXPECT_FALSE(GameAudioSetting::MusicEnabling);
    EXPECT_FALSE(AudioClipManager::isSound);
    EXPECT_FALSE(AudioClipManager::isMusic);
    EXPECT_TRUE(Shows(p.sfx, false));
    EXPECT_TRUE(Shows(p.music, false));

    // Mixed choices come back mixed.
    p.music->Toggle();
    // The panel object outlives this restart, so hiding and showing it is what makes it read the
    // file again. Restart has put isSound back to true, so the false below can only come from the
    // stored choice.
    Restart();
    p.setting->gameObject()->SetActive(false);
    p.setting->gameObject()->SetActive(true);
    EXPECT_FALSE(AudioClipManager::isSound);
    EXPECT_TRUE(AudioClipManager::isMusic);
    EXPECT_TRUE(Shows(p.sfx, false));
    EXPECT_TRUE(Shows(p.music, true));
}

TEST_F(GameAudioSettingTest, TheMusicSwitchPausesAndResumesTheMusic) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->PlayMusic(Sounds::HomeMusic());
    Panel p = MakePanel();
    ASSERT_TRUE(m->music->isPlaying());
    p.music->Toggle();
    EXPECT_FALSE(AudioClipManager::isMusic);
    EXPECT_TRUE(m->music->isPaused());
    m->Play();
    EXPECT_TRUE(m->music->isPaused()) << "a scene asking for music while it is off gets none";
    p.music->Toggle();
    EXPECT_TRUE(AudioClipManager::isMusic);
    EXPECT_TRUE(m->music->isPlaying());
    const auto& log = AudioSystem::PlayLog();
    // Music is logged as a looping play and the switch taps are not, so counting loops leaves the
    // taps out. Resuming a paused tune adds no record, which keeps the count at 1.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const AudioPlayRecord& r) { return r.loop; }), 1)
        << "the same tune resumed, not a second one";
}

TEST_F(GameAudioSettingTest, TheSoundSwitchSilencesEffectsButNotMusic) {
    AudioClipManager* m = AudioClipManager::GetInstance();
    m->PlayMusic(Sounds::GameMusic());
    Panel p = MakePanel();
    p.sfx->Toggle();
    EXPECT_FALSE(AudioClipManager::isSound);
    // Counted after the tap, since the tap that turns sound off is itself played.
    const size_t before = Plays();
    m->Pop();
    m->Win();
    EXPECT_EQ(Plays(), before);
    EXPECT_TRUE(m->music->isPlaying());
}

TEST_F(GameAudioSettingTest, TappingASwitchTicksFlipsItAndTellsItsTarget) {
    AudioClipManager::GetInstance();
    GameObject* g = GameObject::Create("Switch");
    CustomToggle* t = g->AddComponent<CustomToggle>();
    t->OnGroup = GameObject::Create("On", g->transform());
    t->OffGroup = GameObject::Create("Off", g->transform());
    std::vector<bool> told;
    t->toggleDelegate = [&told](bool on) { told.push_back(on); };
    t->SetToggle(true);
    EXPECT_TRUE(Shows(t, true));
    EXPECT_EQ(Plays(), 0u) << "setting the state makes no sound";
    t->Toggle();
    EXPECT_FALSE(t->toggleState);
    EXPECT_TRUE(Shows(t, false));
    // LastPlayed reads the back of the log, so an empty log has to end the test here.
    ASSERT_EQ(Plays(), 1u);
    EXPECT_EQ(LastPlayed(), "sfxButtonTap");
    t->Toggle();
    t->SetToggle(true);  // unchanged, still reported
    // In order: SetToggle(true), the first Toggle to false, the second back to true, then the
    // repeated SetToggle(true).
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, true}));
}

TEST_F(GameAudioSettingTest, TurningSoundOffStillTicksButTurningItBackOnDoesNot) {
    // The tap comes before the switch changes.
    AudioClipManager::GetInstance();
    Panel p = MakePanel();
    const size_t before = Plays();
    // Sound is still on when this tap plays, so the count rises by 1. The next tap is asked for
    // while sound is off and adds nothing, although that tap turns it on.
    p.sfx->Toggle();
    EXPECT_EQ(Plays(), before + 1);
    p.sfx->Toggle();
    EXPECT_EQ(Plays(), before + 1);
    EXPECT_TRUE(AudioClipManager::isSound);
}

TEST_F(GameAudioSettingTest, WithoutAManagerTheMusicSwitchIsOnlyStored) {
    ASSERT_EQ(AudioClipManager::instance, nullptr);
    GameAudioSetting::SetMusicEnable(false);
    // The flag keeps its default here even though the stored choice is already off.
    EXPECT_TRUE(AudioClipManager::isMusic);
    EXPECT_EQ(AudioClipManager::instance, nullptr) << "the switch makes no manager";
    EXPECT_NE(PrefsFileText().find("MusicEnable : False"), std::string::npos);
}

TEST_F(GameAudioSettingTest, APanelWithoutSwitchesStillReadsTheFile) {
    GameAudioSetting::SetSFXEnable(false);
    Restart();
    GameObject::Create("Bare")->AddComponent<GameAudioSetting>();
    EXPECT_FALSE(GameAudioSetting::SoundEnabling);
    // Only the effects choice was stored, so the music choice falls back to on.
    EXPECT_TRUE(GameAudioSetting::MusicEnabling);
    EXPECT_TRUE(AudioClipManager::isSound) << "with no switch to raise an event nothing is applied";
}

}  // namespace
