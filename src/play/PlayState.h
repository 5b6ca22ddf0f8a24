#pragma once
// The in-game controller's play state (the "state" member of --dump-state
// shows its number).

enum class PlayState : int {
    Playing = 0,              // aiming and shooting
    DefeatRunning = 4,        // the defeat sequence runs
    VictoryRunning = 5,       // the victory sequence runs
    BoosterLoaded = 100,      // a booster is loaded into the shot
    LanternPowerLoaded = 101, // a lantern power is loaded into the shot
    ShotFired = 102,          // a shot has been fired
};
