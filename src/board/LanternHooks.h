#pragma once
// The lanterns as far as the board needs them: a matched group fills its
// colour's lantern, a popped filler fills one at once, a drain empties them.
// Installed by the lantern panel while it lives; without it nothing happens.

#include <functional>

#include "platform/Math.h"

class LanternHooks {
public:
    struct Hooks {
        std::function<void(int bubbleType, bool isForced)> updateBottleStatus;
        std::function<void(int ID, lp::Vector3 position)> popLanternFill;
        std::function<void()> drainLanterns;
    };
    static inline Hooks installed;
    static void ResetStatics() { installed = {}; }

    static void UpdateBottleStatus(int bubbleType, bool isForced) {
        if (installed.updateBottleStatus) installed.updateBottleStatus(bubbleType, isForced);
    }
    static void PopLanternFill(int ID, lp::Vector3 position) {
        if (installed.popLanternFill) installed.popLanternFill(ID, position);
    }
    static void DrainLanterns() {
        if (installed.drainLanterns) installed.drainLanterns();
    }
};
