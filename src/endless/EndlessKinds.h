#pragma once
// The endless field's own kind codes. They are a scheme of their own, not the
// puzzle catalogue's: 1 to 9 are colours here, 13 is iron, 14 thunder.

namespace EndlessKind {
constexpr int FirstColour = 1, LastColour = 9;
/// Colours the generated rows start with, and the most they can reach.
constexpr int StartColours = 4, MaxColours = 9;
constexpr int Iron = 13;       // never matches; falls when cut loose
constexpr int Thunder = 14;    // a shot landing next to it blasts its row
constexpr int Anchor = 15;     // holds the field like the newest row (never generated)
constexpr int Plasma = 17;     // a shot landing next to it takes every bubble of the shot's kind
constexpr int Chameleon = 19;  // a shot that takes the colour of the group it joins
constexpr int Bomb = 20;       // a shot that takes everything within two steps
constexpr int ResourceFirst = 21, ResourceLast = 25;
constexpr int ChangingBase = 3000;  // 3001 to 3009: a colour that changes after every turn

constexpr bool IsColour(int k) { return k >= FirstColour && k <= LastColour; }
constexpr bool IsChanging(int k) { return k > ChangingBase && k <= ChangingBase + LastColour; }
/// Squirrels carry their colour: colour x 100 + 1.
constexpr bool IsSquirrel(int k) { return k % 100 == 1 && IsColour(k / 100) && k >= 101 && k <= 901; }
constexpr bool IsResource(int k) { return k >= ResourceFirst && k <= ResourceLast; }
constexpr int Squirrel(int colour) { return colour * 100 + 1; }
constexpr int Changing(int colour) { return ChangingBase + colour; }
/// The colour a kind matches by (0 for kinds that match nothing).
constexpr int ColourOf(int k) {
    if (IsColour(k)) return k;
    if (IsChanging(k)) return k - ChangingBase;
    if (IsSquirrel(k)) return k / 100;
    return 0;
}
}  // namespace EndlessKind
