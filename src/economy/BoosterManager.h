#pragma once
// The in-level booster bar. For now it holds what the board tells it while
// the field is built (which counter-boosters the level calls for in the
// fourth slot), whether its buttons take taps, the bubble-queue mode of the
// shot queue and the Super Aim colour hint. Stock, arming and the store
// arrive with the economy.

#include <string>
#include <vector>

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

    /// Level start: shows the bar (the stock counts arrive with the economy).
    void ShowBooster() { shown = true; }
    /// Whether the seven booster buttons take taps.
    void SetInteractable(bool enable) { interactable = enable; }
    /// True once Super Swap has opened the third queue slot in this level.
    bool IsBubbleQueue() const { return isBubbleQueue; }
    /// Whether the store popup is open over the level (all play input waits).
    bool IsStoreShown() const { return storeShown; }

    /// The Super Aim hint for a loaded bubble of kind id with effect bits
    /// effectId (name: the name of its ShowingPart): greys the board's bubbles
    /// it cannot pop and marks them blurred.
    void UpdateColor(int id, const std::string& name, int effectId);

    bool shown = false;
    bool interactable = true;
    bool isBubbleQueue = false;
    bool storeShown = false;

    std::string TypeName() const override { return "BoosterManager"; }
};
