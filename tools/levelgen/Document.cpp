/*
 * Turns a finished LevelDoc into the JSON text of one level and derives the name of the file it
 * belongs in. DocumentText only reads the document, so every step of GenerateLevel must have run
 * before it. It appends to one string from top to bottom: first the scalar settings through
 * Member, then one object per filled cell. Numbers are written as quoted strings, the same way as
 * the text values.
 */
#include <string>

#include "Level.h"

namespace levelgen {

namespace {

// Every value is digits, signs and the separators , | : . so it needs no escaping.
void Member(std::string& out, const char* key, const std::string& value, bool last = false) {
    out += "    \"";
    out += key;
    out += "\": \"";
    out += value;
    out += last ? "\"\n" : "\",\n";
}

}  // namespace

std::string LevelFileName(int level) {
    // Levels count from 1 in chapters of ten. Level 10 gives (10 + 9) / 10 = 1 and index 10, while
    // level 11 gives chapter 2 and index 1, so "Level_2_1.json".
    const int chapter = (level + 9) / 10;
    const int index = (level - 1) % 10 + 1;
    return "Level_" + std::to_string(chapter) + "_" + std::to_string(index) + ".json";
}

std::string DocumentText(const LevelDoc& doc) {
    // Keys pair with values by position, so each list must keep the order in which CannonStrings,
    // RandomClassStrings and Fills return their strings.
    static const char* cannonKeys[8] = {"@cannonRange",        "@cannonFreq",         "@cannonBlueChance",
                                        "@cannonRedChance",    "@cannonYellowChance", "@cannonGreenChance",
                                        "@cannonPurpleChance", "@cannonPinkChance"};
    static const char* randomKeys[6] = {"@randomBlueChance",  "@randomRedChance",    "@randomYellowChance",
                                        "@randomGreenChance", "@randomPurpleChance", "@randomPinkChance"};
    static const char* fillKeys[4] = {"@bombFill", "@horzFill", "@snakeFill", "@fireFill"};
    std::string out = "{\n  \"Level\": {\n";
    Member(out, "@star1", std::to_string(doc.stars[0]));
    Member(out, "@star2", std::to_string(doc.stars[1]));
    Member(out, "@star3", std::to_string(doc.stars[2]));
    Member(out, "@remainingBubble", std::to_string(doc.moves));
    Member(out, "@giftBubbleDatabase", doc.gift);
    for (int i = 0; i < 8; ++i) Member(out, cannonKeys[i], doc.cannon[i]);
    for (int i = 0; i < 6; ++i) Member(out, randomKeys[i], doc.random[i]);
    for (int i = 0; i < 4; ++i) Member(out, fillKeys[i], doc.fills[i]);
    Member(out, "@forcedFirstBubble", std::to_string(doc.forcedFirst));
    Member(out, "@forcedSecondBubble", std::to_string(doc.forcedSecond));
    // The array always follows the members above, which is why each of them ends in a comma.
    out += "    \"Bubble\": [\n";
    const std::vector<Pos> cells = doc.field.FilledCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const Pos& p = cells[i];
        const Cell& c = doc.field.At(p.x, p.y);
        out += "      {\"@grid_x\": \"" + std::to_string(p.x) + "\", \"@grid_y\": \"" + std::to_string(p.y) +
               "\", \"@typeID\": \"" + std::to_string(c.kind) + "\", \"@normalBubbleSubType\": \"" +
               std::to_string(c.sub) + "\", \"@dataValue\": \"" + std::to_string(c.data) + "\"}";
        // The last object takes no comma. Comparing i + 1 with the size avoids subtracting from an
        // unsigned zero, and a field with no bubbles still gives a valid empty array.
        out += i + 1 < cells.size() ? ",\n" : "\n";
    }
    out += "    ]\n  }\n}\n";
    return out;
}

}  // namespace levelgen
