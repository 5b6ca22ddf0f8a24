/*
 * Tests the read-only view over a parsed JSON document, largely by holding it against the tree
 * that Json::Parse builds from the same text. A document is parsed, its root view is taken, and
 * lookups on that view lead to further views. For valid text, view and tree are walked together;
 * for bad text, both parsers must refuse with the same message. The remaining tests pin down
 * lookup by key, defaults on a type mismatch, and how long views stay usable when a document is
 * moved or parsed again.
 */
#include "platform/JsonDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonView.h"

#include "MalformedJson.h"

namespace lp {
namespace {

using test::MalformedJson;
using test::NestedArrays;

// Walks a view and the tree Json::Parse builds from the same text side by
// side; any difference is reported with the path to it.
void ExpectSame(const JsonView& view, const JsonValue& value, const std::string& path = "$") {
    // A mismatch in type or, further down, in size has to end this call, because the loops index
    // the tree by the view's position.
    ASSERT_EQ(view.type(), value.type()) << path;
    // The accessors are called whatever the type is, so the defaults given for a wrong type must
    // agree as well.
    EXPECT_EQ(view.AsBool(), value.AsBool()) << path;
    EXPECT_EQ(view.AsNumber(), value.AsNumber()) << path;
    EXPECT_EQ(view.AsString(), value.AsString()) << path;
    ASSERT_EQ(view.Size(), value.Size()) << path;
    if (view.IsArray()) {
        size_t i = 0;
        for (const JsonView item : view.Items()) {
            ExpectSame(item, value.Items()[i], path + "[" + std::to_string(i) + "]");
            ++i;
        }
        // Size() matched already; this shows that iterating really yields that many items and does
        // not stop early.
        EXPECT_EQ(i, value.Size()) << path;
    }
    if (view.IsObject()) {
        size_t i = 0;
        for (const JsonMember m : view.Members()) {
            // Members are compared by position, not by key, so order and duplicate keys must match
            // too.
            EXPECT_EQ(m.key, value.Members()[i].first) << path;
            ExpectSame(m.value, value.Members()[i].second, path + "." + value.Members()[i].first);
            ++i;
        }
        EXPECT_EQ(i, value.Size()) << path;
    }
}

TEST(JsonDocument, RejectsMalformedTextWithTheSameMessageAsParse) {
    // Beyond the shared texts, errors away from the first line: the
    // reported position must match too.
    std::vector<MalformedJson> cases = test::MalformedJsonTexts();
    cases.insert(cases.end(), {
        {"error on line 2", "{\n  \"a\": [1, 2,],\n  \"b\": 0\n}"},
        {"trailing text on line 3", "[1, 2]\n\n  extra"},
    });
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        JsonValue value;
        std::string expected;
        ASSERT_FALSE(Json::Parse(text, value, expected));
        JsonDocument doc;
        // Overwritten twice before it is compared: by the successful parse, then by the failing
        // one.
        std::string error = "stale";
        // A document that held a value before must come out empty.
        ASSERT_TRUE(doc.Parse("{\"old\": 1}", error));
        EXPECT_FALSE(doc.Parse(text, error));
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(doc.HasValue());
        EXPECT_TRUE(doc.Root().IsNull());
        EXPECT_FALSE(doc.Root().Has("old"));
    }
}

TEST(JsonDocument, AgreesWithParseUnderEveryTruncationAndByteDamage) {
    // Mixes escapes, an exponent, a fraction, literals, empty containers and 2^64 - 1, so that
    // cuts and damage land inside many kinds of token.
    const std::string text =
        R"({"name": "L\u00e9vel \"1\"", "rows": [[1, 2.5e3, -0.5], [true, false, null]], )"
        R"("o": {"k": {"deep": [{}]}}, "s": "tab\tend", "big": 18446744073709551615})";
    // One document for every text, as the level loader uses it.
    JsonDocument doc;
    // The same document takes good and bad texts in turn, so anything left over from an earlier
    // parse would show up as a difference from the fresh tree.
    auto check = [&doc](std::string_view t) {
        JsonValue value;
        std::string expected, error;
        const bool ok = Json::Parse(t, value, expected);
        // An ASSERT in a lambda leaves only the lambda, so the loops below go on with the next
        // text.
        ASSERT_EQ(doc.Parse(t, error), ok);
        EXPECT_EQ(error, expected);
        if (ok) { ExpectSame(doc.Root(), value); }
    };
    check(text);
    ASSERT_TRUE(doc.HasValue());
    // Starts with the empty text and stops one byte short of the whole, which was checked above.
    for (size_t n = 0; n < text.size(); ++n) {
        SCOPED_TRACE(n);
        check(std::string_view(text).substr(0, n));
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // Some of these leave valid JSON: an x in place of the L in the name only changes a
        // string. Others break the structure, and \x80 is a UTF-8 continuation byte with no lead
        // byte before it.
        for (char c : {'"', '\\', '{', ']', ',', 'x', '1', '\0', '\x80'}) {
            // The byte is shown as a number because a nul or \x80 would not print readably.
            SCOPED_TRACE(std::to_string(i) + " " + std::to_string(int(c)));
            std::string damaged = text;
            damaged[i] = c;
            check(damaged);
        }
    }
}

