// The preference file's text: escaping, value texts, records and lines.

#include "persistence/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace Utilities {

namespace {

// A plain " ; " or " : " splits the text. Inside a key or value the escaping puts a backslash
// before the ; or :, so " ; " in a key is stored as " \; " and no longer matches.
constexpr std::string_view RECORD_SEPARATOR = " ; ";
constexpr std::string_view FIELD_SEPARATOR = " : ";

constexpr std::string_view TYPE_STRING = "System.String";
constexpr std::string_view TYPE_INT32 = "System.Int32";
constexpr std::string_view TYPE_INT64 = "System.Int64";
constexpr std::string_view TYPE_SINGLE = "System.Single";
constexpr std::string_view TYPE_BOOLEAN = "System.Boolean";

// Scans left to right and never looks again at what it has replaced, so four backslashes with
// "\\\\" to "\\" become two, not one. from must not be empty, or pos would stop advancing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos);
    return out;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, as do a
// leading space, a leading "+" and a value out of T's range. For float, from_chars also reads
// "NaN" and "-Infinity", which ValueText writes.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Built in place: GCC 12 misreads a moved-in variant holding a string as uninitialised.
template <typename T>
std::optional<PlayerPrefs::Value> Some(T value) {
    return std::optional<PlayerPrefs::Value>(std::in_place, std::in_place_type<T>, std::move(value));
}

// Keeps log lines short: a text of 61 bytes shows its first 60 and then "...".
std::string Quoted(std::string_view text) {
    constexpr size_t kMax = 60;
    std::string out = "\"";
    out.append(text.substr(0, kMax));
    if (text.size() > kMax) out += "...";
    out += '"';
    return out;
}

// Splits at every separator, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // The pieces are views into text, which must outlive them. An empty string value depends on
    // the empty pieces: "k :  : System.String" must still give three fields, the middle one empty.
    std::vector<std::string_view> pieces;
    size_t pos = 0;
    for (size_t hit = text.find(separator); hit != std::string_view::npos; hit = text.find(separator, pos)) {
        pieces.push_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    pieces.push_back(text.substr(pos));
    return pieces;
}

}  // namespace

// The backslash itself is escaped too, so that a backslash already in the text can't be taken for
// an escape on reading. DeEscapeNonSeperators spells its characters out as ; and :, so the
// separator constants must stay in step with it.
std::string PlayerPrefs::EscapeNonSeperators(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == PARAMETERS_SEPERATOR[0] || c == KEY_VALUE_SEPERATOR[0]) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::string PlayerPrefs::DeEscapeNonSeperators(std::string_view text) {
    // Three passes in this order: a separator's own backslash is always the
    // last of an odd run, so removing it first leaves only doubled ones.
    std::string out = ReplaceAll(text, "\\;", ";");
    out = ReplaceAll(out, "\\:", ":");
    return ReplaceAll(out, "\\\\", "\\");
}

std::string_view PlayerPrefs::TypeName(const Value& value) {
    // Relies on the order of the alternatives in Value: string, int32, int64, float, bool. A new
    // or moved alternative needs a change here, or records get the wrong type name.
    switch (value.index()) {
        case 0: return TYPE_STRING;
        case 1: return TYPE_INT32;
        case 2: return TYPE_INT64;
        case 3: return TYPE_SINGLE;
        default: return TYPE_BOOLEAN;
    }
}

std::string PlayerPrefs::ValueText(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    char buf[64];
    std::to_chars_result r{};
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        r = std::to_chars(buf, buf + sizeof buf, *i);
    } else if (const auto* l = std::get_if<std::int64_t>(&value)) {
        r = std::to_chars(buf, buf + sizeof buf, *l);
    } else {
        const float f = std::get<float>(value);
        // These spellings are fixed here rather than left to to_chars, and ParseWhole accepts them
        // on the way back.
        if (std::isnan(f)) return "NaN";
        if (std::isinf(f)) return f < 0 ? "-Infinity" : "Infinity";
        // to_chars ignores the C locale, so the point is always ".".
        r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7);
    }
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
    return std::string(buf, r.ptr);
}

