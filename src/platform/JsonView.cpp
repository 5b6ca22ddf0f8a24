/*
 * Reads parsed simdjson values out as JsonView. Fill decodes an element once: scalars are copied
 * into the view, strings become a pointer and a length, and arrays and objects stay raw handle
 * bytes. The lookup and range methods test type_ first, reload the handle with Load, and build new
 * views from what they reach through Fill or Make. Iterators carry the parser's own iterators as
 * bytes in the same way. No state is kept here, so every non-scalar result depends on the document
 * staying alive and not being parsed into again.
 */
#include "platform/JsonView.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/JsonDetail.h"

namespace lp {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// The header keeps simdjson out, so views and iterators carry the parser's
// handles as raw bytes; the handles are plain (document pointer, tape index).
template <typename Handle>
constexpr bool kFits = sizeof(Handle) <= 16 && alignof(Handle) <= 8 && std::is_trivially_copyable_v<Handle>;
// Load and Store copy sizeof(Handle) bytes from or to 16-byte arrays. These are the three handle
// types they are used with, so a simdjson upgrade that enlarges one stops the build instead of
// overrunning the array.
static_assert(kFits<element>, "simdjson element handle no longer fits a JsonView");
static_assert(kFits<array::iterator>, "simdjson array iterator no longer fits JsonView::ItemIterator");
static_assert(kFits<object::iterator>, "simdjson object iterator no longer fits JsonView::MemberIterator");

// Equality of two short texts of the same length without a call to memcmp:
// keys are mostly a handful of bytes, and the call would cost more than the
// compare. Overlapping loads stay inside both texts.
bool SameBytes(const char* a, const char* b, size_t n) {
    auto word = [](const char* p, auto type) {
        decltype(type) w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    // For n = 11 the loop compares bytes 0 to 7 and the last load covers 3 to 10. For n = 8 the
    // loop does not run and the last load covers everything.
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word(a + i, uint64_t{}) != word(b + i, uint64_t{})) return false;
        return word(a + n - 8, uint64_t{}) == word(b + n - 8, uint64_t{});
    }
    // For n = 6 the two loads cover bytes 0 to 3 and 2 to 5.
    if (n >= 4) return word(a, uint32_t{}) == word(b, uint32_t{}) && word(a + n - 4, uint32_t{}) == word(b + n - 4, uint32_t{});
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Sizes are compared first because SameBytes reads a.size() bytes from both texts.
bool SameKey(std::string_view a, std::string_view b) { return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size()); }

template <typename Handle>
Handle Load(const unsigned char (&raw)[16]) {
    Handle h;
    // Copied rather than cast: the array holds bytes, not a Handle object, so reading it through a
    // Handle pointer would be undefined.
    std::memcpy(static_cast<void*>(&h), raw, sizeof h);
    return h;
}

template <typename Handle>
void Store(unsigned char (&raw)[16], const Handle& h) {
    std::memcpy(raw, static_cast<const void*>(&h), sizeof h);
}

}  // namespace

// Inlined into every loop that makes views, and writing in place: a view
// built in a temporary and copied out stalls on reading back the bytes just
// written.
template <typename Element>
[[gnu::always_inline]] inline void JsonView::Fill(JsonView& v, const Element& el) {
    using simdjson::dom::element_type;
    // value_unsafe skips the error check, which is sound here because each getter runs only under
    // its matching type. bool_ and payload_ are read back only under the type that set them, so a
    // case leaves the other untouched.
    switch (el.type()) {
        case element_type::NULL_VALUE: v.type_ = Type::Null; break;
        case element_type::BOOL:
            v.type_ = Type::Bool;
            v.bool_ = el.get_bool().value_unsafe();
            break;
        // The parser keeps integers apart from doubles; all three are JSON numbers.
        case element_type::INT64:
            v.type_ = Type::Number;
            // Rounds beyond 2^53: 9007199254740993 becomes 9007199254740992.
            v.payload_.number = static_cast<double>(el.get_int64().value_unsafe());
            break;
        case element_type::UINT64:
            v.type_ = Type::Number;
            v.payload_.number = static_cast<double>(el.get_uint64().value_unsafe());
            break;
        case element_type::DOUBLE:
            v.type_ = Type::Number;
            v.payload_.number = el.get_double().value_unsafe();
            break;
        case element_type::STRING: {
            const std::string_view s = el.get_string().value_unsafe();
            v.type_ = Type::String;
            v.payload_.text = {s.data(), s.size()};
            break;
        }
        case element_type::ARRAY:
            v.type_ = Type::Array;
            Store(v.payload_.handle, el);
            break;
        case element_type::OBJECT:
            v.type_ = Type::Object;
            Store(v.payload_.handle, el);
            break;
    }
}

template <typename Element>
[[gnu::always_inline]] inline JsonView JsonView::Make(const Element& el) {
    JsonView v;
    Fill(v, el);
    return v;
}