TEST(JsonView, ReadsNestedObjectsAndArrays) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"({"n": null, "t": true, "f": false, "i": -42, "d": 2.5e-3,
        "s": "x\ty\u00e9\"", "a": [1, "2", [3]], "o": {"k": {}, "l": [[], {"z": "deep"}]}})",
                          error))
        << error;
    const JsonView v = doc.Root();
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.Size(), 8u);
    EXPECT_TRUE(v["n"].IsNull());
    EXPECT_TRUE(v.Has("n"));
    EXPECT_TRUE(v["t"].AsBool());
    // The default is the opposite of the stored value, so a false result can only come from the
    // document.
    EXPECT_FALSE(v["f"].AsBool(true));
    EXPECT_EQ(v["i"].AsInt(), -42);
    EXPECT_DOUBLE_EQ(v["d"].AsNumber(), 0.0025);
    EXPECT_EQ(v["s"].AsString(), "x\ty\xc3\xa9\"");
    ASSERT_EQ(v["a"].Size(), 3u);
    // A literal 0 could also pass as a null pointer; size_t{} makes it plain that an index is
    // meant, not a key.
    EXPECT_EQ(v["a"][size_t{1}].AsString(), "2");
    EXPECT_EQ(v["a"][2][size_t{0}].AsInt(), 3);
    // The array has 3 items, so index 3 is the first one past the end and reads as null.
    EXPECT_TRUE(v["a"][3].IsNull());
    EXPECT_TRUE(v["o"]["k"].IsObject());
    EXPECT_EQ(v["o"]["k"].Size(), 0u);
    EXPECT_TRUE(v["o"]["k"].Members().empty());
    EXPECT_TRUE(v["o"]["l"][size_t{0}].Items().empty());
    EXPECT_EQ(v["o"]["l"][1]["z"].AsString(), "deep");

    JsonValue tree;
    ASSERT_TRUE(Json::Parse(R"({"n": null, "a": [1, "2", [3]], "o": {"k": {}, "l": [[], {"z": "deep"}]}})", tree,
                            error));
    ASSERT_TRUE(doc.Parse(R"({"n": null, "a": [1, "2", [3]], "o": {"k": {}, "l": [[], {"z": "deep"}]}})", error));
    ExpectSame(doc.Root(), tree);
}

TEST(JsonView, DeepButAllowedNestingParses) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(NestedArrays(200), error)) << error;
    JsonView v = doc.Root();
    int depth = 0;
    while (v.IsArray()) {
        // Counted before the size check, so an empty innermost array is included in the depth.
        ++depth;
        if (v.Size() == 0) break;
        v = v[size_t{0}];
    }
    EXPECT_EQ(depth, 200);
}

TEST(JsonView, NumbersAndNumericStringsStayDistinct) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"({"num": 5, "str": "5", "neg": -7, "frac": 0.5, "big": 9007199254740993})", error));
    const JsonView v = doc.Root();
    EXPECT_TRUE(v["num"].IsNumber());
    EXPECT_FALSE(v["num"].IsString());
    EXPECT_EQ(v["num"].AsString(), "");
    EXPECT_EQ(v["num"].AsInt(-1), 5);
    EXPECT_TRUE(v["str"].IsString());
    EXPECT_FALSE(v["str"].IsNumber());
    EXPECT_EQ(v["str"].AsInt(-1), -1);
    EXPECT_EQ(v["str"].AsNumber(-1), -1);
    EXPECT_EQ(v["str"].AsString(), "5");
    EXPECT_EQ(v["neg"].AsInt(), -7);
    EXPECT_EQ(v["frac"].AsNumber(), 0.5);
    // 9007199254740993 is 2^53 + 1, halfway between two doubles; the tie goes to the even
    // neighbour, 2^53.
    EXPECT_EQ(v["big"].AsNumber(), 9007199254740992.0);  // nearest double, as JsonValue gives
}

