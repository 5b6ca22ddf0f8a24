#pragma once
// The kind codes a bubble carries (its ID, as the level documents write them)
// and the sub-type codes of what it carries. The catalogue describes each
// kind; this header only names the numbers, so tools can share them without
// the game.

#include <array>

namespace BubbleKind {
// The six colours, and the plain bubble.
constexpr int Blue = 0, Red = 1, Yellow = 2, Green = 3, Plain = 4, Purple = 69, Pink = 70;
// Powers, and the rainbow.
constexpr int Fire = 5, Water = 6, Vine = 7, Sun = 8, Rainbow = 9;
// Obstacles.
constexpr int Metal = 10, Spike = 11, Frozen = 12, Death = 13, DragonEgg = 15;
constexpr int Morph = 26, Cloud = 63, LanternDrain = 64;
constexpr int GiftFirst = 65, GiftLast = 68;
constexpr int CannonFirst = 78, CannonLast = 83;
/// A disarmed bad bubble.
constexpr int Neutralised = 999;
/// Smoke with its cloud shown at the start (covered) or hidden, full size or small.
constexpr int SmokeCovered = 72, SmokeUncovered = 73, SmallSmokeCovered = 76, SmallSmokeUncovered = 77;
constexpr std::array<int, 4> Smoke = {SmokeCovered, SmokeUncovered, SmallSmokeCovered, SmallSmokeUncovered};
/// Bumper looks A, B, C, each flat (0°) or turned -60° (Minus) or +60° (Plus).
constexpr int BumperA = 22, BumperAMinus = 29, BumperAPlus = 30;
constexpr int BumperB = 23, BumperBMinus = 33, BumperBPlus = 34;
constexpr int BumperC = 41, BumperCMinus = 42, BumperCPlus = 43;
constexpr std::array<int, 9> Bumpers = {BumperA, BumperAMinus, BumperAPlus, BumperB, BumperBMinus,
                                        BumperBPlus,  BumperC,      BumperCMinus, BumperCPlus};
/// Random class codes in class order.
constexpr std::array<int, 13> RandomClasses = {27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
/// Lock looks A, B, C by turn (0°, -60°, +60°), and the chain looks likewise.
constexpr int Locks[3][3] = {{19, 20, 21}, {44, 45, 46}, {47, 48, 49}};
constexpr int Chains[3][3] = {{16, 17, 18}, {35, 36, 37}, {38, 39, 40}};
/// The colour order of every per-colour list: blue, red, yellow, green, purple, pink.
constexpr std::array<int, 6> Colours = {Blue, Red, Yellow, Green, Purple, Pink};

constexpr bool IsColour(int k) { return (k >= Blue && k <= Green) || k == Purple || k == Pink; }
constexpr bool IsPower(int k) { return k >= Fire && k <= Sun; }
constexpr bool IsCannon(int k) { return k >= CannonFirst && k <= CannonLast; }
constexpr bool IsGift(int k) { return k >= GiftFirst && k <= GiftLast; }
constexpr bool IsRandomClass(int k) {
    for (int c : RandomClasses)
        if (c == k) return true;
    return false;
}
constexpr bool IsLock(int k) {
    for (const auto& look : Locks)
        for (int c : look)
            if (c == k) return true;
    return false;
}
/// What a power may take: colours, the plain bubble, powers and the rainbow,
/// locks, cannons, smoke and a few obstacles; never metal, spikes, the dragon
/// egg, chains, bumpers, gifts or a neutralised bubble.
constexpr bool PowerMayTake(int k) {
    if ((k >= Blue && k <= Rainbow) || IsLock(k) || IsCannon(k)) return true;
    for (int s : Smoke)
        if (s == k) return true;
    return k == Frozen || k == Death || k == Morph || k == Cloud || k == LanternDrain || k == Purple || k == Pink;
}
}  // namespace BubbleKind

namespace BubbleSubType {
constexpr int None = -1, Badboon = 14, Plus = 15, Kit = 51, LanternFiller = 62;
}  // namespace BubbleSubType
