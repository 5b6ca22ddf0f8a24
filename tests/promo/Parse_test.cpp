// The four configuration documents: well-formed ones, each member missing
// or of the wrong form in turn, "ErrorCode" sub-objects, empty bodies and
// malformed lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "promo/Parse.h"

namespace {

// Feeds hand-written JSON texts through the four readers of Parse and checks three outlets: the
// returned optional, the structs and lists filled through references or pointers, and the error
// text. The main-document tests go through the Main wrapper, reading kMain either as it stands or
// parsed into a tree, changed in one member and serialized again. The free-coin tests treat
// kFreeCoin the same way. Expected values are tied to the wording, member names and order of these
// two texts, so a change to either text must be carried through the tests that use it.
const char* kMain = R"({
  "appUrl": "https://example.test/app",
  "thumbnailUrl": "https://example.test/full.png",
  "facebook_share": {"name": "N", "caption": "C", "description": "D", "link": "L", "picture": "P"},
  "twiter_share": {"message": "M", "picture": "a.png;b.png"},
  "facebook_invite": {"message": "I"},
  "number_level_passed_to_rate": {"rate_condition": "3"},
  "level_ad": {"url": "https://example.test/level", "image": "https://example.test/level.png"},
  "smart_more_app": {"big_ad": {"url": "u0", "image": "i0"}, "more_app": [{"url": "u1", "image": "i1"}, {"url": "u2"}]},
  "ad_show": {"banner": {"facebook": 2, "admob": 1}, "fullscreen": {"admob": 3}}
})";

// Owns the lists that the reader fills beside the record it returns. The lists outlive a single
// Read, so a second Read on the same object meets the entries of the first; a test that wants a
// clean start makes a new Main.
struct Main {
    std::vector<SmartMoreApp> smart;
    std::vector<AdShow> banner, full;
    std::string error;
    std::optional<DataInfo> Read(std::string_view text) {
        // The reader gets the addresses of the smart, banner and full lists in that order. Banner
        // and full have the same type, so swapping them would still compile and only show up in
        // the expected values.
        return Parse().GetFullScreen(text, {&smart, &banner, &full}, &error);
    }
};

// Turns each entry into "name=index", so one vector comparison covers count, order and content,
// and a failure prints readable text.
std::vector<std::string> Names(const std::vector<AdShow>& list) {
    std::vector<std::string> out;
    for (const AdShow& a : list) out.push_back(a.name + "=" + std::to_string(a.index));
    return out;
}

TEST(ParseMain, WellFormedDocumentFillsEveryField) {
    Main m;
    auto info = m.Read(kMain);
    // Stops the test here when there is no record, because the lines below dereference the
    // optional.
    ASSERT_TRUE(info);
    EXPECT_EQ(m.error, "");
    EXPECT_EQ(info->appUrl, "https://example.test/app");
    EXPECT_EQ(info->thumbnailUrl, "https://example.test/full.png");
    // Each text in kMain is a different letter, so joining the five fields catches a missing value
    // as well as two swapped ones: swapped caption and description would give "NDCLP".
    EXPECT_EQ(info->facebook_share.name + info->facebook_share.caption + info->facebook_share.description +
                  info->facebook_share.link + info->facebook_share.picture,
              "NCDLP");
    EXPECT_EQ(info->twiter_share.message, "M");
    EXPECT_EQ(info->twiter_share.picture, "a.png;b.png");
    EXPECT_EQ(info->facebook_invite.message, "I");
    EXPECT_EQ(info->number_level_passed_to_rate.rate_condition, "3");
    EXPECT_EQ(info->levelAds.url, "https://example.test/level");
    EXPECT_EQ(info->levelAds.image, "https://example.test/level.png");
    // One big_ad plus the two entries of more_app make three. The assertion also guards the
    // indexing below.
    ASSERT_EQ(m.smart.size(), 3u);
    EXPECT_EQ(m.smart[0].url, "u0") << "the big entry comes first";
    EXPECT_EQ(m.smart[2].url, "u2");
    // The last more_app entry has a url but no image, which is accepted and leaves the image
    // empty.
    EXPECT_EQ(m.smart[2].image, "");
    // kMain names facebook before admob, yet admob=1 must come out first: the list does not follow
    // the order of the text.
    EXPECT_EQ(Names(m.banner), (std::vector<std::string>{"admob=1", "facebook=2"}));
    EXPECT_EQ(Names(m.full), (std::vector<std::string>{"admob=3"}));
    EXPECT_EQ(info->daily_reward.time, "") << "the document does not fill the daily reward";
}

