#pragma once
// The four lanterns beside the launcher: the paper-and-brass frame, the glass
// behind it, the coloured water that fills it, the glow of a full lantern,
// the power symbols and the sparks that fly to and from a lantern.
// Lantern index: 0 red (fire), 1 blue (water), 2 green (vine), 3 yellow (sun).

#include <memory>

#include "platform/Math.h"
#include "platform/Render.h"

class LanternArt {
public:
    /// The body's rectangle inside the frame, as fractions of the frame's
    /// width and height from its bottom-left corner (where the water goes).
    static constexpr float BODY_X = 22.0f / 128, BODY_Y = 26.0f / 160;
    static constexpr float BODY_W = 84.0f / 128, BODY_H = 98.0f / 160;

    /// The lantern's colour, full strength.
    static lp::Color Colour(int lantern);
    /// Handle, caps and ribs over a clear body (128 x 160 canvas).
    static std::shared_ptr<lp::Sprite> Frame(int lantern);
    /// The dim glass of an empty body (the frame's body rectangle only).
    static std::shared_ptr<lp::Sprite> Glass(int lantern);
    /// The lit water of the body, drawn to be shown bottom-up by a fill.
    static std::shared_ptr<lp::Sprite> Water(int lantern);
    /// A soft halo, additive, for a full lantern.
    static std::shared_ptr<lp::Sprite> Glow(int lantern);
    /// The power's symbol in white: flame, drop, leaf, sun.
    static std::shared_ptr<lp::Sprite> Icon(int lantern);
    /// A small glowing spark of the lantern's colour (particles).
    static std::shared_ptr<lp::Sprite> Spark(int lantern);
    /// A starburst flash, white-hot in the middle (taps and drains).
    static std::shared_ptr<lp::Sprite> Flash(int lantern);
};
