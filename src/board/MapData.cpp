#include "board/MapData.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/Json.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace {

using lp::JsonValue;

// The document's integer and decimal texts follow the invariant culture:
// surrounding white space, an optional sign, and "." for decimals whatever
// the locale. std::from_chars never looks at the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (magnitude > limit) return false;
    out = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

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
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> items;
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

std::string Describe(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Null: return "null";
        case JsonValue::Type::Bool: return v.AsBool() ? "true" : "false";
        case JsonValue::Type::Number: return "a number";
        case JsonValue::Type::String: return "a string";
        case JsonValue::Type::Array: return "an array";
        case JsonValue::Type::Object: return "an object";
    }
    return "a value";
}

[[noreturn]] void Fail(const std::string& what) { throw MapDataError(what); }

// `owner` prefixes the key in messages: empty for the level object, "Bubble[i] " for a bubble.
const std::string& Text(const JsonValue& object, const char* key, const char* expected, const std::string& owner = {}) {
    const JsonValue* v = object.Find(key);
    if (!v) Fail(owner + "\"" + key + "\" is missing");
    if (!v->IsString()) Fail(owner + "\"" + key + "\" is " + Describe(*v) + ", expected " + expected);
    return v->AsString();
}

int Integer(const JsonValue& object, const char* key, const std::string& owner = {}) {
    const std::string& text = Text(object, key, "a decimal integer in a string", owner);
    int value = 0;
    if (!ParseInt(text, value)) Fail(owner + "\"" + key + "\" is " + Quote(text) + ", not a decimal integer");
    return value;
}

float Decimal(const JsonValue& object, const char* key) {
    const std::string& text = Text(object, key, "a decimal number in a string");
    float value = 0;
    if (!ParseDecimal(text, value))
        Fail(std::string("\"") + key + "\" is " + Quote(text) + ", not a decimal number with \".\"");
    return value;
}

std::string ItemCount(size_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

int ForcedColour(int code) {
    // 0 to 4, purple and pink stand; anything else becomes a colour drawn once, here.
    if (code < 0 || (code > 4 && code != 69 && code != 70)) return lp::Random::Range(0, 4);
    return code;
}

constexpr int kColourCodes[6] = {0, 1, 2, 3, 69, 70};  // blue, red, yellow, green, purple, pink

}  // namespace

std::string MapData::ResourcePath(int level) {
    const int chapter = (level + 9) / 10;
    const int index = (level - 1) % 10 + 1;
    return "levels/json/Level_" + std::to_string(chapter) + "_" + std::to_string(index);
}

