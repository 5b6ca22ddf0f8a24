#include "platform/JsonDocument.h"

#include <exception>
#include <new>
#include <utility>

#include "platform/JsonDetail.h"

namespace lp {

struct JsonDocument::Impl {
    // Tape and unescaped strings; views point at this object, which stays
    // put when the JsonDocument moves.
    simdjson::dom::document doc;
    simdjson::dom::element root;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : impl_(std::move(other.impl_)), hasValue_(std::exchange(other.hasValue_, false)) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    impl_ = std::move(other.impl_);
    hasValue_ = std::exchange(other.hasValue_, false);
    return *this;
}

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    hasValue_ = false;
    error.clear();
    try {
        if (!impl_) impl_ = std::make_unique<Impl>();
        // The parser copies the text into its own padded buffer, reused per
        // thread, so no padded copy is made here on the way in.
        auto code = jsondetail::ThreadParser()
                        .parse_into_document(impl_->doc, text.data(), text.size(), true)
                        .get(impl_->root);
        if (code != simdjson::SUCCESS) {
            error = jsondetail::InvalidJsonMessage(simdjson::padded_string(text), code);
            return false;
        }
        hasValue_ = true;
        return true;
    } catch (const std::bad_alloc&) {
        error = "JSON: out of memory parsing " + std::to_string(text.size()) + " bytes of text";
    } catch (const std::exception& e) {
        error = std::string("JSON: parse failed: ") + e.what();
    }
    return false;
}

JsonView JsonDocument::Root() const {
    if (!hasValue_) return {};
    return JsonView::Wrap(&impl_->root);
}

}  // namespace lp
