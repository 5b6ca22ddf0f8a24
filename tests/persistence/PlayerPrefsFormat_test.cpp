// The file text: what goes in comes back out, byte for byte.

#include <cmath>
#include <limits>
#include <locale>
#include <random>

#include "PrefsFixture.h"
#include "platform/Log.h"

namespace lp::test {
namespace {

using Value = PlayerPrefs::Value;

// One entry to store and read back. The type held in value decides which setter and getter the
// test calls.
struct RoundTrip {
    const char* name;
    std::string key;
    Value value;
};

// Keys must differ from one another, since a repeated one would overwrite its entry and upset the
// record count. Finite floats must need no more than seven significant digits, like 1234567,
// because the file keeps no more. Strings are wrapped in std::string because a bare literal may
// convert to the bool alternative under older variant rules.
const std::vector<RoundTrip>& RoundTrips() {
    static const std::vector<RoundTrip> cases = {
        {"colon", "a:b", Value(std::string("x:y"))},
        {"semicolon", "a;b", Value(std::string("x;y"))},
        {"backslash", "a\\b", Value(std::string("x\\y"))},
        {"record separator", "k ; k", Value(std::string("v ; v"))},
        {"field separator", "k : k", Value(std::string("v : v"))},
        {"escaped-looking", "\\;\\:", Value(std::string("\\\\;;\\\\::"))},
        {"trailing backslash", "end\\", Value(std::string("value\\"))},
        {"separators at the edges", " : edge ; ", Value(std::string(" ; edge : "))},
        {"only spaces", " ", Value(std::string("  "))},
        {"empty value", "emptyValue", Value(std::string())},
        {"empty key", "", Value(std::string("the empty key"))},
        {"line breaks inside", "two\nlines", Value(std::string("cr\r\nlf\n"))},
        {"utf-8", "clé ✓", Value(std::string("ünïcödé 🎈"))},
        {"type names in a value", "System.Int32", Value(std::string("1 : System.Int32"))},
        {"int32 min", "i32min", Value(std::numeric_limits<std::int32_t>::min())},
        {"int32 max", "i32max", Value(std::numeric_limits<std::int32_t>::max())},
        {"int32 zero", "i32zero", Value(std::int32_t{0})},
        {"int64 min", "i64min", Value(std::numeric_limits<std::int64_t>::min())},
        {"int64 max", "i64max", Value(std::numeric_limits<std::int64_t>::max())},
        {"float fraction", "f1", Value(0.1f)},
        {"float negative tiny", "f2", Value(-2.5e-8f)},
        {"float large", "f3", Value(3.0e38f)},
        {"float whole", "f4", Value(1234567.0f)},
        {"float infinity", "f5", Value(std::numeric_limits<float>::infinity())},
        {"float minus infinity", "f6", Value(-std::numeric_limits<float>::infinity())},
        {"bool true", "yes", Value(true)},
        {"bool false", "no", Value(false)},
    };
    return cases;
}

class FormatTest : public PrefsTest {};

TEST_F(FormatTest, EveryCaseSurvivesAFlushAndANewRun) {
    for (const RoundTrip& c : RoundTrips()) {
        // T is the type held in the variant. The if constexpr tests discard the calls for the
        // other types, which would otherwise have to compile too, such as SetString with an int.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) PlayerPrefs::SetString(c.key, v);
                if constexpr (std::is_same_v<T, std::int32_t>) PlayerPrefs::SetInt(c.key, v);
                if constexpr (std::is_same_v<T, std::int64_t>) PlayerPrefs::SetLong(c.key, v);
                if constexpr (std::is_same_v<T, float>) PlayerPrefs::SetFloat(c.key, v);
                if constexpr (std::is_same_v<T, bool>) PlayerPrefs::SetBool(c.key, v);
            },
            c.value);
    }
    ASSERT_TRUE(PlayerPrefs::Flush());
    const std::string text = ReadText(Plain());
    // One record per case shows that separators inside keys and values were escaped: an unescaped
    // "k ; k" would split its record in two.
    EXPECT_EQ(Records(text).size(), RoundTrips().size());
    // Must stop the test on an empty text, because back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');

