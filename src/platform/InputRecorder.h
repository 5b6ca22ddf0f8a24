#pragma once
// Records every input event the game takes, frame by frame, as an input
// script (see InputScript): a run replayed from it headless, with the same
// seed, options and data folder, ends in the same state.

#include <string>

namespace lp {

class InputRecorder {
public:
    /// Starts recording (replacing what was recorded before).
    static void Start();
    /// Stops recording; the text stays until the next Start.
    static void Stop();
    static bool IsRecording();
    /// The script so far: `header` as comment lines, then one line an event.
    static std::string Text(const std::string& header);
};

}  // namespace lp
