#pragma once
// The short-lived looks of the special bubbles' moments: a gift bursting
// open, a cannon's muzzle flash, ice shattering and a lock's broken shackle,
// each with the clip that plays it once.

#include <memory>
#include <string>

#include "platform/AnimClip.h"
#include "platform/Render.h"

class MomentArt {
public:
    /// Ribbons and confetti flying out of an opened gift.
    static std::shared_ptr<lp::Sprite> GiftBurst();
    /// Fire and smoke leaving a cannon's mouth, drawn along +x from its left edge.
    static std::shared_ptr<lp::Sprite> CannonFlash();
    /// A ring of ice shards flung off a thawing bubble.
    static std::shared_ptr<lp::Sprite> IceShatter();
    /// The clip of a moment look above ("GiftBurst", "CannonFlash",
    /// "IceShatter"); nullptr for other names.
    static std::shared_ptr<const lp::AnimClip> Clip(const std::string& name);
};
