/*
 * Tests the JSON tree parser, the serializer and the streaming writer. Text is parsed into a
 * value, read through accessors that fall back to defaults, and in several tests written out again
 * to compare the exact characters. Failure is part of the contract: a refused text leaves a null
 * value and a one-line message, while success leaves the message empty. The writer tests need no
 * tree; they chain calls and compare the text produced, including how numbers are rounded and
 * strings escaped.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "MalformedJson.h"

namespace lp {
namespace {

using test::MalformedJson;
using test::NestedArrays;

TEST(JsonParse, RejectsMalformedTextWithAMessage) {
    for (const MalformedJson& c : test::MalformedJsonTexts()) {
        SCOPED_TRACE(c.name);
        // Starts as a number, so the null check below proves that a failed parse clears the old
        // value.
        JsonValue out = JsonValue::MakeNumber(7);
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, out, error));
        EXPECT_FALSE(error.empty());
        // The message has to fit on one line, even where the text it complains about spans
        // several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(out.IsNull());
    }
}

TEST(JsonParse, SurvivesEveryTruncationAndByteDamage) {
    const std::string doc =
        R"({"name": "L\u00e9vel \"1\"", "rows": [[1, 2.5e3, -0.5], [true, false, null]], )"
        R"("o": {"k": {"deep": [{}]}}, "s": "tab\tend"})";
    // Shared by all the parses below, so a message or value left over from an earlier round would
    // be caught.
    JsonValue out;
    std::string error;
    ASSERT_TRUE(Json::Parse(doc, out, error)) << error;
    // No proper prefix of an object is a document.
    for (size_t n = 0; n < doc.size(); ++n) {
        EXPECT_FALSE(Json::Parse(std::string_view(doc).substr(0, n), out, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    // Damage may or may not leave valid JSON; either way the answer is consistent.
    for (size_t i = 0; i < doc.size(); ++i) {
        for (char c : {'"', '\\', '{', ']', ',', 'x', '\0', '\x80'}) {
            std::string damaged = doc;
            damaged[i] = c;
            bool ok = Json::Parse(damaged, out, error);
            // This also requires a successful parse to clear the message that an earlier failure
            // left in `error`.
            EXPECT_EQ(ok, error.empty()) << i << " " << int(c);
            if (!ok) {
                EXPECT_TRUE(out.IsNull());
            }
        }
    }
}

TEST(JsonParse, MessageSaysWhereTheProblemIs) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"{\n  \"a\": [1, 2,],\n  \"b\": 0\n}", "line 2"},
        {"{\"a\": 1,\n\"b\": \"x\\qy\"}", "line 2"},
        {"[1, 2]\n\n  extra", "line 3, column 3"},
    };
    for (const Case& c : cases) {
        JsonValue out;
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, out, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(JsonParse, DeepButAllowedNestingParses) {
    JsonValue out;
    std::string error;
    ASSERT_TRUE(Json::Parse(NestedArrays(200), out, error)) << error;
    // Walks down by pointer into `out`, which avoids copying a nested tree at every level.
    const JsonValue* v = &out;
    int depth = 0;
    while (v->IsArray()) {
        ++depth;
        if (v->Size() == 0) break;
        v = &(*v)[size_t{0}];
    }
    EXPECT_EQ(depth, 200);
}

TEST(JsonParse, ReadsEveryType) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(Json::Parse(R"({"n": null, "t": true, "f": false, "i": -42, "d": 2.5e-3,
        "s": "x\ty\u00e9\"", "a": [1, "2", [3]], "o": {"k": {}}})", v, error))
        << error;
    EXPECT_TRUE(v["n"].IsNull());
    EXPECT_TRUE(v.Has("n"));
    EXPECT_TRUE(v["t"].AsBool());
    // Passing true as the default shows that the false was read and not filled in.
    EXPECT_FALSE(v["f"].AsBool(true));
    EXPECT_TRUE(v["f"].IsBool());
    EXPECT_EQ(v["i"].AsInt(), -42);
    EXPECT_DOUBLE_EQ(v["d"].AsNumber(), 0.0025);
    EXPECT_EQ(v["s"].AsString(), "x\ty\xc3\xa9\"");
    ASSERT_EQ(v["a"].Size(), 3u);
    EXPECT_TRUE(v["a"][size_t{1}].IsString());
    EXPECT_EQ(v["a"][2][size_t{0}].AsInt(), 3);
    EXPECT_TRUE(v["o"]["k"].IsObject());
    // An empty object is still an object, distinct from null although both have size 0.
    EXPECT_EQ(v["o"]["k"].Size(), 0u);
}

TEST(JsonParse, NumbersAndNumericStringsStayDistinct) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(Json::Parse(R"({"num": 5, "str": "5"})", v, error)) << error;
    EXPECT_TRUE(v["num"].IsNumber());
    EXPECT_FALSE(v["num"].IsString());
    EXPECT_TRUE(v["str"].IsString());
    EXPECT_FALSE(v["str"].IsNumber());
    EXPECT_EQ(v["str"].AsInt(-1), -1);
    EXPECT_EQ(v["num"].AsString(), "");
    // Only the string gets quotes, so the two types also stay apart through a write.
    EXPECT_EQ(Json::Serialize(v), R"({"num":5,"str":"5"})");
}

TEST(JsonParse, LargeIntegersKeepTheirValue) {
    JsonValue v;
    std::string error;
    // The first two are plus and minus 2^53, which a double holds exactly. The third is 2^64 - 1,
    // which rounds to 2^64, just as the literal it is compared with does.
    ASSERT_TRUE(Json::Parse("[9007199254740992, -9007199254740992, 18446744073709551615]", v, error)) << error;
    EXPECT_EQ(v[size_t{0}].AsNumber(), 9007199254740992.0);
    EXPECT_EQ(v[1].AsNumber(), -9007199254740992.0);
    EXPECT_EQ(v[2].AsNumber(), 18446744073709551615.0);
    // Written in full digits, without an exponent or a fraction.
    EXPECT_EQ(Json::Serialize(v[size_t{0}]), "9007199254740992");
}

TEST(JsonParse, KeepsMemberOrderAndDuplicates) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(Json::Parse(R"({"z": 1, "a": 2, "m": 3, "a": 4})", v, error)) << error;
    ASSERT_EQ(v.Size(), 4u);
    const char* order[] = {"z", "a", "m", "a"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(v.Members()[i].first, order[i]);
    EXPECT_EQ(v["a"].AsInt(), 2);  // the first of the duplicates
    // Both entries for "a" are written back; only lookup by key prefers the first.
    EXPECT_EQ(Json::Serialize(v), R"({"z":1,"a":2,"m":3,"a":4})");
}

TEST(JsonValue, AccessorsOnTheWrongTypeGiveDefaults) {
    JsonValue num = JsonValue::MakeNumber(3);
    // Find reports a miss with a null pointer, while operator[] gives a null value, which lets
    // lookups be chained without checks.
    EXPECT_EQ(num.Find("x"), nullptr);
    EXPECT_TRUE(num["x"].IsNull());
    EXPECT_TRUE(num[size_t{0}].IsNull());
    EXPECT_EQ(num.Size(), 0u);
    EXPECT_TRUE(num.Items().empty());
    EXPECT_TRUE(num.Members().empty());
    EXPECT_FALSE(num.AsBool(false));
    JsonValue arr = JsonValue::MakeArray({JsonValue::MakeBool(true)});
    EXPECT_TRUE(arr[5].IsNull());
    // A string is taken as a key even if it looks like a number, and an array has no keys.
    EXPECT_TRUE(arr["0"].IsNull());
    // The text "1" is not converted to a number, so the default 9 comes back.
    EXPECT_DOUBLE_EQ(JsonValue::MakeString("1").AsNumber(9), 9);
}

TEST(JsonSerialize, RoundTripsThroughParse) {
    const char* texts[] = {
        "null",
        "[]",
        "{}",
        R"([true,false,null,0,-1,1.5,"",[[]],{"":{}}])",
        R"({"b":{"c":[1,2,{"d":"e"}]},"a":"\"\\\/\b\f\n\r\t"})",
        R"({"ctl":"\u0001\u001f","uni":"\u00e9\u4e2d\ud83d\ude00"})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        JsonValue first, second;
        std::string error;
        ASSERT_TRUE(Json::Parse(text, first, error)) << error;
        std::string once = Json::Serialize(first);
        ASSERT_TRUE(Json::Parse(once, second, error)) << error << " in " << once;
        // The two outputs are compared with each other and not with the input, since JSON allows
        // several spellings of one value, such as \/ for a slash.
        EXPECT_EQ(Json::Serialize(second), once);
    }
}

TEST(JsonWriter, NumbersAreRoundedAndTrimmed) {
    struct Case {
        double value;
        const char* text;
    };
    // At most four decimals are kept and trailing zeros are dropped: 0.12345 gives 0.1235, while
    // 0.10004 rounds to 0.1000 and is cut to 0.1. What rounds to zero loses its minus sign, so
    // -0.00001 gives 0. Large whole numbers appear without an exponent.
    const Case cases[] = {
        {1.5, "1.5"},         {2.0, "2"},         {-0.0, "0"},         {0.0, "0"},
        {-0.00001, "0"},      {0.12345, "0.1235"}, {0.10004, "0.1"},   {-3.25, "-3.25"},
        {1e-5, "0"},          {123456789.0, "123456789"}, {0.99999, "1"}, {-2.50001, "-2.5"},
        {1e15, "1000000000000000"},
    };
    for (const Case& c : cases) {
        JsonWriter w;
        w.Number(c.value);
        EXPECT_EQ(w.Text(), c.text) << "for " << c.value;
    }
}

TEST(JsonWriter, NonFiniteNumbersBecomeNull) {
    JsonWriter w;
    // JSON has no spelling for infinity or NaN, so null keeps the array valid and its three places
    // filled.
    w.BeginArray().Number(1.0 / 0.0).Number(-1.0 / 0.0).Number(std::nan("")).EndArray();
    EXPECT_EQ(w.Text(), "[null,null,null]");
}

TEST(JsonWriter, IntegersAreExact) {
    JsonWriter w;
    // INT64_MAX is 2^63 - 1, which no double can hold; passing through one would print ...808
    // instead of ...807.
    w.BeginArray().Int(INT64_MAX).Int(INT64_MIN).Int(0).EndArray();
    EXPECT_EQ(w.Text(), "[9223372036854775807,-9223372036854775808,0]");
}

TEST(JsonWriter, WritesFixtureExactly) {
    // The writer puts in the commas and colons itself. Raw text goes in unchanged, so its quotes
    // are not escaped and it has to be valid JSON already.
    JsonWriter w;
    w.BeginObject()
        .Key("name").String("Level \"1\"\n")
        .Key("score").Int(1200)
        .Key("pos").BeginArray().Number(0.5).Number(-12.125).Number(3.0).EndArray()
        .Key("empty").BeginObject().EndObject()
        .Key("list").BeginArray().BeginArray().EndArray().Null().Bool(false).EndArray()
        .Key("raw").Raw(R"({"x":1})")
        .Key("ok").Bool(true)
        .EndObject();
    EXPECT_EQ(w.Text(),
              R"({"name":"Level \"1\"\n","score":1200,"pos":[0.5,-12.125,3],"empty":{},)"
              R"("list":[[],null,false],"raw":{"x":1},"ok":true})");
    JsonValue parsed;
    std::string error;
    // Parsing the result guards against a fixture that matches exactly but is not valid JSON.
    EXPECT_TRUE(Json::Parse(w.Text(), parsed, error)) << error;
}

TEST(JsonQuote, EscapesQuotesBackslashesAndControls) {
    EXPECT_EQ(JsonQuote(""), "\"\"");
    EXPECT_EQ(JsonQuote("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(JsonQuote("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // \x7f is escaped along with the control characters below 0x20, although JSON would allow it
    // as it is.
    EXPECT_EQ(JsonQuote(std::string("\x01\x1f\x7f", 3)), R"("\u0001\u001f\u007f")");
    // The explicit length keeps the nul and the b after it; a plain literal would end at "a".
    EXPECT_EQ(JsonQuote(std::string("a\0b", 3)), R"("a\u0000b")");
    // Bytes of UTF-8 text pass through unescaped.
    EXPECT_EQ(JsonQuote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

TEST(JsonParse, StringWithEscapedNulKeepsAllBytes) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(Json::Parse(R"("a\u0000b")", v, error)) << error;
    // All three bytes are compared, so a value cut off at the nul would fail.
    EXPECT_EQ(v.AsString(), std::string("a\0b", 3));
    EXPECT_EQ(Json::Serialize(v), R"("a\u0000b")");
}

}  // namespace
}  // namespace lp