// Both reads share one Main, so the three entries of kMain are added twice, 3 + 3 = 6. A caller
// that wants only the latest answer has to clear the list itself.
TEST(ParseMain, SmartEntriesAppendOnEveryAnswer) {
    Main m;
    m.Read(kMain);
    m.Read(kMain);
    EXPECT_EQ(m.smart.size(), 6u);
}

// One member replaced (or removed, with an empty replacement) in turn: the
// others are still read and the broken one keeps what it had read before.
TEST(ParseMain, EachBrokenMemberIsSkippedAlone) {
    // One change to kMain: the member to touch, the JSON text to put in its place, and the check
    // on the result. An empty replacement means that the member is erased; anything else must
    // itself be valid JSON.
    struct Case {
        const char* member;
        const char* replacement;
        std::function<void(const DataInfo&, const Main&)> check;
    };
    // Lets a case compare with whatever an untouched record holds. A lambda in the table captures
    // it by reference, so it has to live as long as the table.
    const DataInfo defaults;
    // Several expectations rest on the order in which a member's fields are read. In the first
    // case caption is a number: name comes before it and stays "N", description comes after it and
    // is never reached.
    const std::vector<Case> cases = {
        {"facebook_share", R"({"name": "N", "caption": 7, "description": "D"})",
         [](const DataInfo& d, const Main&) {
             EXPECT_EQ(d.facebook_share.name, "N") << "read before the wrong form";
             EXPECT_EQ(d.facebook_share.description, "") << "skipped after it";
         }},
        {"facebook_share", R"({"ErrorCode": 1, "name": "N"})",
         [](const DataInfo& d, const Main&) { EXPECT_EQ(d.facebook_share.name, ""); }},
        {"twiter_share", R"("text")", [&](const DataInfo& d, const Main&) {
             // A text stands where an object belongs, so no field can be read and the message
             // stays at its default.
             EXPECT_EQ(d.twiter_share.message, defaults.twiter_share.message);
         }},
        {"number_level_passed_to_rate", R"({"rate_condition": 3})",
         [](const DataInfo& d, const Main&) { EXPECT_EQ(d.number_level_passed_to_rate.rate_condition, "5"); }},
        {"number_level_passed_to_rate", "",
         [](const DataInfo& d, const Main&) { EXPECT_EQ(d.number_level_passed_to_rate.rate_condition, "5"); }},
        {"level_ad", R"({"url": "x", "image": null})", [](const DataInfo& d, const Main&) {
             // The url is read before the null image, so it stays although its neighbour gives
             // nothing.
             EXPECT_EQ(d.levelAds.url, "x");
             EXPECT_EQ(d.levelAds.image, "");
         }},
        {"smart_more_app", R"({"big_ad": {"ErrorCode": 2}, "more_app": [{"url": "a"}, 5, {"ErrorCode": 1}]})",
         [](const DataInfo&, const Main& m) {
             // Four candidates leave one entry: the big entry and the last list item carry an
             // ErrorCode, and 5 is no object. Unlike a url of the wrong type, which ends the
             // section, these are passed over one by one.
             ASSERT_EQ(m.smart.size(), 1u);
             EXPECT_EQ(m.smart[0].url, "a");
         }},
        {"smart_more_app", R"({"big_ad": {"url": 5}, "more_app": [{"url": "a"}]})",
         [](const DataInfo&, const Main& m) { EXPECT_TRUE(m.smart.empty()) << "the section stops at the bad entry"; }},
        {"ad_show", R"({"banner": {"admob": 0, "facebook": 2}, "fullscreen": {"facebook": 1}})",
         [](const DataInfo&, const Main& m) {
             // The number 0 keeps admob out of the list altogether, while facebook keeps its 2 and
             // is not moved up to 1.
             EXPECT_EQ(Names(m.banner), (std::vector<std::string>{"facebook=2"}));
             EXPECT_EQ(Names(m.full), (std::vector<std::string>{"facebook=1"}));
         }},
        {"ad_show", R"({"fullscreen": {"admob": 1}})",
         [](const DataInfo&, const Main& m) { EXPECT_TRUE(m.full.empty()) << "no banner order, no full-screen order"; }},
        {"ad_show", R"({"banner": {"ErrorCode": 1, "admob": 1}, "fullscreen": {"admob": 4}})",
         [](const DataInfo&, const Main& m) {
             // An ErrorCode inside banner empties the banner list only; the full-screen order
             // after it is still read.
             EXPECT_TRUE(m.banner.empty());
             EXPECT_EQ(Names(m.full), (std::vector<std::string>{"admob=4"}));
         }},
        {"ad_show", R"({"banner": {"admob": "1"}, "fullscreen": {"admob": 4}})",
         [](const DataInfo&, const Main& m) {
             // The text "1" is a wrong type, not an ErrorCode, and that ends the whole section:
             // the valid admob=4 for full screen is lost as well.
             EXPECT_TRUE(m.banner.empty());
             EXPECT_TRUE(m.full.empty());
         }},
        {"ad_show", R"({"banner": {"admob": 1.5}})",
         [](const DataInfo&, const Main& m) { EXPECT_TRUE(m.banner.empty()); }},
    };
    for (const Case& c : cases) {
        // Names the member and its replacement in any failure below, since all cases run through
        // the same lines.
        SCOPED_TRACE(std::string(c.member) + " := " + c.replacement);
        lp::JsonValue doc;
        std::string error;
        // Parses kMain anew for every case, because the tree is edited below and one case must not
        // see the change of another.
        ASSERT_TRUE(lp::Json::Parse(kMain, doc, error));
        // A reference into the tree, not a copy: edits made through it are what Serialize writes
        // out later.
        auto& members = doc.MutableMembers();
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it->first == c.member) {
                // The replacement is parsed straight into the member's value, so the member keeps
                // its name and its place among the others.
                if (*c.replacement) ASSERT_TRUE(lp::Json::Parse(c.replacement, it->second, error)) << error;
                else members.erase(it);
                // Leaving the loop is required, not just quicker: after erase the iterator may not
                // be advanced any more.
                break;
            }
        Main m;
        // Goes back to text, so the reader takes the same path as for a body that came from a
        // server.
        auto info = m.Read(lp::Json::Serialize(doc));
        ASSERT_TRUE(info);
        c.check(*info, m);
        // Everything else was still read.
        EXPECT_EQ(info->appUrl, "https://example.test/app");
        const std::string member = c.member;
        // This check and the two after it are skipped when the case changed that very member, as
        // its kMain values can't be expected then.
        if (member != "level_ad") {
            EXPECT_EQ(info->levelAds.url, "https://example.test/level");
        }
        if (member != "facebook_share") {
            EXPECT_EQ(info->facebook_share.picture, "P");
        }
        if (member != "ad_show") {
            EXPECT_EQ(m.banner.size(), 2u);
        }
    }
}