std::optional<PlayerPrefs::Value> PlayerPrefs::GetTypeValue(std::string_view typeName, std::string_view text,
                                                            std::string* error) {
    auto fail = [&](std::string_view what) -> std::optional<Value> {
        if (error) *error = Quoted(text) + " is not " + std::string(what);
        return std::nullopt;
    };
    // Type names are compared exactly, case included, and a string is taken as it stands, so it
    // cannot fail. The text must already be unescaped.
    if (typeName == TYPE_STRING) return Some(std::string(text));
    if (typeName == TYPE_INT32) {
        std::int32_t v = 0;
        if (!ParseWhole(text, v)) return fail("a System.Int32");
        return Some(v);
    }
    if (typeName == TYPE_INT64) {
        std::int64_t v = 0;
        if (!ParseWhole(text, v)) return fail("a System.Int64");
        return Some(v);
    }
    if (typeName == TYPE_SINGLE) {
        float v = 0;
        if (!ParseWhole(text, v)) return fail("a System.Single");
        return Some(v);
    }
    if (typeName == TYPE_BOOLEAN) {
        // Reading is looser than writing: "true" and "TRUE" are accepted, though ValueText writes
        // "True". "1" is refused.
        if (EqualsIgnoreCase(text, "True")) return Some(true);
        if (EqualsIgnoreCase(text, "False")) return Some(false);
        return fail("a System.Boolean");
    }
    // Deserialize looks for this exact prefix to tell an unknown type from a bad value, so the two
    // strings must change together.
    if (error) *error = "Unsupported type: " + std::string(typeName);
    return std::nullopt;
}

std::string PlayerPrefs::Serialize(const Table& table) {
    std::string out;
    out.reserve(table.size() * 40);
    bool first = true;
    for (const auto& [key, value] : table) {
        // The separator goes between records only, giving for example "LevelStar-1 : 3 :
        // System.Int32 ; Rated : True : System.Boolean". The records follow the table's own
        // iteration order.
        if (!first) out += RECORD_SEPARATOR;
        first = false;
        out += EscapeNonSeperators(key);
        out += FIELD_SEPARATOR;
        out += EscapeNonSeperators(ValueText(value));
        out += FIELD_SEPARATOR;
        out += TypeName(value);
    }
    return out;
}

// Adds to table without clearing it, so a key that was there before the call also counts as a
// duplicate. A bad record is logged and passed over while the rest still load. The result counts
// log entries, not records: one with four fields and a bad value counts twice.
int PlayerPrefs::Deserialize(std::string_view text, Table& table, std::string_view source) {
    int logged = 0;
    int number = 0;
    const std::string where = "PlayerPrefs: " + std::string(source) + ": record ";
    for (std::string_view piece : Split(text, RECORD_SEPARATOR)) {
        // Empty text splits into one empty piece, which is no error. Empty pieces don't advance
        // number, so the logged record numbers count non-empty records only.
        if (piece.empty()) continue;
        ++number;
        const std::vector<std::string_view> fields = Split(piece, FIELD_SEPARATOR);
        if (fields.size() < 3) {
            lp::Log::Warning(where + std::to_string(number) + " " + Quoted(piece) + " has " +
                             std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                             ", needs key, value and type; skipped");
            ++logged;
            continue;
        }
        std::string key = DeEscapeNonSeperators(fields[0]);
        std::string error;
        // The value is unescaped only after both splits; doing it earlier would turn escaped
        // separators into real ones. The type field is used as it is.
        std::optional<Value> value = GetTypeValue(fields[2], DeEscapeNonSeperators(fields[1]), &error);
        if (!value) {
            if (error.rfind("Unsupported type: ", 0) == 0) {
                lp::Log::Error(error);
            } else {
                lp::Log::Warning(where + std::to_string(number) + " (key " + Quoted(key) + "): " + error + "; skipped");
            }
            ++logged;
        } else if (!table.emplace(std::move(key), std::move(*value)).second) {
            // The key is decoded again for the message because emplace may have moved from it even
            // though nothing was inserted.
            lp::Log::Warning(where + std::to_string(number) + ": key " + Quoted(DeEscapeNonSeperators(fields[0])) +
                             " appears again; the first value is kept");
            ++logged;
        }
        // Extra fields are reported but do not reject the record: its first three fields have
        // already been used.
        if (fields.size() > 3) {
            lp::Log::Warning("PlayerPrefs::Deserialize() parameterContent has " + std::to_string(fields.size()) +
                             " elements");
            ++logged;
        }
    }
    return logged;
}

}  // namespace Utilities
