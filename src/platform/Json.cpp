/*
 * Converts JSON text to JsonValue trees and back. Json::Parse has simdjson build its document,
 * then Convert copies it into values that own their data, so the result outlives the parser's
 * buffers. Reading a missing member or the wrong type yields a shared empty value instead of an
 * error. In the other direction SerializeInto walks a tree and drives JsonWriter, which also works
 * on its own and keeps a stack of open containers to know where commas belong.
 */
#include "platform/Json.h"

#include <simdjson.h>

#include "platform/JsonDetail.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <new>

namespace lp {
namespace {

// The accessors return references, so they need objects that outlive the call to stand for
// "nothing there".
const std::string kEmptyString;
const std::vector<JsonValue> kEmptyItems;
const std::vector<JsonValue::Member> kEmptyMembers;
const JsonValue kNullValue;

// Rounds to 4 decimals and drops trailing zeros: 2.5 is first "2.5000" and ends as "2.5", 3 goes
// from "3.0000" to "3", and -0.00001 from "-0.0000" through "-0" to "0".
std::string FormatNumber(double d) {
    // JSON has no spelling for these; null keeps the document readable.
    if (!std::isfinite(d)) return "null";
    // Fixed notation spells out large values in full: the largest double takes 309 digits, plus
    // sign, point and 4 decimals, so 315 characters.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 4);
    if (res.ec != std::errc()) return "null";
    std::string s(buf, res.ptr);
    size_t dot = s.find('.');
    if (dot != std::string::npos) {
        size_t end = s.size();
        while (end > dot + 1 && s[end - 1] == '0') --end;
        // Only the point is left after the digits, so it goes too.
        if (end == dot + 1) end = dot;
        s.resize(end);
    }
    // Tiny negatives round to "-0"; the sign carries no information there.
    if (s == "-0") s = "0";
    return s;
}

// Copies one element and, by recursion, all below it. The value_unsafe calls rely on the type just
// switched on. Arrays and objects are built in locals, so out is assigned only once all children
// have succeeded.
bool Convert(simdjson::dom::element el, JsonValue& out, std::string& error) {
    using simdjson::dom::element_type;
    switch (el.type()) {
        case element_type::NULL_VALUE:
            out = JsonValue();
            return true;
        case element_type::BOOL:
            out = JsonValue::MakeBool(el.get_bool().value_unsafe());
            return true;
        case element_type::INT64:
            // A double holds integers exactly only up to 2^53, so 9007199254740993 is stored as
            // 9007199254740992.
            out = JsonValue::MakeNumber(static_cast<double>(el.get_int64().value_unsafe()));
            return true;
        case element_type::UINT64:
            out = JsonValue::MakeNumber(static_cast<double>(el.get_uint64().value_unsafe()));
            return true;
        case element_type::DOUBLE:
            out = JsonValue::MakeNumber(el.get_double().value_unsafe());
            return true;
        case element_type::STRING: {
            std::string_view sv = el.get_string().value_unsafe();
            out = JsonValue::MakeString(std::string(sv));
            return true;
        }
        case element_type::ARRAY: {
            simdjson::dom::array arr = el.get_array().value_unsafe();
            std::vector<JsonValue> items;
            items.reserve(arr.size());
            for (simdjson::dom::element child : arr) {
                // The slot is added first so that the child is converted in place, with no extra
                // copy of its subtree.
                items.emplace_back();
                if (!Convert(child, items.back(), error)) return false;
            }
            out = JsonValue::MakeArray(std::move(items));
            return true;
        }
        case element_type::OBJECT: {
            simdjson::dom::object obj = el.get_object().value_unsafe();
            std::vector<JsonValue::Member> members;
            members.reserve(obj.size());
            // The DOM keeps every field in document order, duplicates included.
            for (simdjson::dom::key_value_pair field : obj) {
                members.emplace_back(std::string(field.key), JsonValue());
                if (!Convert(field.value, members.back().second, error)) return false;
            }
            out = JsonValue::MakeObject(std::move(members));
            return true;
        }
    }
    error = "JSON: unknown value type in parsed document";
    return false;
}

}  // namespace

JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

JsonValue JsonValue::MakeNumber(double d) {
    JsonValue v;
    v.type_ = Type::Number;
    v.number_ = d;
    return v;
}

JsonValue JsonValue::MakeString(std::string s) {
    JsonValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> items) {
    JsonValue v;
    v.type_ = Type::Array;
    v.items_ = std::move(items);
    return v;
}

JsonValue JsonValue::MakeObject(std::vector<Member> members) {
    JsonValue v;
    v.type_ = Type::Object;
    v.members_ = std::move(members);
    return v;
}

const std::string& JsonValue::AsString() const { return type_ == Type::String ? string_ : kEmptyString; }

const std::vector<JsonValue>& JsonValue::Items() const { return type_ == Type::Array ? items_ : kEmptyItems; }

const std::vector<JsonValue::Member>& JsonValue::Members() const {
    return type_ == Type::Object ? members_ : kEmptyMembers;
}

// Scans from the front, so {"a":1,"a":2} gives 1 for "a", while Members and Serialize still show
// both. The pointer leads into members_ and is valid only until that list changes.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (const Member& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

// Since a missing key gives a null value and looking up in null gives null again, chains like
// v["a"]["b"][0] need no checks in between.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? *v : kNullValue;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    if (type_ != Type::Array || index >= items_.size()) return kNullValue;
    return items_[index];
}

