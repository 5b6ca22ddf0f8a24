#pragma once
// The parsed record of one puzzle level, read from its level document.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/MapDataError.h"

class MapData {
public:
    // What a level document may hold, checked at load. Shipped levels stay
    // far inside (at most 169 moves, rows 0 to 38, 309 bubbles).
    static constexpr int kMaxMoves = 999;
    static constexpr int kColumns = 12;
    static constexpr int kMaxRow = 199;  // rows -199 to 199
    static constexpr size_t kMaxBubbles = static_cast<size_t>(kColumns) * (kMaxRow + 1);

    bool isStartWithLeft = false;
    std::vector<int> targets;  // three star scores
    int moves = 0;
    int mapSizeY = 0;
    float bombFill = 0, horzFill = 0, snakeFill = 0, fireFill = 0;
    int forcedFirstBubble = 0, forcedSecondBubble = 0;
    int target = 0;
    std::vector<std::array<int, 5>> bubbleData;  // {x, y, kind, sub-type, value}
    std::vector<std::vector<int>> canon;         // per cannon kind: range, period, colours
    std::vector<std::vector<int>> randomlist;    // per random class: its colours
    std::string gift;
    std::string cannonRange, cannonFreq, cannonPinkChance, cannonPurpleChance, cannonGreenChance,
        cannonYellowChance, cannonBlueChance, cannonRedChance;
    std::string randomRedChance, randomBlueChance, randomGreenChance, randomYellowChance, randomPurpleChance,
        randomPinkChance;

    /// Fills this record from the level's document. Throws MapDataError when
    /// the document is missing or malformed, a number is out of its bounds
    /// above, a bubble's cell is outside the grid or taken twice, there is
    /// no bubble, or a random kind has no colour to draw; the record is then
    /// unspecified.
    void LoadData(int level);
    /// Builds `canon` from the eight raw cannon strings. Throws MapDataError
    /// when a string has fewer than six items or a number does not parse.
    void AnalysicCanonData();
    /// Builds `randomlist` from the six raw random strings; one class per item
    /// of the pink string. Throws MapDataError when another string is shorter.
    void AnalysicRandomData();
    /// Makes this record the endless map, which has no document behind it.
    void LoadEndlessMapData();

    /// "levels/json/Level_<chapter>_<index>", ten levels a chapter.
    static std::string ResourcePath(int level);
    /// The document's text helpers, for tables kept as text until play
    /// (the gift table): split at a separator (empty items kept), and an
    /// integer with optional sign and surrounding space.
    static std::vector<std::string_view> SplitText(std::string_view s, char separator);
    static bool ParseInteger(std::string_view text, int& out);
};
