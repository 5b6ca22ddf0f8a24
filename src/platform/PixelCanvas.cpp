/*
 * Shapes are drawn in software into a float buffer that holds colour premultiplied by alpha, then
 * exported as an 8-bit texture. Most shapes supply a signed distance in pixels, negative inside,
 * which FillDistance samples at pixel centres and turns into soft-edged coverage. Stars, hearts,
 * diamonds and triangles become point lists for the polygon fill, while shaded circles, gradients
 * and glows run their own loops. Drawing ends in Blend, so later shapes lie over earlier ones.
 * Coordinates are in canvas pixels with y pointing down.
 */
#include "platform/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace lp {
namespace {

// Coverage of a pixel whose centre is d pixels outside a shape's edge
// (negative inside): a one-pixel ramp across the edge.
inline float Coverage(float d) { return Mathf::Clamp01(0.5f - d); }

// Projects p onto the line and clamps to the ends, which gives strokes round caps. From (0,0) to
// (10,0), the point (13,4) clamps to the far end and is 5 away. A segment of almost no length is
// treated as point a, avoiding a division by zero.
inline float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 1e-12f ? Mathf::Clamp01(Vector2::Dot(ap, ab) / len2) : 0.0f;
    return (ap - ab * t).Magnitude();
}

// Signed distance to a rounded rectangle (negative inside).
inline float RoundedRectDistance(Vector2 p, const Rect& r, float radius) {
    // Half the shorter side is the largest radius that fits; beyond it the shape stays a capsule
    // or circle.
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    Vector2 c = r.Center();
    // Symmetry folds the point into one quadrant, measured from the corner circle's centre. For a
    // 20 by 10 rectangle with radius 2, a point 12 right of the centre gives qx 4 and qy -3, so
    // the distance is 4 - 2 = 2 outside.
    float qx = std::fabs(p.x - c.x) - (r.w * 0.5f - radius);
    float qy = std::fabs(p.y - c.y) - (r.h * 0.5f - radius);
    float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The smallest box holding every point; pts must not be empty.
struct Bounds {
    float x0, y0, x1, y1;
};
Bounds BoundsOf(const std::vector<Vector2>& pts) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (Vector2 p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The nearest edge gives the size and an even-odd crossing count gives the sign, so winding
// direction doesn't matter. Starting j at the last point includes the closing edge.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& pts) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i];
        best = std::min(best, SegmentDistance(p, a, b));
        // An edge counts when exactly one end lies below p, so a shared corner is not counted
        // twice. Horizontal edges fail this test, which also keeps the divisor from being zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -best : best;
}

// A positive inner radius doubles the points and alternates the radii: n = 5 gives ten points 36
// degrees apart, a star. With inner 0 the result is a plain polygon.
std::vector<Vector2> RegularPoints(Vector2 c, int n, float rotation, float outer, float inner) {
    std::vector<Vector2> pts;
    const int count = inner > 0 ? n * 2 : n;
    pts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float r = inner > 0 && (i % 2) ? inner : outer;
        // Angle 0 points up the canvas (negative y).
        float a = (rotation + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * kDeg2Rad;
        pts.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
    }
    return pts;
}

}  // namespace

// Negative sizes become 0 and leave an empty buffer. Widening before the multiplication avoids int
// overflow, and the zero fill is full transparency.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f) {}

// Replaces the pixels instead of blending, storing colour times alpha as Blend expects.
void PixelCanvas::Clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

Color PixelCanvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    // Guards the division that turns premultiplied colour back into straight colour.
    if (p[3] <= 0) return Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Source-over compositing, with coverage scaling the alpha. Half-covered opaque white over opaque
// black has a = 0.5 and leaves grey 0.5 with alpha 1. Pixels off the canvas are ignored, so
// callers may overshoot.
void PixelCanvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = Mathf::Clamp01(c.a) * Mathf::Clamp01(coverage);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    const float keep = 1.0f - a;
    p[0] = Mathf::Clamp01(c.r) * a + p[0] * keep;
    p[1] = Mathf::Clamp01(c.g) * a + p[1] * keep;
    p[2] = Mathf::Clamp01(c.b) * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// The box must enclose the shape, since pixels outside it and its margin are not sampled. It is
// clipped to the canvas, and a shape wholly outside gives an empty loop. The distance must be in
// pixels or the edge ramp changes width.
template <class Dist>
void PixelCanvas::FillDistance(float x0, float y0, float x1, float y1, Color color, Dist dist) {
    // One pixel of margin for the anti-aliased edge.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1)));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float cov = Coverage(dist(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
            if (cov > 0) Blend(x, y, color, cov);
        }
}

void PixelCanvas::FillCircle(Vector2 c, float r, Color color) {
    if (r <= 0) return;
    FillDistance(c.x - r, c.y - r, c.x + r, c.y + r, color, [&](Vector2 p) { return (p - c).Magnitude() - r; });
}