size_t JsonValue::Size() const {
    if (type_ == Type::Array) return items_.size();
    if (type_ == Type::Object) return members_.size();
    return 0;
}

// out and error are cleared before the text is read, so text must not be a view into either of
// them.
bool Json::Parse(std::string_view text, JsonValue& out, std::string& error) {
    out = JsonValue();
    error.clear();
    try {
        // simdjson reads in blocks that may run past the end of the text, so it gets a copy with
        // spare bytes behind it.
        simdjson::padded_string padded(text);
        simdjson::dom::element root;
        // root refers to memory of this thread's parser, which the next parse on the thread
        // reuses; Convert has to copy everything before then.
        auto code = jsondetail::ThreadParser().parse(padded).get(root);
        if (code != simdjson::SUCCESS) {
            error = jsondetail::InvalidJsonMessage(padded, code);
            return false;
        }
        JsonValue value;
        if (!Convert(root, value, error)) return false;
        out = std::move(value);
        // This catch must come before the one for std::exception, its base class, which would
        // otherwise take it.
        return true;
    } catch (const std::bad_alloc&) {
        error = "JSON: out of memory parsing " + std::to_string(text.size()) + " bytes of text";
    } catch (const std::exception& e) {
        error = std::string("JSON: parse failed: ") + e.what();
    }
    out = JsonValue();
    return false;
}

namespace {

// Numbers pass through JsonWriter::Number, so a parsed 0.123456 is written as 0.1235 and a round
// trip can lose digits.
void SerializeInto(const JsonValue& v, JsonWriter& w) {
    switch (v.type()) {
        case JsonValue::Type::Null: w.Null(); break;
        case JsonValue::Type::Bool: w.Bool(v.AsBool()); break;
        case JsonValue::Type::Number: w.Number(v.AsNumber()); break;
        case JsonValue::Type::String: w.String(v.AsString()); break;
        case JsonValue::Type::Array:
            w.BeginArray();
            for (const JsonValue& item : v.Items()) SerializeInto(item, w);
            w.EndArray();
            break;
        case JsonValue::Type::Object:
            w.BeginObject();
            for (const JsonValue::Member& m : v.Members()) {
                w.Key(m.first);
                SerializeInto(m.second, w);
            }
            w.EndObject();
            break;
    }
}

}  // namespace

std::string Json::Serialize(const JsonValue& value) {
    JsonWriter w;
    SerializeInto(value, w);
    return w.Text();
}

std::string JsonQuote(std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters below. As unsigned they pass through unchanged, which keeps UTF-8 intact.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

// Runs before each key and value. For {"a":1,"b":2} the first key finds first_ true and writes no
// comma, the 1 is excused by afterKey_, and the second key writes the comma. Outside any container
// nothing is separated.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_ += ',';
    first_.back() = false;
}

JsonWriter& JsonWriter::Open(char bracket) {
    // Must come before the push, as the comma belongs to the enclosing container and not to the
    // new one.
    Separate();
    out_ += bracket;
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    // An unmatched end is a caller bug; ignoring it keeps the text well formed so far.
    if (first_.empty()) return *this;
    first_.pop_back();
    // A key left without a value must not suppress the comma of the next item in the enclosing
    // container.
    afterKey_ = false;
    out_ += bracket;
    return *this;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open('['); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    out_ += JsonQuote(key);
    out_ += ':';
    // Tells the next Separate call that a value follows its key, so no comma goes between them.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
    Separate();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t i) {
    Separate();
    // Written without going through double, so all 64 bits keep their exact digits.
    out_ += std::to_string(i);
    return *this;
}

JsonWriter& JsonWriter::Number(double d) {
    Separate();
    out_ += FormatNumber(d);
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    out_ += JsonQuote(s);
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Separate();
    // The text is not checked, so it has to be exactly one complete JSON value.
    out_ += json;
    return *this;
}

}  // namespace lp
