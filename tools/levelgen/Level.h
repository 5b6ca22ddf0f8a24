#pragma once
// One generated level document and the steps that build it.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "Field.h"
#include "Rng.h"

namespace levelgen {

constexpr int kLevelCount = 300;

struct LevelDoc {
    int level = 0;
    std::string shape;
    Field field{1};
    std::vector<int> palette;     // colour codes in play
    std::vector<Pos> kits;
    int blockers = 0;             // bubbles that can only leave by falling
    int badboons = 0;
    int cannons = 0;
    int deaths = 0;
    int toClear = 0;              // bubbles from the bottom up to the highest kit's row
    std::array<int, 3> stars{};
    int moves = 0;
    int forcedFirst = 0, forcedSecond = 0;
    std::string gift;
    // "@cannonRange", "@cannonFreq", then the six colour flag strings in colour order.
    std::array<std::string, 8> cannon;
    // The six random flag strings in colour order (blue, red, yellow, green, purple, pink).
    std::array<std::string, 6> random;
    // "@bombFill", "@horzFill", "@snakeFill", "@fireFill".
    std::array<std::string, 4> fills;
    std::vector<std::string> specials;  // names of the special kinds used, for the summary
};

/// Builds level `level`; `layouts` holds the occupied-cell signatures of the
/// levels made so far and gains this one's, which always differs from them.
LevelDoc GenerateLevel(int level, std::set<std::string>& layouts);

// Colours.cpp
std::vector<int> ChoosePalette(int level, Rng& rng);
void PaintColours(Field& field, const std::vector<int>& palette, int level, Rng& rng);
/// Thirteen random classes over the palette, as the six flag strings.
std::array<std::string, 6> RandomClassStrings(const std::vector<int>& palette);
/// The eight cannon strings: ranges, periods and colour flags for the six cannon kinds.
std::array<std::string, 8> CannonStrings(const std::vector<int>& palette, int level, Rng& rng);

// Obstacles.cpp
void PlaceKits(LevelDoc& doc, Rng& rng);
void PlaceSpecials(LevelDoc& doc, Rng& rng);

// Document.cpp
std::string DocumentText(const LevelDoc& doc);
/// "Level_<chapter>_<index>.json".
std::string LevelFileName(int level);

}  // namespace levelgen