// Each top-level member removed in turn: every other member is still read.
TEST(ParseMain, EveryMemberMissingInTurnLeavesTheOthersRead) {
    // What each member puts into the record or the lists when it is there.
    const std::vector<std::pair<std::string, std::function<bool(const DataInfo&, const Main&)>>> marks = {
        {"appUrl", [](const DataInfo& d, const Main&) { return d.appUrl == "https://example.test/app"; }},
        {"thumbnailUrl", [](const DataInfo& d, const Main&) { return d.thumbnailUrl == "https://example.test/full.png"; }},
        {"facebook_share", [](const DataInfo& d, const Main&) { return d.facebook_share.name == "N"; }},
        {"twiter_share", [](const DataInfo& d, const Main&) { return d.twiter_share.message == "M"; }},
        {"facebook_invite", [](const DataInfo& d, const Main&) { return d.facebook_invite.message == "I"; }},
        {"number_level_passed_to_rate",
         [](const DataInfo& d, const Main&) { return d.number_level_passed_to_rate.rate_condition == "3"; }},
        {"level_ad", [](const DataInfo& d, const Main&) { return d.levelAds.url == "https://example.test/level"; }},
        {"smart_more_app", [](const DataInfo&, const Main& m) { return m.smart.size() == 3; }},
        {"ad_show", [](const DataInfo&, const Main& m) { return m.banner.size() == 2 && m.full.size() == 1; }},
    };
    // Only the name matters in the outer loop; the predicates are used in the inner one, where the
    // whole table is applied to each shortened document.
    for (const auto& [missing, unused] : marks) {
        SCOPED_TRACE("without " + missing);
        lp::JsonValue doc;
        std::string error;
        ASSERT_TRUE(lp::Json::Parse(kMain, doc, error));
        auto& members = doc.MutableMembers();
        // Every name in the table must occur in kMain. Otherwise find_if returns end(), which may
        // not be passed to erase.
        members.erase(std::find_if(members.begin(), members.end(), [&](const auto& kv) { return kv.first == missing; }));
        Main m;
        auto info = m.Read(lp::Json::Serialize(doc));
        ASSERT_TRUE(info);
        EXPECT_EQ(m.error, "") << "a missing member is no failure";
        // One line tests both directions: the predicate must be false for the removed member and
        // true for the others. This works only while the kMain values differ from the defaults, as
        // with rate_condition, "3" in the text and "5" by default.
        for (const auto& [member, present] : marks) EXPECT_EQ(present(*info, m), member != missing) << member;
    }
}

