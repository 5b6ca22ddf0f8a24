#pragma once
// The player's desktop settings, kept in the preference file: colour-blind
// symbols, sound and music volume, full screen and reduced motion. Read once
// (Load) and written whole on each change (Save). What they change is
// applied by the scenes (GameSettingsView); play reads reduceMotion.

class GameSettings {
public:
    static inline bool colourBlindSymbols = true;
    static inline float soundVolume = 1, musicVolume = 1;
    static inline bool fullScreen = false;
    static inline bool reduceMotion = false;

    /// Reads the stored values (adding the defaults for keys not there yet).
    static void Load();
    /// Stores the current values and flushes the preference file.
    static void Save();
    /// Back to the defaults, unsaved (tests).
    static void ResetStatics();

    /// How much shorter camera pans are with reduceMotion on.
    static constexpr float kReducedPanFactor = 0.35f;
    /// The factor for camera pans now: 1, or kReducedPanFactor.
    static float PanFactor() { return reduceMotion ? kReducedPanFactor : 1.0f; }
};
