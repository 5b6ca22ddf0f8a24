/*
 * Supplies the parser that Json::Parse uses and words the message when parsing fails. The DOM
 * parser reports only an error code, so the text is read a second time with simdjson's on-demand
 * parser to find the place. That second pass runs just for text already refused, so valid
 * documents do not pay for it. Both parsers are kept per thread, which lets their buffers be
 * reused without locks.
 */
#include "platform/JsonDetail.h"

namespace lp::jsondetail {
namespace {

constexpr int kWalkDepth = 512;  // well under the parser's own limit

// Walks the text with the on-demand parser, which can say where it stopped;
// the DOM parser only says what went wrong.
simdjson::error_code Walk(simdjson::ondemand::value v, int depth) {
    using simdjson::ondemand::json_type;
    if (depth > kWalkDepth) return simdjson::DEPTH_ERROR;
    json_type type;
    // An error code converts to true when it is not SUCCESS, so each such line leaves at the first
    // failure.
    if (auto err = v.type().get(type)) return err;
    switch (type) {
        case json_type::array: {
            simdjson::ondemand::array arr;
            if (auto err = v.get_array().get(arr)) return err;
            for (auto item : arr) {
                simdjson::ondemand::value child;
                if (auto err = item.get(child)) return err;
                // The on-demand parser checks values only as they are read, so every child has to
                // be visited or an error inside it would be passed over.
                if (auto err = Walk(child, depth + 1)) return err;
            }
            return simdjson::SUCCESS;
        }
        case json_type::object: {
            simdjson::ondemand::object obj;
            if (auto err = v.get_object().get(obj)) return err;
            for (auto field : obj) {
                std::string_view key;
                // Unescaping the key also brings out bad escape sequences in it.
                if (auto err = field.unescaped_key().get(key)) return err;
                simdjson::ondemand::value child;
                if (auto err = field.value().get(child)) return err;
                if (auto err = Walk(child, depth + 1)) return err;
            }
            return simdjson::SUCCESS;
        }
        case json_type::number:
            return v.get_double().error() == simdjson::SUCCESS ? simdjson::SUCCESS : v.get_number().error();
        case json_type::string: return v.get_string().error();
        case json_type::boolean: return v.get_bool().error();
        case json_type::null: {
            bool isNull = false;
            if (auto err = v.is_null().get(isNull)) return err;
            return isNull ? simdjson::SUCCESS : simdjson::INCORRECT_TYPE;
        }
    }
    return simdjson::SUCCESS;
}

// " near line L, column C" for where the on-demand parser gave up, or "".
std::string ErrorLocation(const simdjson::padded_string& padded) {
    thread_local simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    // Without a document there is no position, and the message simply goes without one.
    if (parser.iterate(padded).get(doc)) return {};
    simdjson::ondemand::value root;
    simdjson::error_code err = doc.get_value().get(root);
    // The walk's error is not reported; what counts is how far it moved the document's read
    // position.
    if (!err) err = Walk(root, 0);
    // A clean walk with text left over means trailing content; the location
    // then points at it.
    const char* where = nullptr;
    if (doc.current_location().get(where) || !where) return {};
    size_t offset = static_cast<size_t>(where - padded.data());
    // A pointer before the buffer would wrap to a huge offset and is turned away here as well.
    if (offset > padded.size()) return {};
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (padded.data()[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return " near line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Elements from an earlier parse on the same thread become invalid when this parser is used again.
simdjson::dom::parser& ThreadParser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}

// For a depth error the place is left out, because Walk stops at its own lower limit and would
// point to a spot before the one the DOM parser refused.
std::string InvalidJsonMessage(const simdjson::padded_string& padded, simdjson::error_code code) {
    return "invalid JSON (" + std::to_string(padded.size()) + " bytes of text): " + simdjson::error_message(code) +
           (code == simdjson::DEPTH_ERROR ? std::string() : ErrorLocation(padded));
}

}  // namespace lp::jsondetail
