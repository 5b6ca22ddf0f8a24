/*
 * Turns a level's JSON text into checked fields. LoadData parses the document, picks out the level
 * object's keys in one pass, resets the object and fills it in a fixed order: plain numbers,
 * cannon lists, random classes, and last the bubbles, whose checks read the random classes already
 * built. Numbers and lists arrive as text inside JSON strings, so small parsers convert them and
 * report false, and their callers turn that into a message naming the key. Failed checks throw
 * MapDataError, which LoadData catches to add the level and its path.
 */
#include "board/MapData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/BubbleKinds.h"
#include "platform/JsonDocument.h"
#include "platform/JsonView.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace {

using lp::JsonView;

// The document's integer and decimal texts follow the invariant culture:
// surrounding white space, an optional sign, and "." for decimals whatever
// the locale. std::from_chars never looks at the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Only moves the ends of the view, so the result still points into the caller's text. Text of
// nothing but white space becomes empty, which both number parsers reject.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Returns false and leaves out untouched unless the whole trimmed text is one number in int's
// range. "+7" gives 7; "1.0", "- 5" and "" are refused.
bool ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Digits only; the running value only grows, so stopping at the limit is exact.
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    // Held unsigned and wide: the limit check after each digit keeps the value at 2147483648 or
    // below, so the next multiplication by ten cannot overflow, however long the text is.
    uint64_t magnitude = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        if (magnitude > limit) return false;
    }
    // Negated in 64 bits because the magnitude of "-2147483648" does not fit an int until the sign
    // is applied.
    out = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

// Same contract as ParseInt: out changes only on success. The sign is taken off by hand because
// from_chars does not accept a leading "+". The general format allows exponents, so "1.5", ".5"
// and "2e1" all pass.
bool ParseDecimal(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign; none is a decimal number.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return false;
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Requires the number to use up the whole text: "0.5x" stops early and is refused, as is
    // "0,5", where reading ends at the comma. A value too large for a float, such as "1e99", comes
    // back as an error code.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

// Keeps empty items, so the result has one item more than there are separators: "1,,0" gives three
// and empty text gives one empty item. The items are views into s, which must outlive them, and
// they are not trimmed.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> items;
    items.reserve(static_cast<size_t>(std::count(s.begin(), s.end(), separator)) + 1);
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            items.push_back(s.substr(start));
            return items;
        }
        items.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// Only the one-character item "0" says no.
bool Flag(std::string_view item) { return item != "0"; }

