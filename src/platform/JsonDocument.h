#pragma once
// A parsed JSON text held in the parser's own compact form, read through
// JsonView without building a JsonValue tree. For read-only work on large
// texts (the level documents); use Json::Parse when a mutable tree is wanted.
//
// The document owns its parsed form, strings included, so the text passed
// to Parse may be released as soon as Parse returns. Views into a document
// are valid while it lives and until its next Parse; moving the document
// keeps them valid. Not safe to use from two threads at once.

#include <memory>
#include <string>
#include <string_view>

#include "platform/JsonView.h"

namespace lp {

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Parses text, replacing any earlier contents (views into them become
    /// invalid). On success returns true and clears error. On failure returns
    /// false, leaves the document empty and sets error to the same one-line
    /// message Json::Parse gives for that text. Never throws. Storage from an
    /// earlier parse is reused, so parsing many texts through one document
    /// allocates only when a text is larger than any before it.
    bool Parse(std::string_view text, std::string& error);

    /// The top-level value; a null view when the document is empty.
    JsonView Root() const;
    /// True after a successful Parse.
    bool HasValue() const { return hasValue_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool hasValue_ = false;
};

}  // namespace lp
