#pragma once
// The power bubbles and booster looks: fire, water, vine, sun, rainbow and
// the dragon egg.

#include <memory>

#include "platform/Render.h"

class PowerArt {
public:
    /// The power bubble of kind 5 (fire), 6 (water), 7 (vine) or 8 (sun);
    /// nullptr for other kinds.
    static std::shared_ptr<lp::Sprite> Power(int kind);
    static std::shared_ptr<lp::Sprite> Rainbow();
    static std::shared_ptr<lp::Sprite> DragonEgg();
    /// A soft golden burst for the dragon effect.
    static std::shared_ptr<lp::Sprite> DragonBurst();
};