TEST(JsonView, AccessorsOnTheWrongTypeGiveDefaults) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"([{"k": 1}, [1, 2], "s", 3, true, null])", error));
    const JsonView none;  // outside any document
    // One view of each JSON type plus one without a document. Each check below skips only the type
    // for which the accessor would be right.
    const JsonView values[] = {doc.Root()[size_t{0}], doc.Root()[1], doc.Root()[2], doc.Root()[3],
                               doc.Root()[4],         doc.Root()[5], none};
    for (const JsonView& v : values) {
        SCOPED_TRACE(static_cast<int>(v.type()));
        if (!v.IsObject()) {
            EXPECT_FALSE(v.Find("k").has_value());
            EXPECT_TRUE(v.Members().empty());
            // Starts out filled, so the test fails if FindEach merely leaves the slot alone when
            // there is nothing to find.
            std::optional<JsonView> out[1] = {JsonView()};
            const std::string_view keys[] = {"k"};
            v.FindEach(keys, out);
            EXPECT_FALSE(out[0].has_value());
        }
        if (!v.IsArray()) {
            EXPECT_TRUE(v.Items().empty());
            EXPECT_TRUE(v[size_t{0}].IsNull());
        }
        if (!v.IsArray() && !v.IsObject()) { EXPECT_EQ(v.Size(), 0u); }
        if (!v.IsString()) { EXPECT_EQ(v.AsString(), ""); }
        if (!v.IsNumber()) { EXPECT_EQ(v.AsNumber(4.5), 4.5); }
        if (!v.IsBool()) { EXPECT_TRUE(v.AsBool(true)); }
    }
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(JsonDocument().Root().IsNull());
}

TEST(JsonView, KeepsMemberOrderAndTheFirstOfDuplicateKeysWins) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"({"z": 1, "a": 2, "m": 3, "a": 4, "b": 5})", error));
    const JsonView v = doc.Root();
    std::vector<std::pair<std::string, int>> seen;
    // The key is copied into a string of its own, so the list can be compared with plain pairs.
    for (const JsonMember m : v.Members()) seen.emplace_back(std::string(m.key), m.value.AsInt());
    const std::vector<std::pair<std::string, int>> expected = {{"z", 1}, {"a", 2}, {"m", 3}, {"a", 4}, {"b", 5}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(v.Size(), 5u);
    // "a" is present with 2 and later with 4; lookup gives the first, while Size and iteration
    // keep both.
    EXPECT_EQ(v["a"].AsInt(), 2);

    // In any order asked, with keys that are absent, FindEach answers as Find.
    const std::string_view keys[] = {"b", "a", "missing", "z", "m"};
    std::optional<JsonView> out[5];
    v.FindEach(keys, out);
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(keys[k]);
        const std::optional<JsonView> found = v.Find(keys[k]);
        ASSERT_EQ(out[k].has_value(), found.has_value());
        if (found) { EXPECT_EQ(out[k]->AsInt(), found->AsInt()); }
    }
    // Slot 1 belongs to "a", the second key asked for, and must hold 2 and not the later 4.
    EXPECT_EQ(out[1]->AsInt(), 2);
    EXPECT_FALSE(out[2].has_value());

    // Asked in document order, the duplicate comes where "b" was expected.
    const std::string_view inOrder[] = {"z", "a", "m", "b"};
    std::optional<JsonView> got[4];
    v.FindEach(inOrder, got);
    EXPECT_EQ(got[1]->AsInt(), 2);
    // The fourth member is the second "a" while the fourth key asked is "b". The search has to
    // pass over the duplicate to reach 5, and must not put 4 into the slot for "a".
    EXPECT_EQ(got[3]->AsInt(), 5);

    // Keys beyond the output are not looked up; nothing is written past it.
    std::optional<JsonView> shortOut[2];
    // The span covers only the first of two slots, so just keys[0], "b", is answered, with 5.
    v.FindEach(keys, std::span<std::optional<JsonView>>(shortOut, 1));
    EXPECT_EQ(shortOut[0]->AsInt(), 5);
    EXPECT_FALSE(shortOut[1].has_value());
}

