// The tutorial list: every value is JSON text ("3", "true", "0.5").

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "persistence/GlobalData.h"
#include "platform/JsonDocument.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// Reads one member of a step or arrow object; a member that is absent keeps
// the default, one that is present must be text of the right shape.
class Reader {
public:
    // Every member read through one Reader shares its error_: the first fault sticks, and each
    // later read returns an empty or zero value. A caller can therefore read a whole object in a
    // row and check ok() once at the end.
    explicit Reader(const lp::JsonView& obj) : obj_(obj) {}
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

    std::string Text(std::string_view key) {
        // Absent and already-failed both end here with an empty text, which the typed readers
        // below turn into 0 or false.
        auto v = obj_.Find(key);
        if (!v || !ok()) return {};
        // The JSON value itself must be a string: "3" in quotes passes, a bare 3 is a fault.
        if (!v->IsString()) return Fail(key, "is not a text"), std::string();
        return std::string(v->AsString());
    }
    int Int(std::string_view key) {
        const std::string t = Text(key);
        // An empty text counts as absent, not as a malformed number.
        if (t.empty()) return 0;
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(t.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
        // refused. The ERANGE test matters where long is 32 bits wide, because an overflow is then
        // clamped to a value that would pass the range test.
        if (*end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
            return Fail(key, "is not a whole number: \"" + t + "\""), 0;
        return static_cast<int>(n);
    }
    float Float(std::string_view key) {
        const std::string t = Text(key);
        if (t.empty()) return 0;
        // Invariant format: digits, sign, "." and an exponent only (no "0,5").
        if (t.find_first_not_of("0123456789+-.eE") != std::string::npos)
            return Fail(key, "is not a number with \".\" as decimal point: \"" + t + "\""), 0.0f;
        char* end = nullptr;
        const float f = std::strtof(t.c_str(), &end);
        // The character filter still lets through "1e" or "-", which strtof does not consume to
        // the end, and "1e99", which overflows to infinity. Both are refused here.
        if (*end != '\0' || !std::isfinite(f)) return Fail(key, "is not a number: \"" + t + "\""), 0.0f;
        return f;
    }
    bool Bool(std::string_view key) {
        std::string t = Text(key);
        // The case is folded first, so "True" and "TRUE" are accepted; "1" is not.
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (t.empty() || t == "false") return false;
        if (t == "true") return true;
        return Fail(key, "is not true or false: \"" + t + "\""), false;
    }
    void Fail(std::string_view key, const std::string& why) {
        // Only the first fault is kept, so an object yields one message however many members are
        // bad.
        if (ok()) error_ = "member \"" + std::string(key) + "\" " + why;
    }

private:
    // Held by reference: the view handed to the constructor must outlive the Reader.
    const lp::JsonView& obj_;
    std::string error_;
};

bool KnownAppear(int v) { return v >= 0 && v <= 8; }
// The accepted values have a gap: 3 to 10 are refused. An absent member reads as 0 and passes.
bool KnownDismiss(int v) { return v == 0 || v == 1 || v == 2 || v == 11 || v == 12 || v == 13; }

}  // namespace

// On a fault, arrow may be partly filled, so the caller must discard it. On success error is left
// untouched.
bool GlobalData::ParseTutorialArrow(const lp::JsonView& a, TutorialArrowItem& arrow, std::string& error) {
    if (!a.IsObject()) {
        error = "member \"TutorialArrow\" holds something that is not an arrow object";
        return false;
    }
    Reader r(a);
    arrow.direction = static_cast<Direction>(r.Int("@direction"));
    arrow.hudAnchor = r.Text("@HUDAnchor");
    arrow.hudSUIButtonOverride = r.Text("@HUDSUIButtonOverride");
    arrow.xloc = r.Float("@xloc");
    arrow.yloc = r.Float("@yloc");
    if (!r.ok()) error = "arrow " + r.error();
    return r.ok();
}

// Faults have two levels. An unreadable document or a missing array ends the parse with an empty
// result, while a bad step only loses itself and the loop goes on.
std::vector<TutorialItem> GlobalData::ParseTutorialList(std::string_view text, std::vector<std::string>& errors) {
    std::vector<TutorialItem> out;
    lp::JsonDocument doc;
    std::string error;
    if (!doc.Parse(std::string(text), error)) {
        errors.push_back(error);
        return out;
    }
    auto list = doc.Root().Find("TutorialList");
    auto steps = list ? list->Find("Tutorial") : std::nullopt;
    if (!steps || !steps->IsArray()) {
        errors.push_back("\"TutorialList\".\"Tutorial\" is missing or not an array");
        return out;
    }
    int number = 0;
    for (const lp::JsonView& s : steps->Items()) {
        // Counted before any check, so the number in a message is the step's position in the
        // document, starting at 1, even after skipped steps.
        ++number;
        const std::string where = "step " + std::to_string(number) + ": ";
        if (!s.IsObject()) {
            errors.push_back(where + "not an object");
            continue;
        }
        Reader r(s);
        TutorialItem item;
        const int appear = r.Int("@tutorialAppear");
        const int dismiss = r.Int("@dismissMethod");
        // The range checks run only when both numbers were read without a fault. They go through
        // Fail so that an unknown value drops the step by the same path as a malformed one.
        if (r.ok() && !KnownAppear(appear)) r.Fail("@tutorialAppear", "is no known moment: " + std::to_string(appear));
        if (r.ok() && !KnownDismiss(dismiss))
            r.Fail("@dismissMethod", "is no known dismissal: " + std::to_string(dismiss));
        // The cast may run on a refused value; that is harmless because the item is dropped at the
        // ok() test below.
        item.tutorialAppear = static_cast<TutorialAppear>(appear);
        item.dismissMethod = static_cast<DismissMethod>(dismiss);
        item.world = r.Int("@world");
        item.level = r.Int("@level");
        item.xloc = r.Float("@xloc");
        item.yloc = r.Float("@yloc");
        item.showOnce = r.Bool("@showsOnce");
        item.disableGameInput = r.Bool("@disableGameInput");
        item.fillSnake = r.Bool("@fillSnake");
        item.fillHorz = r.Bool("@fillHorz");
        item.fillBomb = r.Bool("@fillBomb");
        item.fillFirework = r.Bool("@fillFirework");
        item.text = r.Text("@text");
        item.useArtTemplate = r.Text("@useArtPrefab");
        item.sui = r.Text("@sui");
        if (!r.ok()) {
            errors.push_back(where + r.error());
            continue;
        }
        bool good = true;
        if (auto arrows = s.Find("TutorialArrow")) {
            // One arrow may stand as a bare object, several as an array; both shapes pass through
            // this lambda.
            auto take = [&](const lp::JsonView& a) {
                TutorialArrowItem arrow;
                std::string why;
                if (!ParseTutorialArrow(a, arrow, why)) {
                    // Only the first bad arrow of a step is reported, yet a single one is enough
                    // to drop the entire step.
                    if (good) errors.push_back(where + why);
                    good = false;
                    return;
                }
                item.tutorialArrows.push_back(arrow);
            };
            if (arrows->IsArray())
                for (const lp::JsonView& a : arrows->Items()) take(a);
            else
                take(*arrows);
        }
        if (good) out.push_back(std::move(item));
    }
    return out;
}

void GlobalData::LoadTutorial() {
    // A list that came out empty does not count as loaded, so a later call reads the resource
    // again.
    if (!lstTutorial.empty()) return;
    std::string text;
    // A build without tutorials ships no list; there is nothing to read then.
    if (!lp::Resources::LoadText("TutorialList", text)) return;
    std::vector<std::string> errors;
    lstTutorial = ParseTutorialList(text, errors);
    for (const std::string& e : errors) lp::Log::Error("TutorialList: " + e);
}
