#pragma once
// The lantern panel. For now it shows the lanterns a level uses and plays
// their appear animation during the intro; filling, tapping and the powers
// arrive with the lanterns.

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

class Bottle : public lp::Component {
public:
    static constexpr int RED = 0, BLUE = 1, GREEN = 2, YELLOW = 3;

    /// The four lantern objects (scene content), red, blue, green, yellow;
    /// each may carry an Animator with the state "<Colour>Appear".
    std::array<lp::GameObject*, 4> lanterns{};
    /// The power put into the shot being aimed (0 none); a shot clears it.
    int EffectID = 0;

    /// Shows the lanterns whose fill value in the level record is above 0 and hides the others.
    void ShowBottles();
    /// Plays the appear animation of every lantern whose fill value is above 0.
    void AppearBottles();
    /// The level record's fill value of lantern i (0 without a record).
    static float FillOf(int i);
    static const char* AppearState(int i);

    std::string TypeName() const override { return "Bottle"; }

protected:
    /// The board's lantern hooks lead here while the panel lives.
    void Awake() override;
    void OnDestroy() override;
};
