#pragma once
// Shared by the JSON readers in src/platform only: the per-thread simdjson
// parser and the one-line message for text it rejects. Not for game code;
// it is the one header besides the readers' sources that sees simdjson.

#include <simdjson.h>

#include <string>
#include <string_view>

namespace lp::jsondetail {

/// The calling thread's DOM parser. Its buffers grow to the largest text
/// parsed so far and are kept for the next parse.
simdjson::dom::parser& ThreadParser();

/// "invalid JSON (N bytes of text): <what>[ near line L, column C]" for text
/// the parser rejected with `code`. `padded` holds the same bytes as the text.
std::string InvalidJsonMessage(const simdjson::padded_string& padded, simdjson::error_code code);

}  // namespace lp::jsondetail
