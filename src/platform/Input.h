#pragma once
// Input state for the current frame: mouse buttons, touches and keys.
// Positions are in screen pixels with the origin at the bottom left (y up).
// Backends and input scripts queue raw events; the engine applies them at
// the start of each frame, at most one press or release per button a frame
// (a press and release queued together span two frames).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace lp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    /// One raw input event, as queued by a backend or a script.
    struct Event {
        enum Kind { MouseButton, MouseMove, TouchEv, Key, Axis, Focus } kind = MouseMove;
        int a = 0;  // button or finger
        bool down = false;  // for keys: false is a release; for Focus: the focus gained
        float value = 0;    // for axes
        TouchPhase phase = TouchPhase::Began;
        Vector2 pos{};
        std::string key{};
    };

    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return touches_; }

    /// Button 0 is the primary button.
    static bool GetMouseButtonDown(int button) { return Valid(button) && mouseDown_[button]; }
    static bool GetMouseButton(int button) { return Valid(button) && mouseHeld_[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && mouseUp_[button]; }
    static Vector2 mousePosition() { return mousePos_; }

    /// The device back key (Escape, Android Back) went down this frame.
    static bool BackPressed() { return KeyDown("back"); }
    /// A named key went down this frame ("back", "space", "return", letters,
    /// "left", "f11"...; gamepad buttons as "pad_a", "pad_leftshoulder"...).
    static bool KeyDown(std::string_view name);
    /// The key is held now (down this frame or earlier, not released yet).
    static bool KeyHeld(std::string_view name);
    /// A named analog axis ("pad_leftx", ...), -1 to 1; 0 when never moved.
    static float GetAxis(std::string_view name);

    /// The window lost the focus or was minimised this frame (a phone's call
    /// coming in, another window taking the keyboard).
    static bool FocusLost() { return focusLost_; }
    /// Whether the window has the focus (true until told otherwise).
    static bool hasFocus() { return hasFocus_; }

    // Event queue, filled by backends and input scripts between frames.
    static void QueueMouseButton(int button, bool down, Vector2 pos);
    static void QueueMouseMove(Vector2 pos);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 pos);
    /// A key press (held until QueueKeyUp for the same name).
    static void QueueKey(std::string name);
    static void QueueKeyUp(std::string name);
    static void QueueAxis(std::string name, float value);
    /// The window gained (true) or lost (false) the focus.
    static void QueueFocus(bool focused);

    /// Called with every queued event as the frame that takes it begins, in
    /// order (recording). An empty function stops it.
    static void SetObserver(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }

    /// Hides this frame's pointer input from everyone after the caller (an
    /// overlay that took the press). Touches seen so far are dropped.
    static void ConsumePointer();
    /// Engine use: applies queued events for the new frame.
    static void BeginFrame();
    /// Clears all state and queues (tests, scene tools).
    static void Reset();

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static inline std::function<void(const Event&)> observer_;
    static inline std::vector<Event> queue_;
    static inline std::vector<Touch> touches_;
    static inline bool mouseDown_[3]{}, mouseHeld_[3]{}, mouseUp_[3]{};
    static inline Vector2 mousePos_{};
    static inline std::vector<std::string> keysDown_, keysHeld_;
    static inline bool focusLost_ = false, hasFocus_ = true;
    static inline std::vector<std::pair<std::string, float>> axes_;
};

}  // namespace lp
