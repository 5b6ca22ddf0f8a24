#pragma once
// Where the in-game HUD puts its parts, per game mode: an opaque bar across
// the top of the screen with the score and its star bar on the left, the
// level in the middle, the kits and the coin balance on the right and the
// pause button in the corner. Captions sit above their numbers; the star
// marks sit on the star bar, below the score's digits.
//
// Pure data in canvas units (the HUD canvas is laid out for 540 x 960), so
// it can be checked without a scene.

#include <array>
#include <string>

#include "platform/Math.h"

struct HudSlot {
    std::string name;      // the scene object's name
    float anchorX = 0;     // 0 left edge, 0.5 middle, 1 right edge of the screen
    float x = 0;           // the slot's centre, from the anchor
    float top = 0;         // its top edge, down from the screen's top
    float w = 0, h = 0;
    bool shown = true;     // false: built but kept hidden in this mode

    /// The slot's rectangle in a canvas canvasWidth wide, x from the left,
    /// y down from the top (the way window pixels count).
    lp::Rect Box(float canvasWidth) const {
        return {anchorX * canvasWidth + x - w / 2, top, w, h};
    }
    /// The anchored position a RectTransform anchored at (anchorX, 1) takes.
    lp::Vector2 Anchored() const { return {x, -(top + h / 2)}; }
};

struct HudLayout {
    /// The bar's height; the play field is laid out to start below it.
    float barHeight = 0;
    HudSlot bar, scoreCaption, score, starBar, levelCaption, level, kitsCaption, kits, coinIcon, coins, pause;
    /// The side of a star mark on the star bar (a threshold flag and the earned star over it).
    float starSize = 0;
    /// The captions over the middle and the right-hand numbers.
    std::string levelTitle = "LEVEL", kitsTitle = "KITS";

    /// Every slot, bar first.
    std::array<const HudSlot*, 11> Slots() const {
        return {&bar, &scoreCaption, &score, &starBar, &levelCaption, &level, &kitsCaption, &kits, &coinIcon, &coins,
                &pause};
    }

    /// The layout for a game mode (GlobalData::GameMode's values).
    static HudLayout For(int gameMode);
};