void MapData::LoadData(int level) {
    const std::string path = ResourcePath(level);
    try {
        std::string text;
        if (!lp::Resources::LoadText(path, text)) Fail("the resource is missing or cannot be read");
        JsonValue root;
        std::string error;
        if (!lp::Json::Parse(text, root, error)) Fail("not valid JSON: " + error);
        const JsonValue* levelObject = root.Find("Level");
        if (!levelObject) Fail(root.IsObject() ? "\"Level\" is missing" : "the document is " + Describe(root) + ", expected an object");
        if (!levelObject->IsObject()) Fail("\"Level\" is " + Describe(*levelObject) + ", expected an object");
        const JsonValue& doc = *levelObject;
        const JsonValue* bubbles = doc.Find("Bubble");
        if (!bubbles) Fail("\"Bubble\" is missing");
        if (!bubbles->IsArray()) Fail("\"Bubble\" is " + Describe(*bubbles) + ", expected an array");

        *this = MapData{};
        isStartWithLeft = true;
        targets = {Integer(doc, "@star1"), Integer(doc, "@star2"), Integer(doc, "@star3")};
        moves = Integer(doc, "@remainingBubble");
        gift = Text(doc, "@giftBubbleDatabase", "the gift table in a string");

        const char* list = "a comma-separated list in a string";
        cannonRange = Text(doc, "@cannonRange", list);
        cannonFreq = Text(doc, "@cannonFreq", list);
        cannonBlueChance = Text(doc, "@cannonBlueChance", list);
        cannonRedChance = Text(doc, "@cannonRedChance", list);
        cannonYellowChance = Text(doc, "@cannonYellowChance", list);
        cannonGreenChance = Text(doc, "@cannonGreenChance", list);
        cannonPurpleChance = Text(doc, "@cannonPurpleChance", list);
        cannonPinkChance = Text(doc, "@cannonPinkChance", list);
        AnalysicCanonData();

        randomBlueChance = Text(doc, "@randomBlueChance", list);
        randomRedChance = Text(doc, "@randomRedChance", list);
        randomYellowChance = Text(doc, "@randomYellowChance", list);
        randomGreenChance = Text(doc, "@randomGreenChance", list);
        randomPurpleChance = Text(doc, "@randomPurpleChance", list);
        randomPinkChance = Text(doc, "@randomPinkChance", list);
        AnalysicRandomData();

        bombFill = Decimal(doc, "@bombFill");
        horzFill = Decimal(doc, "@horzFill");
        snakeFill = Decimal(doc, "@snakeFill");
        fireFill = Decimal(doc, "@fireFill");

        forcedFirstBubble = ForcedColour(Integer(doc, "@forcedFirstBubble"));
        forcedSecondBubble = ForcedColour(Integer(doc, "@forcedSecondBubble"));

        const std::vector<JsonValue>& items = bubbles->Items();
        bubbleData.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string owner = "Bubble[" + std::to_string(i) + "] ";
            const JsonValue& b = items[i];
            if (!b.IsObject()) Fail("Bubble[" + std::to_string(i) + "] is " + Describe(b) + ", expected an object");
            const int kind = Integer(b, "@typeID", owner);
            const int sub = Integer(b, "@normalBubbleSubType", owner);
            const int x = Integer(b, "@grid_x", owner);
            const int y = Integer(b, "@grid_y", owner);
            const int value = Integer(b, "@dataValue", owner);
            if (sub == 51) ++target;
            if (y > mapSizeY) mapSizeY = y;
            bubbleData.push_back({x, y, kind, sub, value});
        }
    } catch (const MapDataError& e) {
        throw MapDataError("level " + std::to_string(level) + " (" + path + "): " + e.what());
    }
}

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
    std::vector<std::string_view> items[8];
    for (int s = 0; s < 8; ++s) {
        items[s] = Split(*sources[s].text, ',');
        if (items[s].size() < 6)
            Fail(std::string("\"") + sources[s].key + "\" has " + ItemCount(items[s].size()) + ", expected at least 6");
    }
    std::vector<std::vector<int>> built;
    for (int i = 0; i < 6; ++i) {
        std::vector<int> entry;
        for (int s = 0; s < 2; ++s) {
            int value = 0;
            if (!ParseInt(items[s][i], value))
                Fail(std::string("\"") + sources[s].key + "\" item " + std::to_string(i + 1) + " is " +
                     Quote(items[s][i]) + ", not a decimal integer");
            entry.push_back(value);
        }
        for (int c = 0; c < 6; ++c)
            if (Flag(items[2 + c][i])) entry.push_back(kColourCodes[c]);
        built.push_back(std::move(entry));
    }
    canon = std::move(built);
}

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
    const size_t classes = items[5].size();
    for (int s = 0; s < 5; ++s)
        if (items[s].size() < classes)
            Fail(std::string("\"") + sources[s].key + "\" has " + ItemCount(items[s].size()) + ", expected " +
                 std::to_string(classes) + " (one per item of \"@randomPinkChance\")");
    std::vector<std::vector<int>> built(classes);
    for (size_t i = 0; i < classes; ++i)
        for (int c = 0; c < 6; ++c)
            if (Flag(items[c][i])) built[i].push_back(kColourCodes[c]);
    randomlist = std::move(built);
}

void MapData::LoadEndlessMapData() {
    isStartWithLeft = false;
    mapSizeY = 0;
}
