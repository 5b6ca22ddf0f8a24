/*
 * Turns the events Input hands to its observer into script lines, each stamped with the current
 * frame number, and gathers them in one string shared by the whole process. Start empties that
 * string and installs the observer, and Stop removes the observer but keeps the text. Text can
 * therefore be called during a recording or after it.
 */
#include "platform/InputRecorder.h"

#include <cstdio>
#include <sstream>

#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace lp {
namespace {

std::string& Lines() {
    static std::string lines;
    return lines;
}
bool g_recording = false;

// Enough digits that the replayed float is the recorded one.
std::string Num(double v) {
    // The longest %.17g result is 24 characters (sign, 17 digits, point, exponent such as e-308),
    // so it fits with its terminator.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Window pixels from the top left, as scripts give them.
std::string Pos(Vector2 p) {
    // In a window 720 pixels high, y = 700 is written as 20; ScreenPoint in InputScript turns it
    // back.
    return Num(static_cast<double>(p.x)) + " " + Num(static_cast<double>(Screen::height()) - static_cast<double>(p.y));
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "moved";
}

void Record(const Input::Event& e) {
    std::string line = std::to_string(Time::frameCount()) + " ";
    switch (e.kind) {
        case Input::Event::MouseButton:
            if (e.a != 0) return;  // scripts drive the primary button only
            line += (e.down ? "down " : "up ") + Pos(e.pos);
            break;
        case Input::Event::MouseMove: line += "move " + Pos(e.pos); break;
        case Input::Event::TouchEv:
            line += "touch " + std::to_string(e.a) + " " + PhaseName(e.phase) + " " + Pos(e.pos);
            break;
        case Input::Event::Key:
            // Scripts are split at blanks when read, so a name holding one would become two
            // arguments and make the whole script fail to parse.
            if (e.key.empty() || e.key.find_first_of(" \t\r\n") != std::string::npos) return;
            line += (e.down ? "keydown " : "keyup ") + e.key;
            break;
        case Input::Event::Axis:
            if (e.key.empty() || e.key.find_first_of(" \t\r\n") != std::string::npos) return;
            line += "axis " + e.key + " " + Num(static_cast<double>(e.value));
            break;
        case Input::Event::Focus: line += e.down ? "focus in" : "focus out"; break;
    }
    Lines() += line + "\n";
}

}  // namespace

void InputRecorder::Start() {
    Lines().clear();
    g_recording = true;
    Input::SetObserver(&Record);
}

void InputRecorder::Stop() {
    g_recording = false;
    Input::SetObserver({});
}

bool InputRecorder::IsRecording() { return g_recording; }

std::string InputRecorder::Text(const std::string& header) {
    std::string out;
    std::istringstream in(header);
    for (std::string l; std::getline(in, l);) out += "# " + l + "\n";
    return out + Lines();
}

}  // namespace lp