// A wrong type in a top-level address ends the reading of the document, unlike a fault inside a
// nested member, which stays local. A record is still returned, holding what was read up to then.
TEST(ParseMain, BrokenAddressEndsReadingWithTheDefaults) {
    Main m;
    auto info = m.Read(R"({"appUrl": "a", "thumbnailUrl": 3, "level_ad": {"url": "x", "image": "y"}})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->appUrl, "a");
    EXPECT_EQ(info->levelAds.url, "") << "nothing after the failure is read";
    EXPECT_NE(m.error.find("thumbnailUrl"), std::string::npos) << m.error;
}

// Three kinds of body are covered: nothing but blanks, valid JSON whose root is no object (array,
// text, null), and text that is no JSON. For these the optional is empty, not a record of
// defaults.
TEST(ParseMain, EmptyOrNonObjectBodiesYieldNoRecord) {
    for (const char* body : {"", "  \n", "[1,2]", "\"text\"", "{not json", "<html>oops</html>", "null"}) {
        SCOPED_TRACE(body);
        Main m;
        EXPECT_FALSE(m.Read(body));
        EXPECT_TRUE(m.smart.empty());
    }
}

TEST(ParseMoreApp, ReadsEntriesInOrderAndAbandonsMalformedLists) {
    auto list = Parse().GetMoreApp(
        R"([{"appUrl": "a", "title": "T", "description": "D", "thumbnailUrl": "t.png", "star": "3"}, {"title": "only"}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // Joins all five fields of the first entry: "a" + "T" + "D" + "t.png" + "3".
    EXPECT_EQ((*list)[0].appUrl + (*list)[0].title + (*list)[0].description + (*list)[0].thumbnailUrl + (*list)[0].star,
              "aTDt.png3");
    EXPECT_EQ((*list)[1].title, "only");
    EXPECT_EQ((*list)[1].appUrl, "") << "a missing member stays absent";

    // One bad entry drops the whole list: in the fourth body the sound first entry is not handed
    // out either. "{}" is valid JSON but no array, so it counts as a failure and not as an empty
    // list.
    for (const char* body : {"", "{}", "[1]", R"([{"title": "a"}, "b"])", R"([{"title": 5}])", "[{"}) {
        SCOPED_TRACE(body);
        std::string error;
        EXPECT_FALSE(Parse().GetMoreApp(body, &error));
    }
}

// Keeps two outcomes apart that look alike: an object without a usable url gives an empty text,
// whereas a body that is no object gives no value. The comparison of optionals treats "" and
// nullopt as different.
TEST(ParseRateUrl, ObjectsGiveTheirUrlOrEmptyAndOtherBodiesNothing) {
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {R"({"url": "https://r"})", "https://r"},
        {R"({"url": 4})", ""},
        {R"({})", ""},
        {"", std::nullopt},
        {"[]", std::nullopt},
        {"garbage", std::nullopt},
    };
    for (const auto& [body, want] : cases) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Parse().GetRateUrl(body), want);
    }
}

// The mix of forms is deliberate input for the tests: coins are texts except in fb_share_coins,
// and the second app's coin "x" is no number. install_apps has to stay the last member, because a
// test below reaches it with back().
const char* kFreeCoin = R"({
  "rating": {"coin": "40", "url": "https://rate"},
  "watch_video": {"coin": "15"},
  "fb_login_coins": {"coins": "7", "name": "fb"},
  "fb_share_coins": {"coins": 3, "times": "2"},
  "install_apps": [
    {"name": "A", "icon": "https://i/a.png", "url": "https://s/a", "coin": "10", "description": "first"},
    {"name": "B", "icon": "https://i/b.png", "url": "https://s/b", "coin": "x", "description": "second"}
  ]
})";