void PixelCanvas::FillShadedCircle(Vector2 c, float r, Color base, float highlight) {
    if (r <= 0) return;
    const Color light = Color::Lerp(base, Color(1, 1, 1, base.a), 0.45f);
    // Blue is darkened a little less than red and green, giving the shadow a cooler tint.
    const Color dark = Color(base.r * 0.5f, base.g * 0.5f, base.b * 0.55f, base.a);
    const Vector2 lightAt{-0.35f, -0.4f};  // upper left, in radii
    const Vector2 spot = c + Vector2(-0.36f, -0.42f) * r;
    const float spotRx = 0.34f * r, spotRy = 0.22f * r;
    const int ix0 = std::max(0, static_cast<int>(std::floor(c.x - r - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(c.y - r - 1)));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(c.x + r + 1)));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(c.y + r + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float cov = Coverage((p - c).Magnitude() - r);
            if (cov <= 0) continue;
            Vector2 n = (p - c) / r;
            // Distance from the light in radii, scaled to 0..1. The far rim is about 1.53 away,
            // just over 1.45, so it reaches the full dark colour.
            float t = Mathf::Clamp01((n - lightAt).Magnitude() / 1.45f);
            // The exponent holds the light tone longer: halfway, 0.5 becomes about 0.41.
            Color col = Color::Lerp(light, dark, std::pow(t, 1.3f));
            if (highlight > 0) {
                float ex = (p.x - spot.x) / spotRx, ey = (p.y - spot.y) / spotRy;
                // Falls from 1 at the spot's centre to 0 at the rim of its ellipse. Squaring it
                // below softens the fade: halfway out, the white mix is a quarter of the
                // highlight.
                float s = 1.0f - Mathf::Clamp01(std::sqrt(ex * ex + ey * ey));
                float k = Mathf::Clamp01(highlight) * s * s;
                col = Color::Lerp(col, Color(1, 1, 1, col.a), k);
            }
            Blend(x, y, col, cov);
        }
}

// The stroke is centred on the radius: radius 10 with width 4 covers 8 to 12.
void PixelCanvas::Ring(Vector2 c, float radius, float w, Color color) {
    if (radius <= 0 || w <= 0) return;
    const float o = radius + w * 0.5f;
    FillDistance(c.x - o, c.y - o, c.x + o, c.y + o, color,
                 [&](Vector2 p) { return std::fabs((p - c).Magnitude() - radius) - w * 0.5f; });
}

void PixelCanvas::Line(Vector2 a, Vector2 b, float w, Color color) { Polyline({a, b}, w, color, false); }

// Takes the nearest of the segments before blending once per pixel, so a translucent line doesn't
// darken where its segments meet. A single point draws a round dot.
void PixelCanvas::Polyline(const std::vector<Vector2>& pts, float w, Color color, bool closed) {
    if (pts.empty() || w <= 0) return;
    const Bounds box = BoundsOf(pts);
    const float h = w * 0.5f;
    FillDistance(box.x0 - h, box.y0 - h, box.x1 + h, box.y1 + h, color, [&](Vector2 p) {
        float best = 1e30f;
        if (pts.size() == 1) best = (p - pts[0]).Magnitude();
        for (size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
        // With two points the closing segment would repeat the one already measured.
        if (closed && pts.size() > 2) best = std::min(best, SegmentDistance(p, pts.back(), pts.front()));
        return best - h;
    });
}

void PixelCanvas::FillRoundedRect(Rect r, float radius, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    radius = std::max(0.0f, radius);
    FillDistance(r.x, r.y, r.x + r.w, r.y + r.h, color, [&](Vector2 p) { return RoundedRectDistance(p, r, radius); });
}

void PixelCanvas::StrokeRoundedRect(Rect r, float radius, float w, Color color) {
    if (r.w <= 0 || r.h <= 0 || w <= 0) return;
    radius = std::max(0.0f, radius);
    const float h = w * 0.5f;
    // Taking the absolute distance to the outline puts half the stroke inside the rectangle and
    // half outside.
    FillDistance(r.x - h, r.y - h, r.x + r.w + h, r.y + r.h + h, color,
                 [&](Vector2 p) { return std::fabs(RoundedRectDistance(p, r, radius)) - h; });
}

// Uses exact area coverage instead of a distance ramp, so edges on whole pixels stay sharp. From y
// 2.25 with height 3, rows 2 to 5 are touched, with row 2 covered 0.75 and row 5 covered 0.25.
void PixelCanvas::FillGradientRect(Rect r, Color top, Color bottom) {
    if (r.w <= 0 || r.h <= 0) return;
    const int iy0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(r.y + r.h)) - 1);
    const int ix0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(r.x + r.w)) - 1);
    for (int y = iy0; y <= iy1; ++y) {
        // Partial coverage of the rectangle's fractional edge rows and columns.
        float fy = Mathf::Clamp01(std::min(r.y + r.h, static_cast<float>(y + 1)) - std::max(r.y, static_cast<float>(y)));
        // Clamped because an edge row's centre can lie outside the rectangle: row 5 above would
        // give about 1.08.
        Color col = Color::Lerp(top, bottom, Mathf::Clamp01((static_cast<float>(y) + 0.5f - r.y) / r.h));
        for (int x = ix0; x <= ix1; ++x) {
            float fx = Mathf::Clamp01(std::min(r.x + r.w, static_cast<float>(x + 1)) - std::max(r.x, static_cast<float>(x)));
            Blend(x, y, col, fx * fy);
        }
    }
}