    // Starts a new run, so that the values below come from the file and not from the table still
    // in memory.
    Restart();
    LogCapture log;
    for (const RoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.name);
        // A Get on a missing key returns a default, which could equal an expected value such as
        // zero or false. Checking the key first rules that out.
        ASSERT_TRUE(PlayerPrefs::HasKey(c.key));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    EXPECT_EQ(PlayerPrefs::GetString(c.key), v);
                }
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    EXPECT_EQ(PlayerPrefs::GetInt(c.key), v);
                }
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    EXPECT_EQ(PlayerPrefs::GetLong(c.key), v);
                }
                if constexpr (std::is_same_v<T, float>) {
                    EXPECT_EQ(PlayerPrefs::GetFloat(c.key), v);
                }
                if constexpr (std::is_same_v<T, bool>) {
                    EXPECT_EQ(PlayerPrefs::GetBool(c.key), v);
                }
            },
            c.value);
    }
    // A file written by Flush must load without a single report.
    EXPECT_EQ(log.Text(), "");
}

// These two stand apart from the list because equality cannot check them: NaN differs from itself,
// and -0.0 equals 0.0, so only signbit tells the sign. The default of 1 makes a missing key fail
// every check.
TEST_F(FormatTest, NanAndNegativeZeroKeepWhatTheyAre) {
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("negzero", -0.0f);
    ASSERT_TRUE(PlayerPrefs::Flush());
    Restart();
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1)));
    EXPECT_EQ(PlayerPrefs::GetFloat("negzero", 1), 0.0f);
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1)));
}

TEST_F(FormatTest, RecordsAreWrittenAsDocumented) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*set)();
        const char* record;
    };
    const Case cases[] = {
        {"bool", [] { PlayerPrefs::SetBool("LevelUnlocked-2", true); }, "LevelUnlocked-2 : True : System.Boolean"},
        {"int32", [] { PlayerPrefs::SetInt("LevelStar-1", 3); }, "LevelStar-1 : 3 : System.Int32"},
        {"negative int64", [] { PlayerPrefs::SetLong("l", -5); }, "l : -5 : System.Int64"},
        {"escaped text", [] { PlayerPrefs::SetString("a:b", "c;d\\"); }, "a\\:b : c\\;d\\\\ : System.String"},
        {"seven digits", [] { PlayerPrefs::SetFloat("pi", 3.14159265f); }, "pi : 3.141593 : System.Single"},
        {"short float", [] { PlayerPrefs::SetFloat("f", 0.1f); }, "f : 0.1 : System.Single"},
        {"exponent", [] { PlayerPrefs::SetFloat("big", 1e10f); }, "big : 1e+10 : System.Single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table, so that the file holds this case's record alone and can be compared
        // as a whole.
        PlayerPrefs::DeleteAll();
        c.set();
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_EQ(ReadText(Plain()), c.record);
    }
}

TEST_F(FormatTest, FloatsKeepSevenDigitsAndAPointEvenUnderACommaLocale) {
    // Under this locale a stream would write 1234.5 as "1.234,5": a comma for the point and a dot
    // between groups of three digits.
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the previous global locale, which is needed to restore it.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    PlayerPrefs::SetFloat("f", 1234.5f);
    PlayerPrefs::SetFloat("pi", 3.14159265f);
    // The result is kept and asserted only after the old locale is back. A failing ASSERT returns
    // from the test at once and would leave the comma locale in force for the tests that follow.
    const bool flushed = PlayerPrefs::Flush();
    // The restart comes while the comma locale is still set, so reading the numbers back is tested
    // under it as well as writing them.
    Restart();
    const float f = PlayerPrefs::GetFloat("f");
    const float pi = PlayerPrefs::GetFloat("pi");
    std::locale::global(old);

    ASSERT_TRUE(flushed);
    EXPECT_EQ(Records(ReadText(Plain())),
              (std::multiset<std::string>{"f : 1234.5 : System.Single", "pi : 3.141593 : System.Single"}));
    EXPECT_EQ(f, 1234.5f);
    // Seven significant digits: the eighth is gone after a round trip.
    EXPECT_EQ(pi, 3.141593f);
    EXPECT_NE(pi, 3.14159265f);
}

