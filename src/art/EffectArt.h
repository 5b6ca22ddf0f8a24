#pragma once
// The powers at work on the field: fireballs, running water, sun rays,
// growing vines and trees, the dragon and the birds of the four-power combo.

#include <memory>

#include "platform/Render.h"

class EffectArt {
public:
    /// A fireball whose flame tongue points up (turned outward by its cell).
    static std::shared_ptr<lp::Sprite> Fireball();
    /// A rolling wave crest (water running along a row).
    static std::shared_ptr<lp::Sprite> WaterWave();
    /// A splash of droplets (water with fire or sun).
    static std::shared_ptr<lp::Sprite> WaterSplash();
    /// A warm burst of light (the sun's touch on its neighbours).
    static std::shared_ptr<lp::Sprite> EarthBall();
    /// A white-gold ray star (the sun ray run).
    static std::shared_ptr<lp::Sprite> SunRay();
    /// Leaf bursts by type: 0 a vine climbing six rows, 1 a vine with water
    /// lilies, 2 a jungle across seven rows, 3 a vine of burning leaves.
    /// Pivot at the bottom so they grow upwards.
    static std::shared_ptr<lp::Sprite> LeafBurst(int type);
    /// The dragon of the four powers, wings spread.
    static std::shared_ptr<lp::Sprite> Dragon();
    /// A bird in flight, wings up.
    static std::shared_ptr<lp::Sprite> Bird(int variant);
};
