/*
 * Turns one level's JSON file into a flat LevelFacts record that the report's writers can print
 * without going back to the file. ReadLevel works out the path, parses the text, then walks the
 * bubble list once and passes each bubble's kind and sub-type to MechanicOf. The names it collects
 * are then put in the order given by MechanicOrder, so those two functions must agree on every
 * spelling. A file that cannot be opened or parsed comes back as a record with readable false and
 * the reason in error.
 */
#pragma once
// What a level document says about a level: its moves, star scores, kits,
// colours and the kinds of special bubbles on its field.

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BubbleKinds.h"
#include "platform/Json.h"

namespace report {

struct LevelFacts {
    int level = 0;
    // Set as the last step of ReadLevel; while it is false the counts below are still at their
    // defaults and error holds the reason.
    bool readable = false;
    std::string error;
    int moves = 0;
    std::array<int, 3> stars{};
    int kits = 0;
    int bubbles = 0;
    std::set<int> colours;               // colour kind codes placed on the field
    bool randomColours = false;          // random class codes (colours drawn at start)
    std::vector<std::string> mechanics;  // in the order of the mechanic table below
};

/// The mechanics a field can hold, by kind or sub-type, in the order players meet them.
inline std::string MechanicOf(int id, int sub) {
    namespace K = BubbleKind;
    // Sub-types are tested before kinds, so a bubble with one of these three is named by it
    // whatever its id. The first match wins: a bubble adds at most one mechanic.
    if (sub == BubbleSubType::Badboon) return "badboon";
    if (sub == BubbleSubType::Plus) return "plus";
    if (sub == BubbleSubType::LanternFiller) return "filler";
    if (id == K::Metal) return "metal";
    if (id == K::Frozen) return "ice";
    if (id == K::Spike) return "spikes";
    if (std::find(K::Bumpers.begin(), K::Bumpers.end(), id) != K::Bumpers.end()) return "bumpers";
    if (id == K::Morph) return "morph";
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (id == K::Locks[i][j] || id == K::Chains[i][j]) return "locks";
    if (id == K::Death) return "death";
    if (id == K::Cloud) return "clouds";
    if (std::find(K::Smoke.begin(), K::Smoke.end(), id) != K::Smoke.end()) return "smoke";
    if (K::IsCannon(id)) return "cannons";
    if (K::IsGift(id)) return "gifts";
    if (id == K::LanternDrain) return "drain";
    if (K::IsPower(id)) return "powers";
    if (id == K::Rainbow) return "rainbow";
    if (id == K::DragonEgg) return "egg";
    // Empty means the bubble holds nothing worth naming; ReadLevel skips it.
    return "";
}

// ReadLevel picks its mechanics by walking this list, so a name that MechanicOf returns but this
// list lacks would silently drop out of the report.
inline const std::vector<std::string>& MechanicOrder() {
    static const std::vector<std::string> order = {"metal",  "ice",    "spikes", "bumpers", "morph",  "locks",
                                                   "badboon", "plus",  "death",  "clouds",  "smoke",  "cannons",
                                                   "gifts",  "filler", "drain",  "powers",  "rainbow", "egg"};
    return order;
}

// Accepts a number or a number written as text: "25" gives 25. Text that does not start with a
// number, or is too large for an int, makes stoi throw and ends as 0, as does any other JSON type.
inline int IntOf(const lp::JsonValue& v) {
    if (v.type() == lp::JsonValue::Type::Number) return v.AsInt();
    if (v.type() == lp::JsonValue::Type::String) {
        try {
            return std::stoi(v.AsString());
        } catch (...) {
        }
    }
    return 0;
}

/// Reads assets/levels/json/Level_C_I.json for level `level` under `assets`.
inline LevelFacts ReadLevel(const std::string& assets, int level) {
    LevelFacts f;
    f.level = level;
    // Ten levels to a chapter, both counted from 1: level 10 is chapter 1, index 10, and level 11
    // is chapter 2, index 1.
    const int chapter = (level + 9) / 10, index = (level - 1) % 10 + 1;
    const std::string path =
        assets + "/levels/json/Level_" + std::to_string(chapter) + "_" + std::to_string(index) + ".json";
    std::ifstream in(path);
    if (!in) {
        f.error = "cannot read " + path;
        return f;
    }
    std::stringstream text;
    text << in.rdbuf();
    lp::JsonValue doc;
    std::string error;
    if (!lp::Json::Parse(text.str(), doc, error)) {
        f.error = path + ": " + error;
        return f;
    }
    const lp::JsonValue& l = doc["Level"];
    f.moves = IntOf(l["@remainingBubble"]);
    f.stars = {IntOf(l["@star1"]), IntOf(l["@star2"]), IntOf(l["@star3"])};
    std::set<std::string> seen;
    for (const lp::JsonValue& b : l["Bubble"].Items()) {
        const int id = IntOf(b["@typeID"]);
        // IntOf would turn a missing sub-type into 0, so -1 keeps "none given" apart from a real
        // code 0.
        const int sub = b.Has("@normalBubbleSubType") ? IntOf(b["@normalBubbleSubType"]) : -1;
        ++f.bubbles;
        if (sub == BubbleSubType::Kit) ++f.kits;
        if (BubbleKind::IsColour(id)) f.colours.insert(id);
        if (BubbleKind::IsRandomClass(id)) f.randomColours = true;
        const std::string m = MechanicOf(id, sub);
        if (!m.empty()) seen.insert(m);
    }
    // The set drops repeats but sorts by spelling; walking the table restores its order, with one
    // entry for each mechanic.
    for (const std::string& m : MechanicOrder())
        if (seen.count(m)) f.mechanics.push_back(m);
    f.readable = true;
    return f;
}

}  // namespace report
