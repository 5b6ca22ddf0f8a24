#pragma once
// Overlays that hold a bubble in place or bend a shot: chains and locks in
// their three looks, and bumpers in their three looks. All are drawn unturned
// (along the x axis); the templates turn them to 0°, -60° or +60°.

#include <memory>

#include "platform/Math.h"
#include "platform/Render.h"

class ChainLockArt {
public:
    /// Chain piece of look 0 (A: links both ways, steel), 1 (B: bronze,
    /// reaching right towards a lock on its right) or 2 (C: gold, reaching left).
    static std::shared_ptr<lp::Sprite> Chain(int look);
    /// Padlock of look 0 (A: chains out both sides), 1 (B: left only) or 2 (C: right only).
    static std::shared_ptr<lp::Sprite> Lock(int look);
    /// Bumper of look 0, 1 or 2; its bar shows the axis it deflects along.
    static std::shared_ptr<lp::Sprite> Bumper(int look);
    /// The metal colour of a chain or lock look.
    static lp::Color LookMetal(int look);
};
