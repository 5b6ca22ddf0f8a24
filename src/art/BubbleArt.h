#pragma once
// The colour bubbles: a shaded ball per colour, each with its own symbol so
// the colours can be told apart without seeing colour.

#include <memory>

#include "platform/Math.h"
#include "platform/Render.h"

class BubbleArt {
public:
    /// The look of a colour code: 0 blue (drop), 1 red (heart), 2 yellow
    /// (star), 3 green (triangle), 4 the plain fifth bubble (square), 69
    /// purple (diamond), 70 pink (ring). Any other code gets the plain look.
    static std::shared_ptr<lp::Sprite> Colour(int code);
    /// The base colour of a colour code (white for codes that are no colour).
    static lp::Color BaseColour(int code);
    /// Whether colour bubbles carry their symbols (on at start). Turning it
    /// redraws every colour sprite made so far in place, so bubbles already
    /// on screen change at once.
    static bool SymbolsShown();
    static void SetSymbolsShown(bool shown);
    /// The disarmed bubble: a faint glass shell.
    static std::shared_ptr<lp::Sprite> Neutralised();
};
