/*
 * Provides float-based value types and scalar helpers that hold no shared state. Binary operators
 * return new values, while the compound assignments change the left side in place. Vector2 and
 * Vector3 convert into each other implicitly, so mixed code compiles without casts. The Lerp
 * functions of the types extrapolate when t leaves 0 to 1; Mathf::Lerp clamps t first.
 */
#pragma once
// Small value types shared by the whole runtime: vectors, colours, rectangles
// and the scalar helpers the game uses. World units are arbitrary; angles in
// the public API are degrees unless a name says otherwise.

#include <algorithm>
#include <cmath>

namespace lp {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 becomes about 1.5708.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component, with no tolerance for rounding.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with a squared limit. (3, 4)
    // gives 25, where Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Implicit, so passing a Vector3 where a Vector2 is expected silently drops z, and converting
    // back sets z to 0.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Lengths of 1e-6 or less give the zero vector, which avoids dividing by zero or by a tiny
    // number.
    Vector3 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

/// Linear RGBA colour, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is blended like the colour channels: halfway from Clear to White is (0.5, 0.5, 0.5,
    // 0.5).
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels (0xRRGGBB and an alpha in 0..255).
    static constexpr Color Hex(unsigned rgb, unsigned alpha = 255) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the low
        // 24 of rgb are ignored, but alpha is not masked, so it must already be within 0 to 255.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha / 255.0f};
    }
};

/// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both. A negative w or h contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vector2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude and never falls below 1e-6: around 1000 it is
    // about 0.001, so 1000 and 1000.0005 count as equal.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
/// Moves current towards target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot and rounding drift: from 0 to 10 with maxDelta 3
    // the steps are 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace Mathf

}  // namespace lp
