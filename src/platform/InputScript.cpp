/*
 * Turns script text into Line records and plays them back frame by frame. Parse checks the shape
 * of each line up front; Feed then moves next_ through the records and passes each one to Input's
 * queue, to TapControls or to a registered verb handler. Since Parse has done the checking, Feed
 * converts the arguments again without testing the results. The verb table is shared by all
 * scripts, and Parse refuses unknown verbs, so the game has to register its verbs before parsing.
 */
#include "platform/InputScript.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/TapControls.h"

namespace lp {
namespace {
std::map<std::string, InputScript::Verb>& Verbs() {
    static std::map<std::string, InputScript::Verb> verbs;
    return verbs;
}

// The whole word must be the number: "12px" stops at "p" and is refused by the end check, and
// from_chars takes no leading "+". Exponents such as "1e3" are accepted.
bool ParseNumber(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Positions become floats: "nan", "inf" and anything a float cannot hold are no position.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) &&
           std::fabs(out) <= std::numeric_limits<float>::max();
}
bool ParseFinger(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::optional<TouchPhase> ParsePhase(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

// Script positions are window pixels from the top left; the engine's are from the bottom left.
Vector2 ScreenPoint(const std::string& xs, const std::string& ys) {
    // The zeros are only a fallback, as Parse has already accepted both words. With a height of
    // 720, script y = 20 becomes 700.
    double x = 0, y = 0;
    ParseNumber(xs, x);
    ParseNumber(ys, y);
    return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

}  // namespace

// Registering a name again replaces its handler. Built-in event names are matched first in both
// Parse and Feed, so a handler under a name like "tap" is not reached.
void InputScript::RegisterVerb(const std::string& name, Verb handler) { Verbs()[name] = std::move(handler); }
bool InputScript::HasVerb(const std::string& name) { return Verbs().count(name) > 0; }
void InputScript::ClearVerbs() { Verbs().clear(); }

// Starts from scratch, rewinding playback too. It stops at the first bad line and leaves the lines
// before it in lines_, so the result has to be checked before feeding.
bool InputScript::Parse(const std::string& text, std::string& error) {
    lines_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    // Counts blank and comment lines as well, so the number in a message matches the one a text
    // editor shows.
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::istringstream ls(raw);
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        // Leading blanks are already gone here, so an indented "#" also starts a comment.
        if (words.empty() || words[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
            return false;
        };
        int64_t frame = 0;
        auto r = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
        if (r.ec != std::errc() || r.ptr != words[0].data() + words[0].size() || frame < 0)
            return fail("the first word must be a frame number");
        if (words.size() < 2) return fail("missing event after the frame number");
        // The size check above makes begin() + 2 valid; with just two words the argument list is
        // empty.
        Line line{frame, words[1], {words.begin() + 2, words.end()}, lineNo};
        const std::string& v = line.verb;
        if (v == "down" || v == "move" || v == "up") {
            double x, y;
            if (line.args.size() != 2 || !ParseNumber(line.args[0], x) || !ParseNumber(line.args[1], y))
                return fail("expected " + v + " X Y");
        } else if (v == "back") {
            if (!line.args.empty()) return fail("back takes no arguments");
        } else if (v == "key" || v == "keydown" || v == "keyup") {
            if (line.args.size() != 1) return fail("expected " + v + " NAME");
        } else if (v == "axis") {
            double value;
            if (line.args.size() != 2 || !ParseNumber(line.args[1], value) || value < -1 || value > 1)
                return fail("expected axis NAME VALUE (-1 to 1)");
        } else if (v == "focus") {
            if (line.args.size() != 1 || (line.args[0] != "out" && line.args[0] != "in"))
                return fail("expected focus out|in");
        } else if (v == "touch") {
            double x, y;
            int id = 0;
            if (line.args.size() != 4 || !ParseFinger(line.args[0], id) || !ParsePhase(line.args[1]) ||
                !ParseNumber(line.args[2], x) || !ParseNumber(line.args[3], y))
                return fail("expected touch FINGER began|moved|stationary|ended|canceled X Y");
        } else if (v == "tap") {
            if (line.args.size() != 1) return fail("expected tap NAME");
        } else if (!HasVerb(v)) {
            return fail("unknown event \"" + v + "\"");
        }
        // Equal numbers are allowed and keep their order in the text. Feed stops at the first line
        // that lies ahead, so a line for frame 5 placed after one for frame 10 would be held back
        // until frame 10.
        if (!lines_.empty() && frame < lines_.back().frame) return fail("frame numbers must not go down");
        lines_.push_back(std::move(line));
    }
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    // When the file cannot be read, Parse is not reached and a script loaded earlier stays in
    // place.
    if (!Storage::ReadFile(path, text)) {
        error = "cannot read input file " + path;
        return false;
    }
    return Parse(text, error);
}

// Takes every line that is due, including those of skipped frames. With lines at frames 3, 3 and
// 5, Feed(3) takes two, Feed(4) none, and Feed(6) still delivers the last one.
void InputScript::Feed(int64_t frame) {
    while (next_ < lines_.size() && lines_[next_].frame <= frame) {
        // next_ moves on before the event runs, so a tap or verb that fails is logged once and not
        // retried. The reference points into lines_, so a verb handler must not parse this same
        // script again.
        const Line& l = lines_[next_++];
        if (l.verb == "touch") {
            int id = 0;
            ParseFinger(l.args[0], id);
            // Dereferencing the phase relies on Parse having refused unknown phase names.
            Input::QueueTouch(id, *ParsePhase(l.args[1]), ScreenPoint(l.args[2], l.args[3]));
        } else if (l.verb == "down" || l.verb == "move" || l.verb == "up") {
            const Vector2 p = ScreenPoint(l.args[0], l.args[1]);
            if (l.verb == "move")
                Input::QueueMouseMove(p);
            else
                Input::QueueMouseButton(0, l.verb == "down", p);
        } else if (l.verb == "back" || l.verb == "key") {
            // A press and release: held for this frame, released on the next.
            const std::string name = l.verb == "back" ? "back" : l.args[0];
            Input::QueueKey(name);
            Input::QueueKeyUp(name);
        } else if (l.verb == "keydown") {
            Input::QueueKey(l.args[0]);
        } else if (l.verb == "focus") {
            Input::QueueFocus(l.args[0] == "in");
        } else if (l.verb == "keyup") {
            Input::QueueKeyUp(l.args[0]);
        } else if (l.verb == "axis") {
            double value = 0;
            ParseNumber(l.args[1], value);
            Input::QueueAxis(l.args[0], static_cast<float>(value));
        } else if (l.verb == "tap") {
            Vector2 p;
            // The control is looked up now and not in Parse, because what is on screen depends on
            // the frame. A missing control is logged and playback goes on.
            if (TapControls::Find(l.args[0], p))
                TapControls::PressAndRelease(p);
            else
                Log::Error("input line " + std::to_string(l.lineNo) + ": tap: no control named \"" + l.args[0] +
                           "\" is on screen at frame " + std::to_string(frame));
        } else {
            std::string error;
            // The verb existed when the script was parsed, but ClearVerbs may have run since; the
            // line is then skipped without a message.
            auto it = Verbs().find(l.verb);
            if (it != Verbs().end() && !it->second(l.args, error))
                Log::Error("input line " + std::to_string(l.lineNo) + ": " + error);
        }
    }
}

}  // namespace lp