TEST(ParseFreeCoin, WellFormedDocument) {
    RewardInfo r;
    std::string debug;
    auto list = Parse().GetInstallApp(kFreeCoin, r, debug);
    ASSERT_TRUE(list);
    EXPECT_EQ(debug, "");
    EXPECT_EQ(r.rate_reward.coin, 40);
    EXPECT_EQ(r.rate_reward.url, "https://rate");
    EXPECT_EQ(r.video_reward.coin, 15);
    EXPECT_EQ(r.fb_reward.coin, 7);
    EXPECT_EQ(r.fb_reward.name, "fb");
    // This amount is written as the number 3 and the times below as the text "2"; this member
    // accepts both forms.
    EXPECT_EQ(r.fb_Share_reward.coin, 3);
    EXPECT_EQ(r.fb_Share_reward.time, 2);
    ASSERT_EQ(list->size(), 2u);
    // The ids are not in the document; they are the positions in the list, counted from 0.
    EXPECT_EQ((*list)[0].id, 0);
    EXPECT_EQ((*list)[1].id, 1);
    EXPECT_EQ((*list)[0].iconUrl, "https://i/a.png");
    EXPECT_EQ((*list)[0].installUrl, "https://s/a");
    EXPECT_EQ((*list)[0].coin, 10);
    EXPECT_EQ((*list)[1].coin, 0) << "a coin text that is no number pays 0";
    EXPECT_EQ((*list)[1].description, "second");
}

