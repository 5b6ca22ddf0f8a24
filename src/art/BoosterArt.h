#pragma once
// The booster bar's and the store's looks: an icon for each of the seven
// boosters, the round slot behind a bar button, its count and buy badges,
// and the launcher's barrel with two or three queue slots.

#include <memory>

#include "platform/Render.h"

class BoosterArt {
public:
    /// Icon of booster kind 0 rainbow, 1 super aim, 2 super swap, 3 dragon
    /// egg, 4 anti-badboon, 5 anti-death, 6 anti-lantern-drain.
    static std::shared_ptr<lp::Sprite> Icon(int kind);
    /// The round slot of a bar button.
    static std::shared_ptr<lp::Sprite> Slot();
    /// The count badge (a small gold disc) and the buy badge (a green plus).
    static std::shared_ptr<lp::Sprite> CountBadge();
    static std::shared_ptr<lp::Sprite> BuyBadge();
    /// The barrel behind the queue, with three slots (open) or two.
    static std::shared_ptr<lp::Sprite> Barrel(bool threeSlots);
};
