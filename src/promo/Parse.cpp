/*
 * Turns the four configuration documents from JSON text into the records NuvoLib keeps. The
 * helpers throw Bad on a member of the wrong form; Section catches it for one sub-object, and
 * readers working outside a section catch it themselves, so Bad never leaves a public method.
 * Results travel two ways: as the return value, and as direct writes into the lists or RewardInfo
 * the caller passed in. Those direct writes are not undone when something later in the document
 * turns out to be malformed.
 */
#include "promo/Parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Json.h"

using lp::JsonValue;

namespace {

// A member of the wrong form: stops reading the section it is in.
struct Bad {
    // Text for the log, naming the member; the catching code puts the section or entry in front of
    // it.
    std::string what;
};

// An empty text counts as blank too. The readers test this before parsing, so an empty answer
// means "nothing new" and not a JSON error.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Optional text member: absent leaves out alone; present must be a string.
void Text(const JsonValue& obj, std::string_view key, std::string& out) {
    const JsonValue* v = obj.Find(key);
    if (!v) return;
    if (!v->IsString()) throw Bad{Quoted(key) + " must be a string"};
    out = v->AsString();
}

// The reference points into obj, so it must not outlive the parsed document.
const JsonValue& Required(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = obj.Find(key);
    if (!v) throw Bad{Quoted(key) + " is missing"};
    return *v;
}

std::string RequiredText(const JsonValue& obj, std::string_view key) {
    const JsonValue& v = Required(obj, key);
    if (!v.IsString()) throw Bad{Quoted(key) + " must be a string"};
    return v.AsString();
}

int64_t Integer(const JsonValue& v, std::string_view key) {
    const double d = v.AsNumber();
    // NaN fails the floor comparison and infinity the size check. The limit of 9.0e18 lies below
    // the 64-bit maximum of about 9.22e18, which keeps the cast below defined.
    if (!v.IsNumber() || std::floor(d) != d || std::fabs(d) > 9.0e18) throw Bad{Quoted(key) + " must be an integer"};
    return static_cast<int64_t>(d);
}

int32_t FromDecimal(std::string_view text) {
    int32_t value = 0;
    return Parse::DecimalInt32(text, value) ? value : 0;
}

// A JSON string holding a decimal integer; not a valid 32-bit one reads as 0.
int32_t DecimalText(const JsonValue& v, std::string_view key) {
    // The form is strict but the content is not: "12" gives 12 and "abc" gives 0, while the bare
    // number 12 throws.
    if (!v.IsString()) throw Bad{Quoted(key) + " must be a string holding a number"};
    return FromDecimal(v.AsString());
}

// A string or a number, read through its text.
int32_t AnyNumber(const JsonValue& v, std::string_view key) {
    if (v.IsString()) return FromDecimal(v.AsString());
    if (!v.IsNumber()) throw Bad{Quoted(key) + " must be a string or a number"};
    const double d = v.AsNumber();
    char buf[40];
    // Whole numbers are printed without an exponent so that FromDecimal can read them: 25 becomes
    // "25" and then 25. A fraction such as 2.5 becomes "2.5", which is no integer and gives 0;
    // 3000000000 prints fully but exceeds 32 bits and also gives 0. The 1e18 bound keeps the cast
    // to long long in range.
    if (std::floor(d) == d && std::fabs(d) < 1e18)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
    else
        std::snprintf(buf, sizeof buf, "%.17g", d);
    return FromDecimal(buf);
}

// Reads one sub-object of root with read(); a wrong form inside stops it
// there and is reported through fail (what was set before stays set).
template <class Read, class Fail>
void Section(const JsonValue& root, std::string_view key, Read read, Fail fail) {
    // Absence is not a failure: the target keeps its value and nothing is reported.
    const JsonValue* v = root.Find(key);
    if (!v) return;
    try {
        if (!v->IsObject()) throw Bad{"must be an object"};
        // Checked before read runs, so a section carrying this member changes nothing and is not
        // reported either.
        if (v->Has("ErrorCode")) return;
        // Members are written one by one, so their order inside read matters. With a good "name",
        // a numeric "caption" and a good "link", the name is kept, the caption is reported and the
        // link is never reached.
        read(*v);
    } catch (const Bad& b) {
        fail(Quoted(key) + ": " + b.what);
    }
}

// Parses a body that must be a JSON object or array; false (with error) otherwise.
bool ParseDocument(std::string_view text, JsonValue& doc, JsonValue::Type want, std::string* error) {
    std::string why;
    if (!lp::Json::Parse(text, doc, why)) {
        if (error) *error = "not JSON: " + why;
        return false;
    }
    // The expected type is checked here so that the readers can use Find or Items on doc without
    // testing it again.
    if (doc.type() != want) {
        if (error) *error = want == JsonValue::Type::Object ? "not a JSON object" : "not a JSON array";
        return false;
    }
    return true;
}

// Joins several failures into one line, as in "a; b". A null target means the caller didn't ask
// for the text.
void Append(std::string* to, const std::string& what) {
    if (!to) return;
    if (!to->empty()) *to += "; ";
    *to += what;
}

void ReadAdOrder(const JsonValue& obj, std::vector<AdShow>& list) {
    for (const char* network : {"admob", "facebook"})
        if (const JsonValue* v = obj.Find(network)) {
            const int64_t index = Integer(*v, network);
            // An index below 1 leaves the network out. {"admob": 2, "facebook": 1} ends up as
            // facebook, admob after the sort, while {"admob": 0, "facebook": 1} adds facebook
            // alone.
            if (index >= 1) list.push_back({network, index});
        }
    if (list.size() >= 2)
        std::stable_sort(list.begin(), list.end(), [](const AdShow& a, const AdShow& b) { return a.index < b.index; });
}

// Both texts are optional, so an empty object gives an entry with default values. A wrong form
// throws before the caller can append anything.
SmartMoreApp ReadSmart(const JsonValue& obj) {
    SmartMoreApp s;
    Text(obj, "url", s.url);
    Text(obj, "image", s.image);
    return s;
}

}  // namespace

