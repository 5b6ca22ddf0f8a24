#pragma once
// The game's class-wide (static) values, all reset in one call: every class
// that keeps mutable statics offers ResetStatics, and ResetAll calls each.
// Tests start and end with it; a class that gains statics adds its reset here.

class ClassWideState {
public:
    /// Puts every game class's statics back to their start values. Instance
    /// pointers that components set and clear themselves are left alone.
    static void ResetAll();
};
