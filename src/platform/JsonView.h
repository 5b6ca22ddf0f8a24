#pragma once
// A read-only, zero-copy look at one value inside a parsed JsonDocument.
//
// Lifetime: a view (and every string_view, range or iterator it hands out)
// points into the document's storage. It is valid while the JsonDocument it
// came from lives and until that document's next Parse. Moving the document
// keeps its views valid. A default-constructed view is a JSON null that
// belongs to no document and is always valid. Scalars (null, booleans,
// numbers) are copied into the view; strings, arrays and objects are not.
//
// Views are small value types: copy them freely, keep them only as long as
// the document.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Json.h"

namespace lp {

class JsonDocument;
struct JsonMember;

class JsonView {
public:
    using Type = JsonValue::Type;

    /// A JSON null outside any document.
    JsonView() noexcept {}

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    /// The value when of that type, else the given default. Integers beyond
    /// 2^53 come back as the nearest double, as from JsonValue.
    bool AsBool(bool def = false) const { return type_ == Type::Bool ? bool_ : def; }
    double AsNumber(double def = 0) const { return type_ == Type::Number ? payload_.number : def; }
    int AsInt(int def = 0) const { return type_ == Type::Number ? static_cast<int>(payload_.number) : def; }
    /// The unescaped string when a string, else empty. Points into the document.
    std::string_view AsString() const {
        return type_ == Type::String ? std::string_view(payload_.text.data, payload_.text.size) : std::string_view();
    }

    /// Member lookup: empty when not an object or the key is absent. With
    /// duplicate keys the first in document order wins. Linear in the member count.
    std::optional<JsonView> Find(std::string_view key) const;
    /// Looks several distinct keys up in one pass over the members: out[i]
    /// becomes what Find(keys[i]) returns. Stops once every key is found, and
    /// is quickest when the members come in the order of `keys`, so it is
    /// the cheap way to read a record with known keys. Keys beyond out.size()
    /// are ignored. A key listed twice is a caller error: each of its places
    /// then holds some member with that key, or nothing.
    void FindEach(std::span<const std::string_view> keys, std::span<std::optional<JsonView>> out) const;
    bool Has(std::string_view key) const { return Find(key).has_value(); }
    /// Member or item, or a null view when absent. Indexing walks the array
    /// from its start; iterate Items() to visit every item.
    JsonView operator[](std::string_view key) const;
    JsonView operator[](size_t index) const;
    /// Item count of an array or member count of an object, else 0.
    size_t Size() const;

    class ItemIterator;
    class MemberIterator;
    /// A begin/end pair for range-for.
    template <typename It>
    struct Range {
        It first, last;
        It begin() const { return first; }
        It end() const { return last; }
        bool empty() const { return first == last; }
    };
    /// Array items in order; empty when not an array.
    Range<ItemIterator> Items() const;
    /// Object members in document order, duplicates included; empty when not an object.
    Range<MemberIterator> Members() const;

private:
    friend class JsonDocument;
    // `element` points at the parser's handle for a value in a live document.
    static JsonView Wrap(const void* element);
    // The same, for the reader's own source, where it can be inlined; Fill
    // writes into a view in place.
    template <typename Element>
    static JsonView Make(const Element& element);
    template <typename Element>
    static void Fill(JsonView& view, const Element& element);

    struct Text {
        const char* data;
        size_t size;
    };
    // Scalars are read out once when the view is made, so reading them costs
    // nothing; arrays and objects keep the parser's handle (a document
    // pointer and a tape index) as raw bytes.
    union Payload {
        Text text;
        double number;
        alignas(8) unsigned char handle[16];
    };
    // Left unset in a null view, where nothing reads it.
    Payload payload_;
    Type type_ = Type::Null;
    bool bool_ = false;
};

/// One object member: its unescaped key and its value, both into the document.
struct JsonMember {
    std::string_view key;
    JsonView value;
};

class JsonView::ItemIterator {
public:
    using value_type = JsonView;
    using difference_type = std::ptrdiff_t;
    JsonView operator*() const;
    ItemIterator& operator++();
    bool operator==(const ItemIterator& other) const;
    bool operator!=(const ItemIterator& other) const { return !(*this == other); }

private:
    friend class JsonView;
    alignas(8) unsigned char raw_[16] = {};
    bool inDocument_ = false;
};

class JsonView::MemberIterator {
public:
    using value_type = JsonMember;
    using difference_type = std::ptrdiff_t;
    JsonMember operator*() const;
    MemberIterator& operator++();
    bool operator==(const MemberIterator& other) const;
    bool operator!=(const MemberIterator& other) const { return !(*this == other); }

private:
    friend class JsonView;
    alignas(8) unsigned char raw_[16] = {};
    bool inDocument_ = false;
};

}  // namespace lp