// The handle is copied out, so elementHandle need only last for this call; the document behind it
// must outlive the view.
JsonView JsonView::Wrap(const void* elementHandle) { return Make(*static_cast<const element*>(elementHandle)); }

std::optional<JsonView> JsonView::Find(std::string_view key) const {
    if (type_ != Type::Object) return std::nullopt;
    const object obj = Load<element>(payload_.handle).get_object().value_unsafe();
    // at_key stops at the first match, so the first of duplicate keys wins.
    element found;
    if (obj.at_key(key).get(found) != simdjson::SUCCESS) return std::nullopt;
    return Make(found);
}

void JsonView::FindEach(std::span<const std::string_view> keys, std::span<std::optional<JsonView>> out) const {
    const size_t n = keys.size() < out.size() ? keys.size() : out.size();
    // Cleared before the type check, so a reused `out` keeps nothing from an earlier record.
    for (size_t k = 0; k < n; ++k) out[k].reset();
    if (type_ != Type::Object) return;
    const object obj = Load<element>(payload_.handle).get_object().value_unsafe();
    size_t missing = n;
    size_t at = 0;
    for (auto it = obj.begin(), end = obj.end(); missing > 0 && it != end; ++it, ++at) {
        // Records usually list their keys in the order asked for, so try the
        // key at this member's place before searching.
        const std::string_view key = it.key();
        // k == n means no slot yet. With keys {x, y} and members y, x: y does not match place 0
        // and the search gives 1; x finds place 1 filled and the search gives 0. Skipping filled
        // slots also lets the first of duplicate members win.
        size_t k = at < n && !out[at] && SameKey(key, keys[at]) ? at : n;
        for (size_t j = 0; k == n && j < n; ++j)
            if (!out[j] && SameKey(key, keys[j])) k = j;
        if (k == n) continue;
        Fill(out[k].emplace(), it.value());
        --missing;
    }
}

JsonView JsonView::operator[](std::string_view key) const {
    std::optional<JsonView> v = Find(key);
    // An absent key and a member holding null look the same here; Find tells them apart.
    return v ? *v : JsonView();
}

JsonView JsonView::operator[](size_t index) const {
    if (type_ != Type::Array) return {};
    const array arr = Load<element>(payload_.handle).get_array().value_unsafe();
    element found;
    if (arr.at(index).get(found) != simdjson::SUCCESS) return {};
    return Make(found);
}

size_t JsonView::Size() const {
    if (type_ == Type::Array) return Load<element>(payload_.handle).get_array().value_unsafe().size();
    if (type_ == Type::Object) return Load<element>(payload_.handle).get_object().value_unsafe().size();
    return 0;
}

JsonView::Range<JsonView::ItemIterator> JsonView::Items() const {
    Range<ItemIterator> r;
    if (type_ != Type::Array) return r;
    const array arr = Load<element>(payload_.handle).get_array().value_unsafe();
    Store(r.first.raw_, arr.begin());
    Store(r.last.raw_, arr.end());
    // When the early return above skips this, both ends stay outside any document and compare
    // equal, which makes the range empty.
    r.first.inDocument_ = r.last.inDocument_ = true;
    return r;
}

JsonView::Range<JsonView::MemberIterator> JsonView::Members() const {
    Range<MemberIterator> r;
    if (type_ != Type::Object) return r;
    const object obj = Load<element>(payload_.handle).get_object().value_unsafe();
    Store(r.first.raw_, obj.begin());
    Store(r.last.raw_, obj.end());
    r.first.inDocument_ = r.last.inDocument_ = true;
    return r;
}

JsonView JsonView::ItemIterator::operator*() const {
    const element el = *Load<array::iterator>(raw_);
    return Make(el);
}

JsonView::ItemIterator& JsonView::ItemIterator::operator++() {
    array::iterator it = Load<array::iterator>(raw_);
    ++it;
    Store(raw_, it);
    return *this;
}

bool JsonView::ItemIterator::operator==(const ItemIterator& other) const {
    // Iterators outside a document hold no parser iterator to load, so the flags decide: two such
    // iterators are equal, one inside and one outside are not.
    if (!inDocument_ || !other.inDocument_) return inDocument_ == other.inDocument_;
    return Load<array::iterator>(raw_) == Load<array::iterator>(other.raw_);
}

JsonMember JsonView::MemberIterator::operator*() const {
    const object::iterator it = Load<object::iterator>(raw_);
    const element value = it.value();
    return {it.key(), Make(value)};
}

JsonView::MemberIterator& JsonView::MemberIterator::operator++() {
    object::iterator it = Load<object::iterator>(raw_);
    ++it;
    Store(raw_, it);
    return *this;
}

bool JsonView::MemberIterator::operator==(const MemberIterator& other) const {
    if (!inDocument_ || !other.inDocument_) return inDocument_ == other.inDocument_;
    return Load<object::iterator>(raw_) == Load<object::iterator>(other.raw_);
}

}  // namespace lp
