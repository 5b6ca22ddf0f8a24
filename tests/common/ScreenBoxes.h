#pragma once
// Rectangles on the default 540 x 960 window, as the state dump gives them
// ([left, top, width, height] in window pixels, y down), and where world
// points fall on it: the main camera shows world y -5 (bottom) to 5 (top).

#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"
#include "platform/Math.h"

namespace lp::test {

constexpr float kWindowW = 540, kWindowH = 960, kPixelsPerUnit = kWindowH / 10;

inline Rect BoxOf(const JsonValue& v) {
    EXPECT_TRUE(v.IsArray() && v.Items().size() == 4) << "not a [left, top, width, height] box";
    if (!v.IsArray() || v.Items().size() != 4) return {};
    return {static_cast<float>(v[0].AsNumber()), static_cast<float>(v[1].AsNumber()),
            static_cast<float>(v[2].AsNumber()), static_cast<float>(v[3].AsNumber())};
}

/// Overlapping by more than a pixel's sliver (touching edges do not count).
inline bool Overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x + e >= outer.x && inner.y + e >= outer.y && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

/// Window pixels from a world point (x right, y up; the camera at the origin).
inline float WindowX(float worldX) { return kWindowW / 2 + worldX * kPixelsPerUnit; }
inline float WindowY(float worldY) { return kWindowH / 2 - worldY * kPixelsPerUnit; }

inline std::string Show(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + "]";
}

}  // namespace lp::test
