#pragma once
// A 2D affine map used by the UI layer: x' = a x + b y + tx, y' = c x + d y + ty.
// Canvas space is in canvas units with the origin at the bottom left, y up.

#include <cmath>

#include "platform/Math.h"

namespace lp {

struct UiAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Maps a point.
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    /// Maps a direction (no translation).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    /// The inverse map; false (and identity) when the map collapses an axis.
    bool Inverse(UiAffine& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            out = {};
            return false;
        }
        out.a = d / det;
        out.b = -b / det;
        out.c = -c / det;
        out.d = a / det;
        out.tx = -(out.a * tx + out.b * ty);
        out.ty = -(out.c * tx + out.d * ty);
        return true;
    }
    /// this ∘ o: applies o first.
    UiAffine operator*(const UiAffine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    static UiAffine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Counter-clockwise rotation by degrees, then scale (scale applied first).
    static UiAffine RotateScale(float degrees, Vector2 s) {
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, 0, 0};
    }
};

}  // namespace lp
