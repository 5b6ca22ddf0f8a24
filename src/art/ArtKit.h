#pragma once
// Shared helpers of the procedural looks: canvas size, colours, turning a
// canvas into a sprite, and the per-process cache so each look is drawn once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/PixelCanvas.h"
#include "platform/Render.h"

class ArtKit {
public:
    /// Looks are drawn on a square canvas of this many pixels and shrunk by 2.
    static constexpr int CANVAS = 128;
    static constexpr float C = CANVAS / 2.0f;  // canvas centre
    /// World width of one bubble look at scale 1 (the distance between neighbours at that scale).
    static constexpr float BUBBLE_WORLD = 0.6f;
    /// Radius of a bubble body on the canvas.
    static constexpr float BODY = 58.0f;

    static lp::Color Hex(uint32_t rgb, float alpha = 1.0f);
    static lp::Color WithAlpha(lp::Color c, float a) { return {c.r, c.g, c.b, a}; }
    static lp::Vector2 At(float x, float y) { return {x, y}; }

    /// The canvas as a sprite whose width is worldWidth at scale 1.
    static std::shared_ptr<lp::Sprite> ToSprite(const lp::PixelCanvas& canvas, const std::string& name,
                                                float worldWidth = BUBBLE_WORLD);
    /// The look called key, drawn by make the first time it is asked for in this process.
    static std::shared_ptr<lp::Sprite> Cached(const std::string& key,
                                              const std::function<std::shared_ptr<lp::Sprite>()>& make);
    /// The look called key: a w x h canvas painted by paint the first time it is
    /// asked for in this process, shrunk by shrink (sprites of this kind are
    /// laid out by their UI rectangle, so their density does not matter).
    static std::shared_ptr<lp::Sprite> Drawn(const std::string& key, int w, int h,
                                             const std::function<void(lp::PixelCanvas&)>& paint, int shrink = 2);
    /// Draws a shape twice: a soft dark copy offset down-right, then the shape itself.
    static void WithShadow(const std::function<void(lp::Vector2 offset, lp::Color colour)>& shape, lp::Color colour);
    /// A closed circle-ish outline of n points (for arcs and eggs).
    static std::vector<lp::Vector2> Arc(lp::Vector2 centre, float rx, float ry, float fromDeg, float toDeg, int n);
};