TEST_F(FormatTest, ValueTextsParseByTheirTypeOnly) {
    struct Case {
        const char* type;
        const char* text;
        bool ok;
    };
    // The whole text must fit the named type. 2147483648 is one above the int32 maximum, "12abc"
    // has characters left over, and 1e39 is beyond the largest float, about 3.4e38. Case is
    // ignored in a boolean's text but not in a type name: "TRUE" passes, "system.int32" does not.
    const Case cases[] = {
        {"System.Int32", "-2147483648", true}, {"System.Int32", "2147483648", false},
        {"System.Int32", "12abc", false},      {"System.Int32", "", false},
        {"System.Int32", "1.0", false},        {"System.Int64", "-9223372036854775808", true},
        {"System.Int64", "9223372036854775808", false}, {"System.Single", "1.5E+03", true},
        {"System.Single", "1,5", false},       {"System.Single", "", false},
        {"System.Single", "1e39", false},      {"System.Boolean", "TRUE", true},
        {"System.Boolean", "false", true},     {"System.Boolean", "1", false},
        {"System.Boolean", "yes", false},      {"System.String", "", true},
        {"System.Double", "1", false},         {"system.int32", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.text + "'");
        std::string error;
        auto value = PlayerPrefs::GetTypeValue(c.type, c.text, &error);
        EXPECT_EQ(value.has_value(), c.ok) << error;
        // Each refusal must come with a reason in error.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    // std::get throws if the variant holds another type, so these lines check the type as well as
    // the value.
    EXPECT_EQ(std::get<float>(*PlayerPrefs::GetTypeValue("System.Single", "1.5E+03")), 1500.0f);
    EXPECT_EQ(std::get<bool>(*PlayerPrefs::GetTypeValue("System.Boolean", "TRUE")), true);
}

TEST(EscapingTest, AnyTextOfSeparatorsAndBackslashesComesBack) {
    // The fixed seed repeats the same texts on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    // With so few characters, hard combinations come up often: whole separators, runs of
    // backslashes, a backslash just before a semicolon or at the end.
    const char alphabet[] = {'\\', ';', ':', ' ', 'a'};
    std::uniform_int_distribution<int> pick(0, 4), length(0, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
        const std::string escaped = PlayerPrefs::EscapeNonSeperators(text);
        ASSERT_EQ(PlayerPrefs::DeEscapeNonSeperators(escaped), text) << "'" << text << "'";
        // Neither separator may survive escaping, since a loader that splits on them would cut the
        // text there. For example "a ; a" becomes "a \; a".
        ASSERT_EQ(escaped.find(" ; "), std::string::npos) << "'" << text << "'";
        ASSERT_EQ(escaped.find(" : "), std::string::npos) << "'" << text << "'";
    }
}

TEST_F(FormatTest, FileEndingsLoadTheSame) {
    const std::string body = "a : 1 : System.Int32 ; b : x : System.String";
    // Flush ends the file without a line break, but one LF or CR LF must be tolerated. If it were
    // kept, it would become part of the last type name and b would be lost.
    for (const char* ending : {"", "\n", "\r\n"}) {
        // PrintToString shows line breaks as escapes, so the trace of a failure stays readable.
        SCOPED_TRACE(testing::PrintToString(std::string(ending)));
        // Forgets the table loaded in the round before; otherwise the Gets would not read the new
        // file.
        Restart();
        WriteText(Plain(), body + ending);
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
        EXPECT_EQ(log.Text(), "");
    }
}

TEST_F(FormatTest, OnlyACarriageReturnBeforeTheLineFeedIsDropped) {
    // A lone CR is not a line ending: it stays on the last type name, which
    // then names no type.
    WriteText(Plain(), "a : 1 : System.Int32 ; b : x : System.String\r");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // The carriage return in the message shows that it reached the type name. Only b is lost, and
    // a loads as usual.
    EXPECT_EQ(log.Count("Unsupported type: System.String\r"), 1) << log.Text();
}

TEST_F(FormatTest, AByteOrderMarkIsNotPartOfTheFirstKey) {
    // The literal is split because a hex escape takes in every hex digit that follows: the f of
    // "first" would otherwise be read as part of \xBF.
    WriteText(Plain(), "\xEF\xBB\xBF" "first : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
}

}  // namespace
}  // namespace lp::test
