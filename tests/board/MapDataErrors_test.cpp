// Broken level documents: each stops LoadData with one line naming the level,
// the resource and the key at fault.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelDocs.h"
#include "board/MapData.h"

using leveldocs::Doc;
using leveldocs::Str;
using leveldocs::TempAssets;

namespace {

constexpr int kLevel = 17;
// Ten levels make a chapter, so level 17 is chapter 2, index 7. Every message in this file must
// carry this text, and it changes with kLevel.
constexpr const char* kWhere = "level 17 (levels/json/Level_2_7): ";

// One fault and the message it must cause. The text is a function, so a document is built when its
// case runs and not while the table is being set up.
struct BrokenCase {
    const char* name;
    std::function<std::string()> text;  // the document; empty: no file at all
    const char* fragment;               // what the message must say after the level and file
};

// Starts from a document that loads and applies one edit, so the error can only come from that
// edit.
std::string With(const std::function<void(Doc&)>& edit) {
    Doc d = Doc::Valid();
    edit(d);
    return d.Text();
}

// Set and the bubble fields take raw JSON, and Str makes a JSON string of its text: "100" is a
// number and therefore a wrong type, while Str("lots") has the right type and a bad value. The
// fields of a bubble go by position: 0 is the column, 1 the row, 2 the kind and 4 the data value.
// Bubble indices in the messages count from 0, but items of a list count from 1, so the x in
// "5,x,5,5,5,5" is item 2.
const BrokenCase kCases[] = {
    {"missing file", [] { return std::string(); }, "the resource is missing or cannot be read"},
    {"bad JSON", [] { return Doc::Valid().Text().substr(0, 120); }, "not valid JSON: "},
    {"not an object", [] { return std::string("[1, 2]"); }, "the document is an array, expected an object"},
    {"no Level", [] { return std::string("{\"level\": {}}"); }, "\"Level\" is missing"},
    {"Level a string", [] { return std::string("{\"Level\": \"1\"}"); }, "\"Level\" is a string, expected an object"},
    {"no Bubble", [] { return std::string("{\"Level\": {\"@star1\": \"1\"}}"); }, "\"Bubble\" is missing"},
    {"missing key", [] { return With([](Doc& d) { d.Remove("@star2"); }); }, "\"@star2\" is missing"},
    {"number not in a string", [] { return With([](Doc& d) { d.Set("@star1", "100"); }); },
     "\"@star1\" is a number, expected a decimal integer in a string"},
    {"true value", [] { return With([](Doc& d) { d.Set("@remainingBubble", "true"); }); },
     "\"@remainingBubble\" is true, expected a decimal integer in a string"},
    {"null value", [] { return With([](Doc& d) { d.Set("@bombFill", "null"); }); },
     "\"@bombFill\" is null, expected a decimal number in a string"},
    {"gift table an array", [] { return With([](Doc& d) { d.Set("@giftBubbleDatabase", "[]"); }); },
     "\"@giftBubbleDatabase\" is an array"},
    {"flag list a number", [] { return With([](Doc& d) { d.Set("@randomPinkChance", "1"); }); },
     "\"@randomPinkChance\" is a number"},
    {"non-numeric integer", [] { return With([](Doc& d) { d.Set("@star3", Str("lots")); }); },
     "\"@star3\" is \"lots\", not a decimal integer"},
    {"integer with a fraction", [] { return With([](Doc& d) { d.Set("@forcedFirstBubble", Str("1.0")); }); },
     "\"@forcedFirstBubble\" is \"1.0\", not a decimal integer"},
    {"integer overflow", [] { return With([](Doc& d) { d.Set("@star1", Str("2147483648")); }); },
     "\"@star1\" is \"2147483648\", not a decimal integer"},
    {"empty integer", [] { return With([](Doc& d) { d.Set("@forcedSecondBubble", Str(" ")); }); },
     "\"@forcedSecondBubble\" is \" \", not a decimal integer"},
    {"two signs", [] { return With([](Doc& d) { d.Set("@remainingBubble", Str("+-3")); }); },
     "\"@remainingBubble\" is \"+-3\", not a decimal integer"},
    {"comma decimal", [] { return With([](Doc& d) { d.Set("@snakeFill", Str("0,5")); }); },
     "\"@snakeFill\" is \"0,5\", not a decimal number"},
    {"nan decimal", [] { return With([](Doc& d) { d.Set("@horzFill", Str("nan")); }); },
     "\"@horzFill\" is \"nan\", not a decimal number"},
    {"short cannon string", [] { return With([](Doc& d) { d.Set("@cannonFreq", Str("3,3,3,3,3")); }); },
     "\"@cannonFreq\" has 5 items, expected at least 6"},
    {"short cannon colour string", [] { return With([](Doc& d) { d.Set("@cannonPinkChance", Str("")); }); },
     "\"@cannonPinkChance\" has 1 item, expected at least 6"},
    {"bad cannon number", [] { return With([](Doc& d) { d.Set("@cannonRange", Str("5,x,5,5,5,5")); }); },
     "\"@cannonRange\" item 2 is \"x\", not a decimal integer"},
    {"short random string", [] { return With([](Doc& d) {
         // The pink list sets the number of classes, here three. Blue and red are lengthened to
         // match, so that yellow with its two items is the list reported.
         d.Set("@randomPinkChance", Str("1,1,1"));
         d.Set("@randomBlueChance", Str("1,1,1"));
         d.Set("@randomRedChance", Str("1,1,1"));
         d.Set("@randomYellowChance", Str("1,1"));
     }); },
     "\"@randomYellowChance\" has 2 items, expected 3 (one per item of \"@randomPinkChance\")"},
    {"bubble missing grid_x", [] { return With([](Doc& d) {
         // Takes the key out altogether, which must read as missing and not as a bad value.
         std::erase_if(d.bubbles[1], [](const auto& m) { return m.first == "@grid_x"; });
     }); },
     "Bubble[1] \"@grid_x\" is missing"},
    {"bubble number not in a string", [] { return With([](Doc& d) { d.bubbles[2][1].second = "5"; }); },
     "Bubble[2] \"@grid_y\" is a number, expected a decimal integer in a string"},
    {"bubble bad integer", [] { return With([](Doc& d) { d.bubbles[0][2].second = Str("blue"); }); },
     "Bubble[0] \"@typeID\" is \"blue\", not a decimal integer"},
    // Numbers past what a level can hold, and cells the field does not have.
    {"moves past the bound", [] { return With([](Doc& d) { d.Set("@remainingBubble", Str("2147483647")); }); },
     "\"@remainingBubble\" is 2147483647, outside 0 to 999"},
    {"negative moves", [] { return With([](Doc& d) { d.Set("@remainingBubble", Str("-1")); }); },
     "\"@remainingBubble\" is -1, outside 0 to 999"},
    {"row far down", [] { return With([](Doc& d) { d.bubbles[1][1].second = Str("200000000"); }); },
     "Bubble[1] \"@grid_y\" is 200000000, outside the rows -199 to 199"},
    {"row near the integer limit", [] { return With([](Doc& d) { d.bubbles[2][1].second = Str("-2147483648"); }); },
     "Bubble[2] \"@grid_y\" is -2147483648, outside the rows -199 to 199"},
    {"column past the right wall", [] { return With([](Doc& d) { d.bubbles[0][0].second = Str("12"); }); },
     "Bubble[0] \"@grid_x\" is 12, outside the columns 0 to 11"},
    {"negative column", [] { return With([](Doc& d) { d.bubbles[2][0].second = Str("-1"); }); },
     "Bubble[2] \"@grid_x\" is -1, outside the columns 0 to 11"},
    {"row far below", [] { return With([](Doc& d) { d.bubbles[2][1].second = Str("-200"); }); },
     "Bubble[2] \"@grid_y\" is -200, outside the rows -199 to 199"},
    {"two bubbles in one cell", [] { return With([](Doc& d) { d.bubbles.push_back(Doc::Bubble(1, 2, 3)); }); },
     "Bubble[3] cell (1, 2) is taken by Bubble[1] already"},
    {"no bubble at all", [] { return With([](Doc& d) { d.bubbles.clear(); }); },
     "\"Bubble\" is empty; a level needs at least one bubble"},
    {"random kind with no colour", [] { return With([](Doc& d) {
         // Class 27 exists in this document, but with blue and red off it has no colour left. The
         // next case gets the same message for another reason: 28 lies past the last class, with
         // the colour lists untouched.
         for (const char* k : {"@randomBlueChance", "@randomRedChance"}) d.Set(k, Str("0"));
         d.bubbles[0][2].second = Str("27");
     }); },
     "Bubble[0] \"@typeID\" is the random class 27, which has no colour to draw"},
    {"random kind past the classes", [] { return With([](Doc& d) { d.bubbles[2][2].second = Str("28"); }); },
     "Bubble[2] \"@typeID\" is the random class 28, which has no colour to draw"},
    {"random value with no colour", [] { return With([](Doc& d) { d.bubbles[0][4].second = Str("50"); }); },
     "Bubble[0] \"@dataValue\" is the random class 50, which has no colour to draw"},
    {"more bubbles than cells", [] { return With([](Doc& d) {
         d.bubbles.clear();
         // One more than the 2400 allowed. Columns 0 to 10 and a new row after every 11 keep the
         // cells distinct, but from n = 2200 on the row is 200 or more, which is also out of
         // range. The expected message therefore holds only if the count is checked before the
         // single bubbles.
         for (int n = 0; n < 2401; ++n) d.bubbles.push_back(Doc::Bubble(n % 11, n / 11, 0));
     }); },
     "\"Bubble\" has 2401 bubbles, more than the grid's 2400 cells"},
};

}  // namespace