bool Parse::DecimalInt32(std::string_view text, int32_t& out) {
    size_t begin = 0, end = text.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // std::from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The conversion stops at the first character that isn't a digit, so the end must be compared
    // as well: " +15 " gives 15, but "12a" is refused. "3000000000" is refused as out of range. On
    // failure out is left untouched, which callers with a preset value may rely on.
    if (first == last || ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

std::optional<DataInfo> Parse::GetFullScreen(std::string_view text, const FullScreenLists& lists,
                                             std::string* error) const {
    if (Blank(text)) return std::nullopt;
    JsonValue doc;
    if (!ParseDocument(text, doc, JsonValue::Type::Object, error)) return std::nullopt;
    DataInfo info;
    auto fail = [error](const std::string& what) { Append(error, what); };
    // These two members belong to no section, so a wrong form here ends the reading: the caller
    // still gets a record, but none of the sections below has been applied.
    try {
        Text(doc, "appUrl", info.appUrl);
        Text(doc, "thumbnailUrl", info.thumbnailUrl);
    } catch (const Bad& b) {
        fail(b.what);
        return info;
    }
    Section(doc, "facebook_share", [&](const JsonValue& o) {
        FacebookShare& s = info.facebook_share;
        Text(o, "name", s.name);
        Text(o, "caption", s.caption);
        Text(o, "description", s.description);
        Text(o, "link", s.link);
        Text(o, "picture", s.picture);
    }, fail);
    Section(doc, "twiter_share", [&](const JsonValue& o) {
        Text(o, "message", info.twiter_share.message);
        Text(o, "picture", info.twiter_share.picture);
    }, fail);
    Section(doc, "facebook_invite", [&](const JsonValue& o) { Text(o, "message", info.facebook_invite.message); },
            fail);
    Section(doc, "number_level_passed_to_rate", [&](const JsonValue& o) {
        Text(o, "rate_condition", info.number_level_passed_to_rate.rate_condition);
    }, fail);
    Section(doc, "level_ad", [&](const JsonValue& o) {
        Text(o, "url", info.levelAds.url);
        Text(o, "image", info.levelAds.image);
    }, fail);
    Section(doc, "smart_more_app", [&](const JsonValue& o) {
        // The big ad is appended ahead of the "more_app" entries, and if it isn't an object, those
        // are not read at all.
        if (const JsonValue* big = o.Find("big_ad")) {
            if (!big->IsObject()) throw Bad{"\"big_ad\" must be an object"};
            if (!big->Has("ErrorCode") && lists.smartMoreApps) lists.smartMoreApps->push_back(ReadSmart(*big));
        }
        if (const JsonValue* more = o.Find("more_app")) {
            if (!more->IsArray()) throw Bad{"\"more_app\" must be an array"};
            // Entries that aren't objects, or carry "ErrorCode", are passed over. An entry whose
            // "url" or "image" isn't text ends the section instead, and the entries already added
            // remain.
            for (const JsonValue& e : more->Items())
                if (e.IsObject() && !e.Has("ErrorCode") && lists.smartMoreApps)
                    lists.smartMoreApps->push_back(ReadSmart(e));
        }
    }, fail);
    Section(doc, "ad_show", [&](const JsonValue& o) {
        const JsonValue* banner = o.Find("banner");
        if (!banner) return;  // without a banner order the full-screen order is not read either
        if (!banner->IsObject()) throw Bad{"\"banner\" must be an object"};
        // An "ErrorCode" in the banner order skips only that order; the full-screen one is still
        // read.
        if (!banner->Has("ErrorCode") && lists.lstBanner) ReadAdOrder(*banner, *lists.lstBanner);
        if (const JsonValue* full = o.Find("fullscreen")) {
            if (!full->IsObject()) throw Bad{"\"fullscreen\" must be an object"};
            if (!full->Has("ErrorCode") && lists.lstFullScreen) ReadAdOrder(*full, *lists.lstFullScreen);
        }
    }, fail);
    return info;
}

std::optional<std::vector<MoreVo>> Parse::GetMoreApp(std::string_view text, std::string* error) const {
    if (Blank(text)) return std::nullopt;
    JsonValue doc;
    if (!ParseDocument(text, doc, JsonValue::Type::Array, error)) return std::nullopt;
    std::vector<MoreVo> list;
    try {
        for (const JsonValue& e : doc.Items()) {
            if (!e.IsObject()) throw Bad{"every entry must be an object"};
            MoreVo vo;
            Text(e, "appUrl", vo.appUrl);
            Text(e, "title", vo.title);
            Text(e, "description", vo.description);
            Text(e, "thumbnailUrl", vo.thumbnailUrl);
            Text(e, "star", vo.star);
            list.push_back(std::move(vo));
        }
    } catch (const Bad& b) {
        // Each good entry has been appended by now, so the size of the list is the zero-based
        // position of the bad one: after two good entries the text says "entry 2".
        if (error) *error = "entry " + std::to_string(list.size()) + ": " + b.what;
        return std::nullopt;
    }
    return list;
}

std::optional<std::string> Parse::GetRateUrl(std::string_view text, std::string* error) const {
    if (Blank(text)) return std::nullopt;
    JsonValue doc;
    if (!ParseDocument(text, doc, JsonValue::Type::Object, error)) return std::nullopt;
    const JsonValue* url = doc.Find("url");
    // A "url" of another type is treated like a missing one and gives the empty string, without an
    // error.
    return url && url->IsString() ? url->AsString() : std::string();
}

// The members are checked in the order below and the first failure is the one reported. A "coin"
// text that isn't a number passes as 0, whereas a JSON number there rejects the offer.
std::optional<InstallItem> Parse::GetInstallItem(const JsonValue& item, int id, std::string* error) const {
    try {
        if (!item.IsObject()) throw Bad{"must be an object"};
        InstallItem it;
        it.id = id;
        it.name = RequiredText(item, "name");
        it.iconUrl = RequiredText(item, "icon");
        it.installUrl = RequiredText(item, "url");
        it.coin = DecimalText(Required(item, "coin"), "coin");
        it.description = RequiredText(item, "description");
        return it;
    } catch (const Bad& b) {
        if (error) *error = "install offer " + std::to_string(id) + ": " + b.what;
        return std::nullopt;
    }
}

std::optional<std::vector<InstallItem>> Parse::GetInstallApp(std::string_view text, RewardInfo& rewards,
                                                             std::string& debug) const {
    if (Blank(text)) return std::nullopt;
    JsonValue doc;
    std::string why;
    if (!ParseDocument(text, doc, JsonValue::Type::Object, &why)) {
        Append(&debug, "Free coin: " + why);
        return std::nullopt;
    }
    // Failures in "rating" and "watch_video" are dropped without a trace; the two social sections
    // add theirs to debug.
    auto silent = [](const std::string&) {};
    Section(doc, "rating", [&](const JsonValue& o) {
        // The amount is stored before the address is read, so a malformed "url" doesn't cost the
        // new amount.
        if (const JsonValue* v = o.Find("coin")) rewards.rate_reward.coin = DecimalText(*v, "coin");
        Text(o, "url", rewards.rate_reward.url);
    }, silent);
    Section(doc, "watch_video", [&](const JsonValue& o) {
        if (const JsonValue* v = o.Find("coin")) rewards.video_reward.coin = DecimalText(*v, "coin");
    }, silent);
    Section(doc, "fb_login_coins", [&](const JsonValue& o) {
        if (const JsonValue* v = o.Find("coins")) rewards.fb_reward.coin = AnyNumber(*v, "coins");
        Text(o, "name", rewards.fb_reward.name);
    }, [&](const std::string& what) { Append(&debug, "Free coin FB Login: " + what); });
    Section(doc, "fb_share_coins", [&](const JsonValue& o) {
        if (const JsonValue* v = o.Find("coins")) rewards.fb_Share_reward.coin = AnyNumber(*v, "coins");
        if (const JsonValue* v = o.Find("times")) rewards.fb_Share_reward.time = AnyNumber(*v, "times");
    }, [&](const std::string& what) { Append(&debug, "Free coin FB Share: " + what); });

    // Tested only after the reward sections, so a document with a top-level "ErrorCode" can still
    // update the amounts but never the list.
    if (doc.Has("ErrorCode")) return std::nullopt;
    const JsonValue* apps = doc.Find("install_apps");
    if (!apps) return std::nullopt;
    if (!apps->IsArray()) {
        Append(&debug, "Free coin: \"install_apps\" must be an array");
        return std::nullopt;
    }
    std::vector<InstallItem> list;
    int id = 0;
    for (const JsonValue& e : apps->Items()) {
        std::string bad;
        // The id is the zero-based position in the array. Since one bad offer abandons the list,
        // the ids in a returned list run without gaps.
        std::optional<InstallItem> item = GetInstallItem(e, id++, &bad);
        if (!item) {
            Append(&debug, "Free coin: " + bad + "; the install list is ignored");
            return std::nullopt;
        }
        list.push_back(std::move(*item));
    }
    // An empty array arrives here as an empty list, which differs from nullopt: the caller
    // replaces its offers with nothing instead of keeping them.
    return list;
}
