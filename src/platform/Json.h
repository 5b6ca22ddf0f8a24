#pragma once
// The JSON reader (nested objects with string keys, arrays, strings, numbers,
// booleans, null) and a small deterministic writer for state dumps.
// Parsing never throws and never crashes on malformed text: it reports a
// message naming what was wrong and where.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lp {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    static JsonValue MakeBool(bool b);
    static JsonValue MakeNumber(double d);
    static JsonValue MakeString(std::string s);
    static JsonValue MakeArray(std::vector<JsonValue> items = {});
    static JsonValue MakeObject(std::vector<Member> members = {});

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    /// The value when of that type, else the given default.
    bool AsBool(bool def = false) const { return type_ == Type::Bool ? bool_ : def; }
    double AsNumber(double def = 0) const { return type_ == Type::Number ? number_ : def; }
    int AsInt(int def = 0) const { return type_ == Type::Number ? static_cast<int>(number_) : def; }
    /// The string when a string, else an empty string.
    const std::string& AsString() const;
    /// Array items; empty when not an array.
    const std::vector<JsonValue>& Items() const;
    /// Object members in document order; empty when not an object.
    const std::vector<Member>& Members() const;

    /// Member lookup: nullptr when not an object or the key is absent (first match wins).
    const JsonValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    /// Member or item, or a shared null value when absent.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](size_t index) const;
    /// Item count of an array or member count of an object, else 0.
    size_t Size() const;

    /// Mutable access for building values.
    std::vector<JsonValue>& MutableItems() { return items_; }
    std::vector<Member>& MutableMembers() { return members_; }

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

namespace Json {
/// Parses text. On success returns true and fills out; on failure returns
/// false, leaves out null and sets error to a one-line description.
bool Parse(std::string_view text, JsonValue& out, std::string& error);
/// Serialises a value compactly (numbers as by JsonWriter::Number).
std::string Serialize(const JsonValue& value);
}  // namespace Json

/// Streaming writer with deterministic output: members in call order, floats
/// rounded to 4 decimals, integers exact, strings escaped.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    /// Names the next value; only inside an object.
    JsonWriter& Key(std::string_view key);
    JsonWriter& Null();
    JsonWriter& Bool(bool b);
    JsonWriter& Int(int64_t i);
    JsonWriter& Number(double d);
    JsonWriter& String(std::string_view s);
    /// Writes an already-serialised JSON text as the next value.
    JsonWriter& Raw(std::string_view json);
    const std::string& Text() const { return out_; }

private:
    void Separate();
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    std::string out_;
    std::vector<bool> first_;  // per open container: no value written yet
    bool afterKey_ = false;
};

/// Escapes a string for JSON, quotes included.
std::string JsonQuote(std::string_view s);

}  // namespace lp
