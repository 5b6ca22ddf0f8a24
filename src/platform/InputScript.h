#pragma once
// Scripted input for tests and tools: one event per line, FRAME being the
// number of the frame (from 1, as Time::frameCount) whose input holds it:
//   FRAME down|move|up X Y   (window pixels, origin top left)
//   FRAME touch FINGER began|moved|stationary|ended|canceled X Y
//   FRAME back
//   FRAME key NAME           (a press, released on the next frame; "back" likewise)
//   FRAME keydown NAME / FRAME keyup NAME   (held keys)
//   FRAME axis NAME VALUE    (an analog axis, -1 to 1)
//   FRAME focus out|in       (the window loses or regains the focus)
//   FRAME tap NAME           (press and release at the centre of the visible,
//                             interactable control named NAME; see TapControls)
//   FRAME <verb> ARGS...     (verbs the game registers, e.g. "shoot DEG")
// Blank lines and lines starting with '#' are ignored.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lp {

class InputScript {
public:
    using Verb = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    /// Registers a game verb; the handler runs at the start of its frame.
    static void RegisterVerb(const std::string& name, Verb handler);
    static bool HasVerb(const std::string& name);
    static void ClearVerbs();

    /// Parses a script. On an error returns false and names the line.
    bool Parse(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    /// Queues the events of this frame into Input (and runs verbs).
    void Feed(int64_t frame);
    size_t size() const { return lines_.size(); }

private:
    struct Line {
        int64_t frame;
        std::string verb;
        std::vector<std::string> args;
        int lineNo;
    };
    std::vector<Line> lines_;
    size_t next_ = 0;
};

}  // namespace lp
