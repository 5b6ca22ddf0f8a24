#pragma once
// Shared by the JSON tests: texts every parser must reject, each with a name
// for the failure trace, and a helper for arrays nested `depth` deep.

#include <string>
#include <vector>

namespace lp::test {

struct MalformedJson {
    const char* name;
    std::string text;
};

inline std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

inline std::vector<MalformedJson> MalformedJsonTexts() {
    return {
        {"empty", ""},
        {"whitespace only", "   \n\t "},
        {"truncated object", "{\"a\": 1"},
        {"truncated string", "{\"a\": \"abc"},
        {"truncated literal", "tru"},
        {"missing value", "{\"a\": }"},
        {"missing colon", "{\"a\" 1}"},
        {"trailing comma in array", "[1, 2,]"},
        {"trailing comma in object", "{\"a\": 1,}"},
        {"trailing garbage", "{\"a\": 1} x"},
        {"two documents", "1 2"},
        {"bad escape", "\"a\\qb\""},
        {"short unicode escape", "\"\\u12\""},
        {"unescaped control char", std::string("\"a\x01z\"")},
        {"single quotes", "{'a': 1}"},
        {"unquoted key", "{a: 1}"},
        {"bare word", "hello"},
        {"leading zero", "012"},
        {"lone minus", "-"},
        {"invalid utf8", std::string("\"\xff\xfe\"")},
        {"embedded nul after value", std::string("[1]\0[2]", 7)},
        {"too deep", NestedArrays(5000)},
    };
}

}  // namespace lp::test
