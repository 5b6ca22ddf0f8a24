/*
 * Builds level documents as text and puts them where the level loader looks for them. A test
 * usually takes Doc::Valid(), changes one part, and hands it to TempAssets::Write, which renders
 * it through Text(). Values are kept as raw JSON rather than parsed, so a document can hold wrong
 * types or malformed numbers. TempAssets redirects the process-wide resource root for its
 * lifetime, so it must be alive while levels are loaded.
 */
#pragma once
// Level documents written by tests into a temporary assets folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board/MapData.h"
#include "platform/Resources.h"

namespace leveldocs {

// Nothing is escaped: s goes between the quotes as it is, so a JSON escape such as backslash-n has
// to be spelled out by the caller.
inline std::string Str(const std::string& s) { return "\"" + s + "\""; }

/// A level document as ordered key/raw-JSON pairs, so tests can break any part of it.
struct Doc {
    using Members = std::vector<std::pair<std::string, std::string>>;
    // Holds every member except "Bubble", which Text() appends from the bubbles list.
    Members level;
    std::vector<Members> bubbles;

    // Tests reach members by position, so the order matters: index 0 is "@grid_x", 1 is "@grid_y"
    // and 2 is "@typeID".
    static Members Bubble(int x, int y, int kind, int sub = -1, int value = -1) {
        return {{"@grid_x", Str(std::to_string(x))},
                {"@grid_y", Str(std::to_string(y))},
                {"@typeID", Str(std::to_string(kind))},
                {"@normalBubbleSubType", Str(std::to_string(sub))},
                {"@dataValue", Str(std::to_string(value))}};
    }

    /// A small valid level: three bubbles, one kit, every key present.
    static Doc Valid() {
        Doc d;
        // List lengths matter to the loader: cannon strings need at least six items, and the
        // random strings need as many as "@randomPinkChance", here one.
        d.level = {{"@star1", Str("100")},
                   {"@star2", Str("200")},
                   {"@star3", Str("300")},
                   {"@remainingBubble", Str("25")},
                   {"@giftBubbleDatabase", Str("12|-1|1")},
                   {"@cannonRange", Str("5,5,5,5,5,5")},
                   {"@cannonFreq", Str("3,3,3,3,3,3")},
                   {"@cannonBlueChance", Str("1,1,1,1,1,1")},
                   {"@cannonRedChance", Str("1,1,1,1,1,1")},
                   {"@cannonYellowChance", Str("0,0,0,0,0,0")},
                   {"@cannonGreenChance", Str("0,0,0,0,0,0")},
                   {"@cannonPurpleChance", Str("0,0,0,0,0,0")},
                   {"@cannonPinkChance", Str("0,0,0,0,0,0")},
                   {"@randomBlueChance", Str("1")},
                   {"@randomRedChance", Str("1")},
                   {"@randomYellowChance", Str("0")},
                   {"@randomGreenChance", Str("0")},
                   {"@randomPurpleChance", Str("0")},
                   {"@randomPinkChance", Str("0")},
                   {"@bombFill", Str("0.25")},
                   {"@horzFill", Str("0")},
                   {"@snakeFill", Str("0.125")},
                   {"@fireFill", Str("0")},
                   {"@forcedFirstBubble", Str("1")},
                   {"@forcedSecondBubble", Str("0")}};
        d.bubbles = {Bubble(0, 2, 0), Bubble(1, 2, 1, 51), Bubble(0, 1, 1)};
        return d;
    }

    // Replaces the value in place, or appends the key if it is absent. The value is written
    // unquoted: Set(key, "100") yields a JSON number, Set(key, Str("100")) a string.
    Doc& Set(const std::string& key, const std::string& rawJson) {
        for (auto& m : level)
            if (m.first == key) {
                m.second = rawJson;
                return *this;
            }
        level.emplace_back(key, rawJson);
        return *this;
    }
    Doc& Remove(const std::string& key) {
        std::erase_if(level, [&](const auto& m) { return m.first == key; });
        return *this;
    }

    static std::string Object(const Members& members) {
        std::string s = "{";
        for (size_t i = 0; i < members.size(); ++i)
            s += (i ? ", " : "") + Str(members[i].first) + ": " + members[i].second;
        return s + "}";
    }
    std::string Text() const {
        std::string list = "[";
        for (size_t i = 0; i < bubbles.size(); ++i) list += (i ? ",\n" : "\n") + Object(bubbles[i]);
        // Works on a copy, so rendering twice does not add a second "Bubble". Object() writes a
        // colon and one space after each key, and a test searches for exactly that form to splice
        // in an entry.
        Members all = level;
        all.emplace_back("Bubble", list + "]");
        return "{\"Level\": " + Object(all) + "}\n";
    }
};

/// A temporary assets folder that becomes the resource root while alive.
class TempAssets {
public:
    TempAssets() : previous_(lp::Resources::Root()) {
        // mkdtemp replaces the six X characters inside pattern itself, so dir_ can only be taken
        // from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "lp-levels-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "levels" / "json");
        lp::Resources::SetRoot(dir_.string());
    }
    // The old root comes back before the folder goes. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~TempAssets() {
        lp::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the same folder and restore the root a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Takes the name from MapData itself, so the tests need no naming rule of their own.
    std::filesystem::path File(int level) const { return dir_ / (MapData::ResourcePath(level) + ".json"); }
    void Write(int level, const std::string& text) const {
        // Truncation lets a test overwrite an earlier document. The stream is a temporary, so the
        // file is flushed and closed when the statement ends, before any load that follows.
        std::ofstream(File(level), std::ios::binary | std::ios::trunc) << text;
    }
    void Write(int level, const Doc& doc) const { Write(level, doc.Text()); }
    void Erase(int level) const { std::filesystem::remove(File(level)); }

private:
    std::string previous_;
    std::filesystem::path dir_;
};

}  // namespace leveldocs
