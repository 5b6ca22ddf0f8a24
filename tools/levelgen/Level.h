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

/// Where a level stands: its world (ten levels), its place in the world and
/// how hard it is meant to be there.
struct Plan {
    int level = 0;
    int world = 1;             // 1-based
    int index = 1;             // 1 to 10 inside the world
    double progress = 0;       // 0 at level 1, 1 at the last level
    double tension = 0;        // 0 gentle to 1 hard, the world's curve plus the game's rise
    bool intro = false;        // the level that first shows a kind of bubble
};

Plan PlanFor(int level);

/// Per-level values measured by playing the levels: moves and star
/// thresholds. Zero means "not measured": the generator's estimate stands.
struct Tuned {
    int moves = 0;
    std::array<int, 3> stars{};
    int variant = 0;  // which drawing of the level: 0 the first, each further one different
};

struct LevelDoc {
    int level = 0;
    Plan plan;
    std::string shape;
    int scheme = 0;               // colour scheme, see SchemeName
    std::string detail;           // per field cell: a picture's detail letter, or 0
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
LevelDoc GenerateLevel(int level, std::set<std::string>& layouts, const Tuned& tuned);

// Colours.cpp
std::vector<int> ChoosePalette(const Plan& plan, Rng& rng);
// Paint.cpp
int SchemeCount();
const char* SchemeName(int scheme);
void PaintColours(LevelDoc& doc, Rng& rng);
/// Thirteen random classes over the palette, as the six flag strings.
std::array<std::string, 6> RandomClassStrings(const std::vector<int>& palette);
/// The eight cannon strings: ranges, periods and colour flags for the six cannon kinds.
std::array<std::string, 8> CannonStrings(const std::vector<int>& palette, int level, Rng& rng);

// Obstacles.cpp
/// True for the level where a kind of bubble is first shown (its tutorial's level).
bool IntroducesKind(int level);
/// How many layers of bubbles the kits of a level hide behind.
int KitBurialFor(const Plan& plan);
/// Places the kits; returns how many of them sit shallower than the level
/// wants or fall to a single shot (0: the field hides them as it should).
int PlaceKits(LevelDoc& doc, Rng& rng);
void PlaceSpecials(LevelDoc& doc, Rng& rng);

// Document.cpp
std::string DocumentText(const LevelDoc& doc);
/// "Level_<chapter>_<index>.json".
std::string LevelFileName(int level);

}  // namespace levelgen