TEST(ParseFreeCoin, RewardMembersAreReadOnTheirOwn) {
    struct Case {
        // The body is a whole free-coin document without an install list; the check sees the
        // rewards and the debug text it produced.
        const char* body;
        std::function<void(const RewardInfo&, const std::string& debug)> check;
    };
    // A wrong JSON type and an unreadable text end differently. The number 5 as a rating coin
    // leaves the preset 1, while the texts "abc" and "99999999999", too large for 32 bits, store
    // 0. Blanks around a number are accepted, so " -4 " gives -4.
    const std::vector<Case> cases = {
        {R"({"rating": {"coin": 5, "url": "u"}, "watch_video": {"coin": "9"}})",
         [](const RewardInfo& r, const std::string& d) {
             EXPECT_EQ(r.rate_reward.coin, 1) << "a number where text belongs leaves the field";
             EXPECT_EQ(r.rate_reward.url, "") << "and skips the rest of the member";
             EXPECT_EQ(r.video_reward.coin, 9);
             EXPECT_EQ(d, "") << "rating failures are silent";
         }},
        {R"({"rating": {"coin": "abc"}})", [](const RewardInfo& r, const std::string&) { EXPECT_EQ(r.rate_reward.coin, 0); }},
        {R"({"rating": {"coin": "99999999999"}})", [](const RewardInfo& r, const std::string&) { EXPECT_EQ(r.rate_reward.coin, 0); }},
        {R"({"rating": {"coin": " -4 "}})", [](const RewardInfo& r, const std::string&) { EXPECT_EQ(r.rate_reward.coin, -4); }},
        {R"({"rating": {"ErrorCode": "x", "coin": "8"}})", [](const RewardInfo& r, const std::string&) { EXPECT_EQ(r.rate_reward.coin, 1); }},
        {R"({"fb_login_coins": {"coins": true, "name": "n"}, "fb_share_coins": {"coins": "4"}})",
         [](const RewardInfo& r, const std::string& d) {
             EXPECT_EQ(r.fb_reward.name, "");
             // The failed login member does not stop the share member after it.
             EXPECT_EQ(r.fb_Share_reward.coin, 4);
             // Searching backwards from position 0 can match only at the very start, so this is a
             // prefix test.
             EXPECT_EQ(d.rfind("Free coin FB Login: ", 0), 0u) << d;
         }},
        {R"({"fb_share_coins": {"coins": 2.5, "times": []}})", [](const RewardInfo& r, const std::string& d) {
             EXPECT_EQ(r.fb_Share_reward.coin, 0) << "2.5 is not a whole number";
             // An array is no number in either form, so the preset 1 survives.
             EXPECT_EQ(r.fb_Share_reward.time, 1);
             EXPECT_NE(d.find("Free coin FB Share: "), std::string::npos) << d;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        RewardInfo r;
        // The defaults are replaced by 1 in these three fields, so that "left alone" (1) can be
        // told from "read as 0".
        r.rate_reward.coin = r.video_reward.coin = r.fb_Share_reward.time = 1;
        std::string debug;
        // The missing return value concerns the install list alone; the rewards are filled through
        // r all the same, which the check then looks at.
        EXPECT_FALSE(Parse().GetInstallApp(c.body, r, debug)) << "no install list in these documents";
        c.check(r, debug);
    }
}

TEST(ParseFreeCoin, MalformedInstallListIsAbandonedWhole) {
    // The five members an install entry must have. Each is removed from the second entry in turn,
    // while the first entry stays complete and is still not returned.
    const char* items[] = {"name", "icon", "url", "coin", "description"};
    for (const char* missing : items) {
        SCOPED_TRACE(missing);
        lp::JsonValue doc;
        std::string error;
        ASSERT_TRUE(lp::Json::Parse(kFreeCoin, doc, error));
        // Reaches entry "B": the last member of the document is install_apps, and its item 1 is
        // the second app. This relies on the tree keeping the order of the text.
        lp::JsonValue& second = doc.MutableMembers().back().second.MutableItems()[1];
        auto& m = second.MutableMembers();
        m.erase(std::find_if(m.begin(), m.end(), [&](const auto& kv) { return kv.first == missing; }));
        RewardInfo r;
        std::string debug;
        EXPECT_FALSE(Parse().GetInstallApp(lp::Json::Serialize(doc), r, debug));
        EXPECT_EQ(r.video_reward.coin, 15) << "rewards read before the list stay";
        EXPECT_NE(debug.find(missing), std::string::npos) << debug;
    }
    // Here the shape is wrong instead of incomplete: an object for the list, a number for an
    // entry, a number for the name, and a number for the coin. An install coin must be text,
    // whereas fb_share_coins takes a number too.
    for (const char* body : {R"({"install_apps": {}})", R"({"install_apps": [3]})",
                             R"({"install_apps": [{"name": 1, "icon": "i", "url": "u", "coin": "1", "description": "d"}]})",
                             R"({"install_apps": [{"name": "n", "icon": "i", "url": "u", "coin": 1, "description": "d"}]})"}) {
        SCOPED_TRACE(body);
        RewardInfo r;
        std::string debug;
        EXPECT_FALSE(Parse().GetInstallApp(body, r, debug));
    }
}

// An ErrorCode at the root blocks only the install list, although that list is well formed; the
// video reward beside it is still read as 6.
TEST(ParseFreeCoin, RootErrorCodeSkipsTheListAndEmptyBodiesChangeNothing) {
    RewardInfo r;
    std::string debug;
    EXPECT_FALSE(Parse().GetInstallApp(
        R"({"ErrorCode": 3, "watch_video": {"coin": "6"}, "install_apps": [{"name": "n", "icon": "i", "url": "u", "coin": "1", "description": "d"}]})",
        r, debug));
    EXPECT_EQ(r.video_reward.coin, 6);
    for (const char* body : {"", "[]", "nope"}) {
        RewardInfo same;
        // A value found in none of the bodies, so any write to the field would show.
        same.video_reward.coin = 11;
        EXPECT_FALSE(Parse().GetInstallApp(body, same, debug));
        EXPECT_EQ(same.video_reward.coin, 11);
    }
    // An empty array gives an optional that holds an empty list, which callers can tell from the
    // missing value of a failed read.
    auto empty = Parse().GetInstallApp(R"({"install_apps": []})", r, debug);
    ASSERT_TRUE(empty) << "an empty list is a list";
    EXPECT_TRUE(empty->empty());
}

// The table goes right up to both ends of the range: 2147483647 passes and 2147483648, one more,
// does not. Outer blanks and a leading plus are allowed; fractions, hex, trailing words and a lone
// sign are not.
TEST(ParseDecimal, ThirtyTwoBitIntegersOnly) {
    const std::vector<std::pair<const char*, std::optional<int32_t>>> cases = {
        {"5", 5}, {" 12 ", 12}, {"+3", 3}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
        {"5 coins", std::nullopt}, {"+", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        int32_t v = -7;
        const bool ok = Parse::DecimalInt32(text, v);
        // The output is looked at only when the call reports success; what a failed call leaves in
        // v is not part of the check.
        EXPECT_EQ(ok ? std::optional<int32_t>(v) : std::nullopt, want) << '"' << text << '"';
    }
}

}  // namespace
