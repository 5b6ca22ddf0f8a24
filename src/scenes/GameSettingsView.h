#pragma once
// Puts the player's desktop settings into effect: the colour-blind symbols
// on the bubble looks, the effect and music volume on the sound manager, and
// full screen on the window. Stored values take effect from the first frame
// of a run, whatever scene it starts in.

class GameSettingsView {
public:
    /// Loads the stored settings and applies them on the first frame (when
    /// the window exists). Call once before the game loop starts.
    static void Install();
    /// Applies the current GameSettings values now.
    static void Apply();
    /// Stores the current values and applies them (a settings control changed one).
    static void Changed();
};
