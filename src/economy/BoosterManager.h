#pragma once
// The in-level booster bar. For now it holds what the board tells it while
// the field is built: which counter-boosters the level calls for in the
// fourth slot. Stock, arming and the store arrive with the economy.

#include <string>

#include "platform/Component.h"

class BoosterManager : public lp::Component {
public:
    /// The fourth slot offers the counter-booster of a bad kind: 13 death,
    /// 14 badboon, 64 lantern drain; any other kind shows the Dragon Egg and
    /// hides all three. A call never hides a counter-booster an earlier call showed.
    void SetActiveAntiBooster(int kind);

    // Shown state of the fourth slot's four buttons.
    bool dragonBubbleShown = true;
    bool antiBadboonShown = false;
    bool antiDeathShown = false;
    bool antiLaternDrainShown = false;

    std::string TypeName() const override { return "BoosterManager"; }
};
