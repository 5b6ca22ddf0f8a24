/*
 * Carries the two sound switches between the preference file, the panel's toggles and
 * AudioClipManager. OnEnable reads the file and sets the toggles; once BindToggles has run, a
 * toggle's event reaches a setter that applies and stores the new state.
 */
#include "audio/GameAudioSetting.h"

#include "audio/AudioClipManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"

namespace {
const PrefKeys::Key<bool>& KeyOf(bool music) { return music ? PrefKeys::MUSIC_ENABLE : PrefKeys::AUDIO_ENABLE; }
}  // namespace

// The only place the panel touches the preference file.
bool GameAudioSetting::ReadSwitch(bool music) {
    const PrefKeys::Key<bool>& key = KeyOf(music);
    return Utilities::PlayerPrefs::GetBool(key.name, key.defaultValue);
}

void GameAudioSetting::StoreSwitch(bool music, bool enable) {
    Utilities::PlayerPrefs::SetBool(KeyOf(music).name, enable);
    Utilities::PlayerPrefs::Flush();
}

void GameAudioSetting::OnEnable() {
    SoundEnabling = ReadSwitch(false);
    MusicEnabling = ReadSwitch(true);
    // With the delegates bound, SetToggle calls the setter too, so enabling the panel also applies
    // and stores the value just read.
    if (CustomToggle* t = SFXToggle.get()) t->SetToggle(SoundEnabling);
    if (CustomToggle* t = MusicToggle.get()) t->SetToggle(MusicEnabling);
}

void GameAudioSetting::ApplyStoredSwitches() {
    SoundEnabling = ReadSwitch(false);
    MusicEnabling = ReadSwitch(true);
    AudioClipManager::isSound = SoundEnabling;
    AudioClipManager::isMusic = MusicEnabling;
}

void GameAudioSetting::BindToggles() {
    if (CustomToggle* t = SFXToggle.get()) t->toggleDelegate = [](bool on) { SetSFXEnable(on); };
    if (CustomToggle* t = MusicToggle.get()) t->toggleDelegate = [](bool on) { SetMusicEnable(on); };
}

void GameAudioSetting::SetSFXEnable(bool enable) {
    AudioClipManager::isSound = enable;
    StoreSwitch(false, enable);
}

void GameAudioSetting::SetMusicEnable(bool enable) {
    // Uses instance, not GetInstance, so flipping the switch makes no manager; one adopted later
    // takes the stored value. isMusic must be set before Play, which returns at once while it is
    // off.
    if (AudioClipManager* m = AudioClipManager::instance) {
        AudioClipManager::isMusic = enable;
        if (enable)
            m->Play();
        else
            m->Pause();
    }
    StoreSwitch(true, enable);
}

void GameAudioSetting::ResetStatics() {
    SoundEnabling = true;
    MusicEnabling = true;
}
