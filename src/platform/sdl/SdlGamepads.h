#pragma once
// Gamepads through SDL's game controller support, plugged in and out while
// the game runs. Buttons become keys named "pad_" + SDL's button name
// ("pad_a", "pad_b", "pad_x", "pad_y", "pad_leftshoulder", "pad_start",
// "pad_dpleft", ...); the back and start buttons also press "back", as the
// device back key. Axes become "pad_leftx", "pad_lefty", "pad_rightx",
// "pad_righty", "pad_lefttrigger", "pad_righttrigger" from -1 to 1, with a
// small dead zone around the centre. Main thread only.

#include <SDL.h>

#include <vector>

namespace lp {

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads() { Stop(); }
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    /// Starts SDL's controller subsystem and opens the pads already plugged
    /// in. False (and nothing else happens) when SDL cannot start it.
    bool Start();
    void Stop();
    /// Takes a controller event (added, removed, button, axis) into Input;
    /// returns false for other events.
    bool Handle(const SDL_Event& e);
    /// Pads open now.
    size_t count() const { return pads_.size(); }

    /// Axis values closer to the centre than this read as 0.
    static constexpr float kDeadZone = 0.18f;

private:
    void Open(int deviceIndex);
    std::vector<SDL_GameController*> pads_;
    bool started_ = false;
};

}  // namespace lp