// Quotes document text for a one-line message, shortened when long.
std::string Quote(std::string_view s) {
    // Counts bytes of the source text, not of the escaped result, so the quoted form can be longer
    // than 40 characters.
    constexpr size_t kMax = 40;
    std::string out = "\"";
    for (size_t i = 0; i < s.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += s.size() > kMax ? "...\"" : "\"";
    return out;
}

// Names the type a value turned out to have, for "expected ..." messages. Only null and the
// booleans show their actual value.
std::string Describe(const JsonView& v) {
    switch (v.type()) {
        case JsonView::Type::Null: return "null";
        case JsonView::Type::Bool: return v.AsBool() ? "true" : "false";
        case JsonView::Type::Number: return "a number";
        case JsonView::Type::String: return "a string";
        case JsonView::Type::Array: return "an array";
        case JsonView::Type::Object: return "an object";
    }
    return "a value";
}

// Single exit for the failures in these helpers and checks. Being noreturn, it lets the callers go
// on after a check without an else branch.
[[noreturn]] void Fail(const std::string& what) { throw MapDataError(what); }

// The members of one object picked out by key in a single pass; the first of
// duplicate keys wins, as with Find.
template <size_t N>
class Fields {
public:
    // The values start out empty and FindEach fills in those it finds, so a key the object lacks
    // stays empty and Get returns null for it. The key array is held by reference and must outlive
    // this object; the arrays used here are constants with static lifetime.
    Fields(const JsonView& object, const std::string_view (&keys)[N]) : keys_(keys) { object.FindEach(keys, values_); }
    const JsonView* Get(size_t k) const { return values_[k] ? &*values_[k] : nullptr; }
    std::string_view Key(size_t k) const { return keys_[k]; }

private:
    const std::string_view (&keys_)[N];
    std::optional<JsonView> values_[N];
};

// Who owns a key, for messages: the level object, or bubble `index`.
struct Owner {
    // The default -1 stands for the level object and gives no prefix; index 3 gives "Bubble[3] ".
    long index = -1;
    std::string Prefix() const { return index < 0 ? std::string() : "Bubble[" + std::to_string(index) + "] "; }
};

// The failures below build their messages out of line, keeping the checks
// on the way through small enough to inline into the bubble loop.
[[noreturn]] void FailText(const JsonView* v, std::string_view key, const char* expected, Owner owner) {
    // A null view means the key was absent; otherwise the key exists with the wrong type, and the
    // message names both types.
    if (!v) Fail(owner.Prefix() + "\"" + std::string(key) + "\" is missing");
    Fail(owner.Prefix() + "\"" + std::string(key) + "\" is " + Describe(*v) + ", expected " + expected);
}

[[noreturn]] void FailInteger(std::string_view key, std::string_view text, Owner owner) {
    Fail(owner.Prefix() + "\"" + std::string(key) + "\" is " + Quote(text) + ", not a decimal integer");
}

[[noreturn]] void FailDecimal(std::string_view key, std::string_view text) {
    Fail("\"" + std::string(key) + "\" is " + Quote(text) + ", not a decimal number with \".\"");
}

// Accepts only JSON strings. The returned view is read from the parsed document, so it has to be
// used or copied before the document is parsed into again.
template <size_t N>
std::string_view Text(const Fields<N>& fields, size_t k, const char* expected, Owner owner = {}) {
    const JsonView* v = fields.Get(k);
    if (!v || !v->IsString()) [[unlikely]]
        FailText(v, fields.Key(k), expected, owner);
    return v->AsString();
}

// The number must be written as a string: "12" gives 12, while a bare 12 fails in Text with "is a
// number, expected a decimal integer in a string".
template <size_t N>
int Integer(const Fields<N>& fields, size_t k, Owner owner = {}) {
    const std::string_view text = Text(fields, k, "a decimal integer in a string", owner);
    int value = 0;
    if (!ParseInt(text, value)) [[unlikely]]
        FailInteger(fields.Key(k), text, owner);
    return value;
}

// Takes no owner because only keys of the level object are decimals, so its messages carry no
// bubble prefix.
template <size_t N>
float Decimal(const Fields<N>& fields, size_t k) {
    const std::string_view text = Text(fields, k, "a decimal number in a string");
    float value = 0;
    if (!ParseDecimal(text, value)) [[unlikely]]
        FailDecimal(fields.Key(k), text);
    return value;
}

std::string ItemCount(size_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

// Being out of range is not an error here: -1, for example, gets a random colour. The result is
// stored when the level loads, so it stays the same until the next load.
int ForcedColour(int code) {
    // 0 to 4, purple and pink stand; anything else becomes a colour drawn once, here.
    if (code < 0 || (code > BubbleKind::Plain && !BubbleKind::IsColour(code))) return lp::Random::Range(0, 4);
    return code;
}

// Both list readers use a colour list's place as the index into this array, so their source tables
// have to name the colours in the same order.
constexpr auto kColourCodes = BubbleKind::Colours;

// The cell must lie in the grid: columns 0 to 11, rows within the bound
// either side of 0 (rows below 0 hang under the field's start).
void CheckCell(int x, int y, Owner owner) {
    // Rows are checked on both sides because negative ones are legal. LoadData relies on this
    // check before it turns the cell into an array index.
    if (y < -MapData::kMaxRow || y > MapData::kMaxRow)
        Fail(owner.Prefix() + "\"@grid_y\" is " + std::to_string(y) + ", outside the rows " +
             std::to_string(-MapData::kMaxRow) + " to " + std::to_string(MapData::kMaxRow));
    if (x < 0 || x >= MapData::kColumns)
        Fail(owner.Prefix() + "\"@grid_x\" is " + std::to_string(x) + ", outside the columns 0 to " +
             std::to_string(MapData::kColumns - 1));
}

// A random kind (or, for a fixed kind, a random value) draws from its class's
// colours; a class with none would leave the cell empty.
void CheckRandomDraw(const std::vector<std::vector<int>>& classes, int kind, int value, Owner owner) {
    // A random kind decides alone and the value is then ignored; with a fixed kind the value is
    // examined instead. If neither is a random class, nothing is drawn and the bubble passes.
    const bool randomKind = BubbleKind::IsRandomClass(kind);
    const int code = randomKind ? kind : value;
    if (!BubbleKind::IsRandomClass(code)) return;
    const auto& all = BubbleKind::RandomClasses;
    // The class's place in RandomClasses is also its index in the lists read from the level. The
    // level may define fewer classes than that, hence the size check before the lookup.
    const size_t cls = static_cast<size_t>(std::find(all.begin(), all.end(), code) - all.begin());
    if (cls < classes.size() && !classes[cls].empty()) return;
    Fail(owner.Prefix() + "\"" + (randomKind ? "@typeID" : "@dataValue") + "\" is the random class " +
         std::to_string(code) + ", which has no colour to draw (item " + std::to_string(cls + 1) +
         " of the \"@random...Chance\" lists)");
}

}  // namespace

// Levels count from 1 and come ten to a chapter. Level 10 gives chapter (10 + 9) / 10 = 1 and
// index 9 % 10 + 1 = 10, so "Level_1_10"; level 11 gives "Level_2_1".
std::string MapData::ResourcePath(int level) {
    const int chapter = (level + 9) / 10;
    const int index = (level - 1) % 10 + 1;
    return "levels/json/Level_" + std::to_string(chapter) + "_" + std::to_string(index);
}

namespace {

// The level object's keys in document order; the enum names their places.
enum LevelKey : size_t {
    // These values index kLevelKeyNames, so a new key goes into the same place in both lists.
    // kLevelKeys comes last and is therefore the number of keys.
    kStar1, kStar2, kStar3, kRemainingBubble, kGift,
    kCannonRange, kCannonFreq, kCannonBlue, kCannonRed, kCannonYellow, kCannonGreen, kCannonPurple, kCannonPink,
    kRandomBlue, kRandomRed, kRandomYellow, kRandomGreen, kRandomPurple, kRandomPink,
    kBombFill, kHorzFill, kSnakeFill, kFireFill, kForcedFirst, kForcedSecond, kBubble, kLevelKeys
};
// A name too many does not compile, but one too few leaves an empty last entry without any error
// and shifts the names after the gap.
constexpr std::string_view kLevelKeyNames[kLevelKeys] = {
    "@star1", "@star2", "@star3", "@remainingBubble", "@giftBubbleDatabase",
    "@cannonRange", "@cannonFreq", "@cannonBlueChance", "@cannonRedChance", "@cannonYellowChance",
    "@cannonGreenChance", "@cannonPurpleChance", "@cannonPinkChance",
    "@randomBlueChance", "@randomRedChance", "@randomYellowChance", "@randomGreenChance",
    "@randomPurpleChance", "@randomPinkChance",
    "@bombFill", "@horzFill", "@snakeFill", "@fireFill", "@forcedFirstBubble", "@forcedSecondBubble", "Bubble",
};

// Works like the level keys: the order must match kBubbleKeyNames, and kBubbleKeys is the count.
enum BubbleKey : size_t { kGridX, kGridY, kTypeId, kSubType, kDataValue, kBubbleKeys };
constexpr std::string_view kBubbleKeyNames[kBubbleKeys] = {
    "@grid_x", "@grid_y", "@typeID", "@normalBubbleSubType", "@dataValue",
};

}  // namespace

// Replaces the object's content with the given level or throws MapDataError.
void MapData::LoadData(int level) {
    try {
        // One parsed document per thread, so loading every level in a row
        // reuses its storage instead of reallocating it for each.
        thread_local lp::JsonDocument document;
        std::string text;
        if (!lp::Resources::LoadText(ResourcePath(level), text)) Fail("the resource is missing or cannot be read");
        std::string error;
        if (!document.Parse(text, error)) Fail("not valid JSON: " + error);
        const JsonView root = document.Root();
        const std::optional<JsonView> levelObject = root.Find("Level");
        if (!levelObject) Fail(root.IsObject() ? "\"Level\" is missing" : "the document is " + Describe(root) + ", expected an object");
        if (!levelObject->IsObject()) Fail("\"Level\" is " + Describe(*levelObject) + ", expected an object");
        // The views in doc and bubbles refer to the parsed document, which therefore must not be
        // parsed into again before this function ends.
        const Fields doc(*levelObject, kLevelKeyNames);
        const JsonView* bubbles = doc.Get(kBubble);
        if (!bubbles) Fail("\"Bubble\" is missing");
        if (!bubbles->IsArray()) Fail("\"Bubble\" is " + Describe(*bubbles) + ", expected an array");

        *this = MapData{};
        // The reset just above is needed because target and mapSizeY are only raised below and
        // bubbleData is appended to. A failure before the reset leaves the earlier content in
        // place; a later one leaves the object partly filled.
        isStartWithLeft = true;
        targets = {Integer(doc, kStar1), Integer(doc, kStar2), Integer(doc, kStar3)};
        moves = Integer(doc, kRemainingBubble);
        if (moves < 0 || moves > kMaxMoves)
            Fail("\"@remainingBubble\" is " + std::to_string(moves) + ", outside 0 to " + std::to_string(kMaxMoves));
        gift = Text(doc, kGift, "the gift table in a string");

        const char* list = "a comma-separated list in a string";
        cannonRange = Text(doc, kCannonRange, list);
        cannonFreq = Text(doc, kCannonFreq, list);
        cannonBlueChance = Text(doc, kCannonBlue, list);
        cannonRedChance = Text(doc, kCannonRed, list);
        cannonYellowChance = Text(doc, kCannonYellow, list);
        cannonGreenChance = Text(doc, kCannonGreen, list);
        cannonPurpleChance = Text(doc, kCannonPurple, list);
        cannonPinkChance = Text(doc, kCannonPink, list);
        // Reads the eight strings assigned just above, so it has to come after them.
        AnalysicCanonData();

        randomBlueChance = Text(doc, kRandomBlue, list);
        randomRedChance = Text(doc, kRandomRed, list);
        randomYellowChance = Text(doc, kRandomYellow, list);
        randomGreenChance = Text(doc, kRandomGreen, list);
        randomPurpleChance = Text(doc, kRandomPurple, list);
        randomPinkChance = Text(doc, kRandomPink, list);
        // Has to run before the bubble loop, where CheckRandomDraw looks classes up in the
        // randomlist built here.
        AnalysicRandomData();

        bombFill = Decimal(doc, kBombFill);
        horzFill = Decimal(doc, kHorzFill);
        snakeFill = Decimal(doc, kSnakeFill);
        fireFill = Decimal(doc, kFireFill);

        forcedFirstBubble = ForcedColour(Integer(doc, kForcedFirst));
        forcedSecondBubble = ForcedColour(Integer(doc, kForcedSecond));

        const size_t count = bubbles->Size();
        if (count == 0) Fail("\"Bubble\" is empty; a level needs at least one bubble");
        // Checked before anything is reserved, so an oversized array is turned down without
        // allocating for it or reading its bubbles.
        if (count > kMaxBubbles)
            Fail("\"Bubble\" has " + std::to_string(count) + " bubbles, more than the grid's " +
                 std::to_string(kMaxBubbles) + " cells");
        bubbleData.reserve(count);
        // Cells taken so far: the bubble index in each, -1 when free.
        std::vector<int> taken(static_cast<size_t>(kColumns) * (2 * kMaxRow + 1), -1);
        long i = 0;
        for (const JsonView b : bubbles->Items()) {
            if (!b.IsObject()) Fail("Bubble[" + std::to_string(i) + "] is " + Describe(b) + ", expected an object");
            const Fields fields(b, kBubbleKeyNames);
            const Owner owner{i};
            const int kind = Integer(fields, kTypeId, owner);
            const int sub = Integer(fields, kSubType, owner);
            const int x = Integer(fields, kGridX, owner);
            const int y = Integer(fields, kGridY, owner);
            const int value = Integer(fields, kDataValue, owner);
            CheckCell(x, y, owner);
            // Rows start at -kMaxRow, so adding kMaxRow makes the first row 0: cell (3, -kMaxRow)
            // lands at index 3. This is a reference, so the assignment below marks the cell as
            // taken.
            int& cell = taken[static_cast<size_t>(y + kMaxRow) * kColumns + static_cast<size_t>(x)];
            if (cell >= 0)
                Fail(owner.Prefix() + "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is taken by Bubble[" +
                     std::to_string(cell) + "] already");
            cell = static_cast<int>(i);
            CheckRandomDraw(randomlist, kind, value, owner);
            // Counts the kit bubbles of the level, adding to the zeroed or initial value left by
            // the reset.
            if (sub == BubbleSubType::Kit) ++target;
            // Tracks the highest row number in use; a row below the current value leaves it alone.
            if (y > mapSizeY) mapSizeY = y;
            bubbleData.push_back({x, y, kind, sub, value});
            ++i;
        }
    } catch (const MapDataError& e) {
        // Wraps the inner message, giving for example "level 11 (levels/json/Level_2_1): ...".
        // Exceptions of other types pass through unchanged.
        throw MapDataError("level " + std::to_string(level) + " (" + ResourcePath(level) + "): " + e.what());
    }
}

// Reads the eight lists as a table: item i of every list together describes cannon entry i. An
// entry is range, frequency, then the codes of the colours whose flag is not "0". With range 5,
// frequency 3 and only blue and yellow set, it becomes {5, 3, kColourCodes[0], kColourCodes[2]}.
void MapData::AnalysicCanonData() {
    struct Source {
        const char* key;
        const std::string* text;
    };
    const Source sources[8] = {
        {"@cannonRange", &cannonRange},         {"@cannonFreq", &cannonFreq},
        {"@cannonBlueChance", &cannonBlueChance}, {"@cannonRedChance", &cannonRedChance},
        {"@cannonYellowChance", &cannonYellowChance}, {"@cannonGreenChance", &cannonGreenChance},
        {"@cannonPurpleChance", &cannonPurpleChance}, {"@cannonPinkChance", &cannonPinkChance},
    };
    // The items are views into the member strings, which must stay unchanged until the table is
    // built.
    std::vector<std::string_view> items[8];
    for (int s = 0; s < 8; ++s) {
        items[s] = Split(*sources[s].text, ',');
        // Six items are required since six entries are built; further items are ignored.
        if (items[s].size() < 6)
            Fail(std::string("\"") + sources[s].key + "\" has " + ItemCount(items[s].size()) + ", expected at least 6");
    }
    std::vector<std::vector<int>> built;
    built.reserve(6);
    for (int i = 0; i < 6; ++i) {
        std::vector<int> entry;
        entry.reserve(8);
        for (int s = 0; s < 2; ++s) {
            int value = 0;
            if (!ParseInt(items[s][i], value))
                Fail(std::string("\"") + sources[s].key + "\" item " + std::to_string(i + 1) + " is " +
                     Quote(items[s][i]) + ", not a decimal integer");
            entry.push_back(value);
        }
        // The colour lists start at slot 2, after range and frequency, so slot 2 + c belongs to
        // kColourCodes[c].
        for (int c = 0; c < 6; ++c)
            if (Flag(items[2 + c][i])) entry.push_back(kColourCodes[c]);
        built.push_back(std::move(entry));
    }
    // Assigned only once every item has been read, so a failure above leaves canon as it was.
    canon = std::move(built);
}

// Turns the six colour lists around into one colour list per random class. With blue "1,0" and
// pink "0,1" and the rest "0,0", class 0 holds only kColourCodes[0] and class 1 only
// kColourCodes[5].
void MapData::AnalysicRandomData() {
    struct Source {
        const char* key;
        const std::string* text;
    };
    const Source sources[6] = {
        {"@randomBlueChance", &randomBlueChance},     {"@randomRedChance", &randomRedChance},
        {"@randomYellowChance", &randomYellowChance}, {"@randomGreenChance", &randomGreenChance},
        {"@randomPurpleChance", &randomPurpleChance}, {"@randomPinkChance", &randomPinkChance},
    };
    std::vector<std::string_view> items[6];
    for (int s = 0; s < 6; ++s) items[s] = Split(*sources[s].text, ',');
    // The pink list sets the number of classes; the others may be longer, and their surplus is
    // ignored. Because Split returns at least one item, there is at least one class.
    const size_t classes = items[5].size();
    for (int s = 0; s < 5; ++s)
        if (items[s].size() < classes)
            Fail(std::string("\"") + sources[s].key + "\" has " + ItemCount(items[s].size()) + ", expected " +
                 std::to_string(classes) + " (one per item of \"@randomPinkChance\")");
    // A class whose flags are all "0" stays in the table as an empty list, which keeps later
    // classes at their index. It is an error only if a bubble draws from it.
    std::vector<std::vector<int>> built(classes);
    for (size_t i = 0; i < classes; ++i)
        for (int c = 0; c < 6; ++c)
            if (Flag(items[c][i])) built[i].push_back(kColourCodes[c]);
    randomlist = std::move(built);
}

// Reads no resource and sets just these two fields; whatever else the object holds is kept.
void MapData::LoadEndlessMapData() {
    isStartWithLeft = false;
    mapSizeY = 0;
}

// The returned views point into s, so the caller has to keep that text alive while using them.
std::vector<std::string_view> MapData::SplitText(std::string_view s, char separator) { return Split(s, separator); }

// Gives other code the same strict integer rules the level document is read with.
bool MapData::ParseInteger(std::string_view text, int& out) { return ParseInt(text, out); }