void PixelCanvas::FillPolygon(const std::vector<Vector2>& pts, Color color) {
    if (pts.size() < 3) return;
    const Bounds box = BoundsOf(pts);
    FillDistance(box.x0, box.y0, box.x1, box.y1, color, [&](Vector2 p) { return PolygonDistance(p, pts); });
}

void PixelCanvas::FillStar(Vector2 c, float outer, float inner, int points, float rotation, Color color) {
    if (points < 2 || outer <= 0) return;
    // The small minimum keeps inner positive; at 0, RegularPoints would leave out the inner
    // corners and return a plain polygon.
    FillPolygon(RegularPoints(c, points, rotation, outer, std::max(1e-3f, inner)), color);
}

void PixelCanvas::FillHeart(Vector2 c, float size, Color color) {
    if (size <= 0) return;
    // The classic parametric heart spans 32 units across.
    std::vector<Vector2> pts;
    const int n = 96;
    // The curve's x runs from -16 to 16, so size is the heart's width in pixels.
    const float k = size / 32.0f;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        float s = std::sin(t);
        float x = 16 * s * s * s;
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up, hence the subtraction. It spans about -17 to 12, and adding 2.5
        // centres it on c.
        pts.push_back({c.x + x * k, c.y - (y + 2.5f) * k});
    }
    FillPolygon(pts, color);
}

void PixelCanvas::FillDiamond(Vector2 c, float hw, float hh, Color color) {
    if (hw <= 0 || hh <= 0) return;
    FillPolygon({{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}}, color);
}

void PixelCanvas::FillTriangle(Vector2 c, float radius, float rotation, Color color) {
    if (radius <= 0) return;
    FillPolygon(RegularPoints(c, 3, rotation, radius, 0), color);
}

// Strength falls from the centre to 0 at the radius, so no edge margin is needed. Halfway out with
// falloff 2 it is 0.25, multiplied by the colour's alpha in Blend. The minimum falloff keeps the
// exponent above 0, where the glow would become a flat disc.
void PixelCanvas::Glow(Vector2 c, float radius, Color color, float falloff) {
    if (radius <= 0) return;
    falloff = std::max(0.1f, falloff);
    const int ix0 = std::max(0, static_cast<int>(std::floor(c.x - radius)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(c.y - radius)));
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(c.x + radius)));
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(c.y + radius)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float d = Vector2(static_cast<float>(x) + 0.5f - c.x, static_cast<float>(y) + 0.5f - c.y).Magnitude() / radius;
            if (d < 1) Blend(x, y, color, std::pow(1.0f - d, falloff));
        }
}

std::shared_ptr<Texture> PixelCanvas::ToTexture(int shrink, bool smooth) const {
    shrink = std::max(1, shrink);
    // Integer division drops leftover columns and rows: 101 wide with shrink 2 gives 50.
    const int w = width_ / shrink, h = height_ / shrink;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const float inv = 1.0f / static_cast<float>(shrink * shrink);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Averaging premultiplied values keeps transparent pixels from darkening edges. One
            // opaque red pixel among three clear ones, with shrink 2, gives alpha 0.25, stored as
            // 64, and red still at 255.
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < shrink; ++sy)
                for (int sx = 0; sx < shrink; ++sx) {
                    const float* p = &px_[(static_cast<size_t>(y * shrink + sy) * static_cast<size_t>(width_) +
                                           static_cast<size_t>(x * shrink + sx)) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += p[k];
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const float a = acc[3] * inv;
            // Textures hold straight alpha: undo the premultiplication.
            for (int k = 0; k < 3; ++k)
                o[k] = a > 0 ? static_cast<uint8_t>(std::lround(Mathf::Clamp01(acc[k] * inv / a) * 255.0f)) : 0;
            o[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(a) * 255.0f));
        }
    auto tex = Texture::FromPixels(w, h, std::move(out));
    tex->smooth = smooth;
    return tex;
}

}  // namespace lp