TEST(JsonView, KeysDifferingInOneByteAreTold) {
    // Keys of every length up to well past a machine word, differing only in
    // the first, a middle or the last byte.
    for (size_t len = 1; len <= 24; ++len) {
        const std::string base(len, 'k');
        std::vector<std::string> keys = {base};
        for (size_t at : {size_t{0}, len / 2, len - 1}) {
            std::string k = base;
            k[at] = 'q';
            // Short lengths repeat a position: for length 2 the positions are 0, 1 and 1. They
            // never go down, so comparing with the last key is enough to keep the keys distinct.
            if (k != keys.back()) keys.push_back(k);
        }
        std::string text = "{";
        for (size_t i = 0; i < keys.size(); ++i)
            text += (i ? ", \"" : "\"") + keys[i] + "\": " + std::to_string(i);
        // One byte longer than `base` and otherwise equal, so a comparison that ignored length
        // could confuse the two.
        text += ", \"" + base + "x\": 99}";
        JsonDocument doc;
        std::string error;
        ASSERT_TRUE(doc.Parse(text, error)) << error;
        // Asked in reverse so no key is found by its place alone.
        std::vector<std::string_view> asked(keys.rbegin(), keys.rend());
        // One byte shorter than the other keys and never in the document; for length 1 it is the
        // empty key.
        asked.push_back(std::string_view(base).substr(0, len - 1));
        std::vector<std::optional<JsonView>> out(asked.size());
        doc.Root().FindEach(asked, out);
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i]);
            // Key i was asked at the mirrored place: with 4 keys, key 0 is in slot 3. Slot 4, the
            // last, belongs to the prefix.
            ASSERT_TRUE(out[keys.size() - 1 - i].has_value());
            EXPECT_EQ(out[keys.size() - 1 - i]->AsInt(), static_cast<int>(i));
            EXPECT_EQ(doc.Root()[keys[i]].AsInt(), static_cast<int>(i));
        }
        EXPECT_FALSE(out.back().has_value()) << "a prefix of a key is not the key";
    }
}

TEST(JsonView, KeysAndStringsAreUnescaped) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"({"a\u0062": "x\u0000y", "\u00e9": 1})", error)) << error;
    const JsonView v = doc.Root();
    // The length is given because the string holds a nul byte, at which a plain literal would be
    // cut to "x".
    EXPECT_EQ(v["ab"].AsString(), std::string_view("x\0y", 3));
    EXPECT_EQ(v["\xc3\xa9"].AsInt(), 1);
    // The escaped spelling is not a key itself; only the decoded "ab" is.
    EXPECT_FALSE(v.Has("a\\u0062"));
}

TEST(JsonDocument, ViewsSurviveAMoveAndReparsingReusesTheDocument) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"({"list": ["one", "two"], "n": 3})", error));
    const JsonView list = doc.Root()["list"];
    // Taken before the move and read after it, so the characters must stay where they are when the
    // document changes hands.
    const std::string_view two = list[1].AsString();

    JsonDocument moved = std::move(doc);
    // Reading a moved-from document is intended here: the move has to leave it empty, with a null
    // root.
    EXPECT_FALSE(doc.HasValue());
    EXPECT_TRUE(doc.Root().IsNull());
    EXPECT_EQ(list[size_t{0}].AsString(), "one");
    EXPECT_EQ(two, "two");
    EXPECT_EQ(moved.Root()["n"].AsInt(), 3);

    // A smaller then a larger text through the same document.
    ASSERT_TRUE(moved.Parse("[true]", error));
    EXPECT_TRUE(moved.Root()[size_t{0}].AsBool());
    std::string large = "[";
    for (int i = 0; i < 5000; ++i) large += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    large += "]";
    ASSERT_TRUE(moved.Parse(large, error)) << error;
    EXPECT_EQ(moved.Root().Size(), 5000u);
    int i = 0;
    for (const JsonView item : moved.Root().Items()) {
        // Compared by hand so that the first wrong item is reported once, instead of up to 5000
        // failures.
        if (item.AsString() != std::to_string(i)) {
            ADD_FAILURE() << "item " << i << " is " << item.AsString();
            break;
        }
        ++i;
    }
    EXPECT_EQ(i, 5000);

    // A document moved onto one that held a value replaces it.
    JsonDocument other;
    ASSERT_TRUE(other.Parse("{\"k\": \"v\"}", error));
    moved = std::move(other);
    EXPECT_EQ(moved.Root()["k"].AsString(), "v");
    EXPECT_FALSE(other.HasValue());
    // An emptied document parses again.
    ASSERT_TRUE(other.Parse("7", error));
    EXPECT_EQ(other.Root().AsInt(), 7);
}

}  // namespace
}  // namespace lp
