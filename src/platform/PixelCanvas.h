#pragma once
// A canvas for the art the game draws in code at start-up: anti-aliased
// shapes on a floating-point RGBA image, composited with premultiplied
// "over", then turned into a Texture. Draw at about twice the size the art is
// shown at and let ToTexture shrink it (or the renderer's smooth sampling) so
// edges stay clean.
//
// Coordinates are canvas pixels, origin at the top left, y down; the centre of
// pixel (i, j) is (i + 0.5, j + 0.5). Colours are straight (not premultiplied)
// RGBA in [0, 1]. Shapes partly or wholly outside the canvas are clipped.

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {

class PixelCanvas {
public:
    /// A transparent canvas; negative sizes count as 0.
    PixelCanvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    /// Sets every pixel to color (no blending).
    void Clear(Color color = Color::Clear());
    /// The pixel's straight-alpha colour; Clear outside the canvas.
    Color Get(int x, int y) const;
    /// Composites color over pixel (x, y) with the given coverage in [0, 1].
    void Blend(int x, int y, Color color, float coverage = 1);

    void FillCircle(Vector2 center, float radius, Color color);
    /// A ball: lighter towards the upper left, darker at the rim, with a soft
    /// specular spot of strength highlight (0 none, 1 full white).
    void FillShadedCircle(Vector2 center, float radius, Color base, float highlight = 0.7f);
    /// A circle outline centred on radius, width pixels wide.
    void Ring(Vector2 center, float radius, float width, Color color);
    /// A straight stroke with round caps.
    void Line(Vector2 a, Vector2 b, float width, Color color);
    /// Connected strokes with round joins, drawn as one shape (no darker joints
    /// with translucent colours).
    void Polyline(const std::vector<Vector2>& points, float width, Color color, bool closed = false);
    void FillRoundedRect(Rect rect, float radius, Color color);
    void StrokeRoundedRect(Rect rect, float radius, float width, Color color);
    /// A vertical gradient filling rect, top colour to bottom colour.
    void FillGradientRect(Rect rect, Color top, Color bottom);
    /// Any simple or self-intersecting polygon (even-odd rule).
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    /// A star of points tips; rotation in degrees, 0 puts a tip straight up.
    void FillStar(Vector2 center, float outerRadius, float innerRadius, int points, float rotation, Color color);
    /// A heart whose width is about size.
    void FillHeart(Vector2 center, float size, Color color);
    void FillDiamond(Vector2 center, float halfWidth, float halfHeight, Color color);
    /// An equilateral triangle inscribed in radius; rotation 0 points up.
    void FillTriangle(Vector2 center, float radius, float rotation, Color color);
    /// A soft radial glow: color's alpha at the centre fading to 0 at radius,
    /// falloff shapes the fade (1 linear, 2 softer edge).
    void Glow(Vector2 center, float radius, Color color, float falloff = 2);

    /// The canvas as a texture, shrunk by an integer factor (box filter on
    /// premultiplied pixels, so edges do not darken). shrink < 1 counts as 1.
    std::shared_ptr<Texture> ToTexture(int shrink = 1, bool smooth = true) const;

private:
    template <class Dist>
    void FillDistance(float x0, float y0, float x1, float y1, Color color, Dist dist);

    int width_, height_;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace lp