TEST(MapDataErrors, EachBrokenDocumentNamesLevelFileAndKey) {
    for (const BrokenCase& c : kCases) {
        // New for each case, so no document of an earlier case can be found by a later one.
        TempAssets assets;
        const std::string text = c.text();
        // An empty text writes nothing, which is how the missing file case comes about.
        if (!text.empty()) assets.Write(kLevel, text);
        MapData map;
        try {
            map.LoadData(kLevel);
            // Records the failure without leaving the loop, so the remaining cases still run. The
            // case name is part of every message because the loop sets no trace.
            ADD_FAILURE() << c.name << ": loaded without an error";
        } catch (const MapDataError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the level and the resource. The fragment may then stand anywhere after
            // it.
            EXPECT_EQ(message.rfind(kWhere, 0), 0u) << c.name << ": " << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << c.name << ": " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << c.name << ": one line";
        }
    }
}

// These faults lie in the shape of the list itself, which the document builder cannot express, so
// the JSON is written or patched as text.
TEST(MapDataErrors, BubbleListAndEntriesMustHaveTheirTypes) {
    TempAssets assets;
    const struct {
        const char* name;
        std::string text;
        const char* fragment;
    } cases[] = {
        {"Bubble an object", "{\"Level\": {\"Bubble\": {}}}", "\"Bubble\" is an object, expected an array"},
        {"Bubble a string", "{\"Level\": {\"Bubble\": \"\"}}", "\"Bubble\" is a string, expected an array"},
    };
    for (const auto& c : cases) {
        // One asset folder serves all cases here: each document replaces the one before under the
        // same level.
        assets.Write(kLevel, c.text);
        MapData map;
        try {
            map.LoadData(kLevel);
            ADD_FAILURE() << c.name << ": loaded without an error";
        } catch (const MapDataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(kWhere) + c.fragment), std::string::npos) << e.what();
        }
    }
    // A bubble entry that is not an object.
    Doc d = Doc::Valid();
    std::string text = d.Text();
    // Finds the place just behind the opening bracket. The searched text must match the builder's
    // output to the space, so a change in how it prints the list has to be repeated here.
    const size_t list = text.find("\"Bubble\": [") + std::string("\"Bubble\": [").size();
    // The 7 becomes entry 0 and the valid bubbles move up by one, which is why the message names
    // Bubble[0].
    text.insert(list, "\n7,");
    assets.Write(kLevel, text);
    MapData map;
    // The macro checks only the type of the exception, so an inner handler looks at the message
    // first.
    EXPECT_THROW(
        {
            try {
                map.LoadData(kLevel);
            } catch (const MapDataError& e) {
                EXPECT_NE(std::string(e.what()).find(std::string(kWhere) + "Bubble[0] is a number, expected an object"),
                          std::string::npos)
                    << e.what();
                // Passes the exception on; if it ended here, the macro would see no throw and
                // fail.
                throw;
            }
        },
        MapDataError);
}

TEST(MapDataErrors, ADocumentQuotesLongOrControlTextOnOneLine) {
    TempAssets assets;
    Doc d = Doc::Valid();
    // The backslash and n reach the file as a JSON escape, and parsing turns them into a real line
    // break. The 80 nines make the value too long to be quoted in full.
    d.Set("@star1", Str("12\\n" + std::string(80, '9') + "x"));
    assets.Write(kLevel, d);
    MapData map;
    try {
        map.LoadData(kLevel);
        ADD_FAILURE() << "loaded without an error";
    } catch (const MapDataError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("\"@star1\" is \"12\\u000a999"), std::string::npos) << message;
        // The dots directly before the closing quote show that the value was cut, while the reason
        // after it is still complete.
        EXPECT_NE(message.find("...\", not a decimal integer"), std::string::npos) << message;
    }
}
