/*
 * Keeps the list of open controllers and turns their SDL events into queued keys and axis values.
 * Start opens what is plugged in, Handle follows later arrivals and removals, and both go through
 * Open, which ignores a pad it already holds. Stop closes everything and also runs from the
 * destructor.
 */
#include "platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Input.h"
#include "platform/Log.h"

namespace lp {

bool SdlGamepads::Start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("gamepads: not available (") + SDL_GetError() + ")");
        return false;
    }
    // Records that this object holds one start of the subsystem, which Stop gives back exactly
    // once.
    started_ = true;
    // Pads already plugged in arrive as "added" events too; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    Log::Message("gamepads: ready, " + std::to_string(pads_.size()) + " connected");
    return true;
}

void SdlGamepads::Stop() {
    // Pads are closed while their subsystem still runs. After a failed Start or an earlier Stop
    // the list is empty and started_ is false, so nothing is quit twice.
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The device index is only a place in SDL's current list and can shift; the instance id stays
    // with a pad while it is connected, so duplicates are found by id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* p : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("gamepads: cannot open a pad (") + SDL_GetError() + ")");
        return;
    }
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    Log::Message(std::string("gamepads: ") + (name ? name : "a pad") + " connected");
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here "which" is a device index, but in the removal event below it is an instance id.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* p) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == e.cdevice.which;
            });
            if (it != pads_.end()) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
                Log::Message("gamepads: a pad was disconnected");
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // A button SDL has no name for is still a controller event, so it counts as handled.
            if (!n) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const std::string name = std::string("pad_") + n;
            down ? Input::QueueKey(name) : Input::QueueKeyUp(name);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK || e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                down ? Input::QueueKey("back") : Input::QueueKeyUp("back");
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (!n) return true;
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // The raw value -32768 divides to just below -1, hence the clamp. Past the dead zone,
            // 0.59 becomes (0.59 - 0.18) / 0.82 = 0.5, and full push stays 1.
            v = std::clamp(v, -1.0f, 1.0f);
            // Rescale past the dead zone, so a small push still starts slowly.
            v = std::fabs(v) < kDeadZone ? 0 : (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
            const std::string name = std::string("pad_") + n;
            // Jitter inside the dead zone keeps giving 0, which is not queued again once Input
            // reads 0.
            if (v != Input::GetAxis(name)) Input::QueueAxis(name, v);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace lp
