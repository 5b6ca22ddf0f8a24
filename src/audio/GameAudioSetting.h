#pragma once
// The settings panel's sound part: a switch for sound effects and one for
// music. Each time the panel is enabled it reads both switches from the
// game's preference file and sets its toggles from them; the toggles' events
// land in SetSFXEnable and SetMusicEnable, which apply the switch and store
// it with a flush.
//
// File keys: "AudioEnable" and "MusicEnable" (booleans, default true).

#include "audio/CustomToggle.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class GameAudioSetting : public lp::Component {
public:
    /// The two switches (either may be missing).
    lp::Ref<CustomToggle> SFXToggle;
    lp::Ref<CustomToggle> MusicToggle;

    /// The switches as last read from the file (true until a panel is enabled).
    static inline bool SoundEnabling = true;
    static inline bool MusicEnabling = true;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// The sound-effects switch: applies it, stores "AudioEnable", flushes.
    static void SetSFXEnable(bool enable);
    /// The music switch: when an audio manager exists, applies it and plays
    /// or pauses the music; then stores "MusicEnable" and flushes.
    static void SetMusicEnable(bool enable);
    /// Reads both stored switches into SoundEnabling and MusicEnabling and
    /// applies them to the audio manager's switches (nothing is stored).
    static void ApplyStoredSwitches();
    /// Binds both toggles' events to the two setters above.
    void BindToggles();

    std::string TypeName() const override { return "GameAudioSetting"; }

protected:
    void OnEnable() override;

private:
    static bool ReadSwitch(bool music);
    static void StoreSwitch(bool music, bool enable);
};
