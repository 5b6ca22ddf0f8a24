#include "platform/UiRadialFill.h"

#include <cmath>

#include "platform/Math.h"

namespace lp {

namespace {

struct Sweep {
    Vector2 origin;
    bool clockwise;
    float limit;  // degrees

    // Degrees from the origin ray to the point, in the sweep's direction, 0..360.
    float AngleTo(Vector2 p) const {
        float cross = origin.x * p.y - origin.y * p.x;
        float dot = origin.x * p.x + origin.y * p.y;
        float ccw = std::atan2(cross, dot) * kRad2Deg;
        float a = clockwise ? -ccw : ccw;
        if (a < 0) a += 360;
        return a;
    }
    bool Inside(float x, float v) const { return AngleTo({x, v - 0.5f}) <= limit; }
};

// On a vertical line the sweep angle changes monotonically between the points
// where the origin ray crosses it, so each piece holds one visible run.
void EmitPiece(const Sweep& s, float x, float va, float vb, float u0, float u1,
               const std::function<void(float, float, float, float)>& cell) {
    constexpr float eps = 1e-4f;
    if (vb - va < eps) return;
    bool ina = s.Inside(x, va + eps), inb = s.Inside(x, vb - eps);
    if (ina && inb) {
        cell(u0, u1, va, vb);
        return;
    }
    if (!ina && !inb) return;
    float lo = va, hi = vb;  // lo keeps ina's state, hi keeps inb's
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) / 2;
        if (s.Inside(x, mid) == ina) lo = mid;
        else hi = mid;
    }
    float edge = (lo + hi) / 2;
    if (ina) cell(u0, u1, va, edge);
    else cell(u0, u1, edge, vb);
}

}  // namespace

void UiRadialFill::ForEachCell(float fill, int origin, bool clockwise,
                               const std::function<void(float, float, float, float)>& cell) {
    if (!(fill > 0)) return;
    if (fill >= 1) {
        cell(0, 1, 0, 1);
        return;
    }
    static const Vector2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    Sweep s{kOrigins[origin >= 0 && origin <= 3 ? origin : 0], clockwise, fill * 360};
    for (int i = 0; i < kStrips; ++i) {
        float u0 = static_cast<float>(i) / kStrips, u1 = static_cast<float>(i + 1) / kStrips;
        float x = (u0 + u1) / 2 - 0.5f;
        // Where the origin ray crosses this strip's centre line, if it does.
        float split = -1;
        if (std::fabs(s.origin.x) > 0 && (x > 0) == (s.origin.x > 0)) split = x * s.origin.y / s.origin.x + 0.5f;
        if (split > 0 && split < 1) {
            EmitPiece(s, x, 0, split, u0, u1, cell);
            EmitPiece(s, x, split, 1, u0, u1, cell);
        } else {
            EmitPiece(s, x, 0, 1, u0, u1, cell);
        }
    }
}

}  // namespace lp
