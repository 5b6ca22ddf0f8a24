#pragma once
// Kind and sub-type codes the generator writes, as the bubble catalogue defines them.

#include <array>

namespace levelgen {

namespace Kind {
constexpr int Blue = 0, Red = 1, Yellow = 2, Green = 3, Purple = 69, Pink = 70;
constexpr int Fire = 5, Water = 6, Vine = 7, Sun = 8;
constexpr int Metal = 10, Spike = 11, Frozen = 12, Death = 13;
constexpr int Morph = 26, Cloud = 63, LanternDrain = 64, GiftFirst = 65;
constexpr int CannonFirst = 78;
constexpr std::array<int, 4> Smoke = {72, 73, 76, 77};
constexpr std::array<int, 9> Bumpers = {22, 29, 30, 23, 33, 34, 41, 42, 43};
/// Random class codes in class order.
constexpr std::array<int, 13> RandomClasses = {27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
/// Lock looks A, B, C by turn (0°, -60°, +60°), and the chain looks likewise.
constexpr int Locks[3][3] = {{19, 20, 21}, {44, 45, 46}, {47, 48, 49}};
constexpr int Chains[3][3] = {{16, 17, 18}, {35, 36, 37}, {38, 39, 40}};

inline bool IsColour(int k) { return (k >= 0 && k <= 3) || k == Purple || k == Pink; }
inline bool IsRandomClass(int k) {
    for (int c : RandomClasses)
        if (c == k) return true;
    return false;
}
}  // namespace Kind

namespace SubType {
constexpr int None = -1, Badboon = 14, Plus = 15, Kit = 51, LanternFiller = 62;
}

/// The colour order of every flag list: blue, red, yellow, green, purple, pink.
constexpr std::array<int, 6> kColourOrder = {0, 1, 2, 3, 69, 70};

}  // namespace levelgen
