#include "platform/Input.h"

#include <algorithm>

namespace lp {

bool Input::KeyDown(std::string_view name) {
    return std::find(keysDown_.begin(), keysDown_.end(), name) != keysDown_.end();
}

void Input::QueueMouseButton(int button, bool down, Vector2 pos) {
    if (!Valid(button)) return;
    queue_.push_back({.kind = Event::MouseButton, .a = button, .down = down, .pos = pos});
}

void Input::QueueMouseMove(Vector2 pos) {
    queue_.push_back({.kind = Event::MouseMove, .pos = pos});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 pos) {
    queue_.push_back({.kind = Event::TouchEv, .a = fingerId, .phase = phase, .pos = pos});
}

void Input::QueueKey(std::string name) {
    queue_.push_back({.kind = Event::Key, .down = true, .key = std::move(name)});
}

void Input::QueueKeyUp(std::string name) {
    queue_.push_back({.kind = Event::Key, .down = false, .key = std::move(name)});
}

void Input::QueueFocus(bool focused) {
    queue_.push_back({.kind = Event::Focus, .down = focused});
}

void Input::QueueAxis(std::string name, float value) {
    queue_.push_back({.kind = Event::Axis, .value = value < -1 ? -1 : value > 1 ? 1 : value, .key = std::move(name)});
}

bool Input::KeyHeld(std::string_view name) {
    return std::find(keysHeld_.begin(), keysHeld_.end(), name) != keysHeld_.end();
}

float Input::GetAxis(std::string_view name) {
    for (const auto& [n, v] : axes_)
        if (n == name) return v;
    return 0;
}

void Input::BeginFrame() {
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
    keysDown_.clear();
    focusLost_ = false;
    // Touches that ended last frame are gone; the rest are stationary until an event says otherwise.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    bool buttonChanged[3]{};
    std::vector<std::string_view> keyChanged;  // keys that went down or up this frame
    std::vector<int> touchChanged;  // fingers that changed phase this frame
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        if (e.kind == Event::MouseButton) {
            // One transition per button a frame: a later one waits for the next frame.
            if (buttonChanged[e.a]) break;
            if (e.down == mouseHeld_[e.a]) continue;
            buttonChanged[e.a] = true;
            mouseHeld_[e.a] = e.down;
            (e.down ? mouseDown_ : mouseUp_)[e.a] = true;
            mousePos_ = e.pos;
        } else if (e.kind == Event::MouseMove) {
            mousePos_ = e.pos;
        } else if (e.kind == Event::Key) {
            // One transition per key a frame, as for buttons: a press and its
            // release queued together are seen on two frames.
            if (std::find(keyChanged.begin(), keyChanged.end(), e.key) != keyChanged.end()) break;
            keyChanged.push_back(e.key);
            const bool held = KeyHeld(e.key);
            if (e.down) {
                // A press of a held key is a repeat the backend let through; it still counts as a press.
                keysDown_.push_back(e.key);
                if (!held) keysHeld_.push_back(e.key);
            } else if (held) {
                keysHeld_.erase(std::find(keysHeld_.begin(), keysHeld_.end(), e.key));
            }
        } else if (e.kind == Event::Focus) {
            if (hasFocus_ && !e.down) focusLost_ = true;
            hasFocus_ = e.down;
        } else if (e.kind == Event::Axis) {
            auto it = std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == e.key; });
            if (it == axes_.end())
                axes_.emplace_back(e.key, e.value);
            else
                it->second = e.value;
        } else {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.a; });
            bool changed = std::find(touchChanged.begin(), touchChanged.end(), e.a) != touchChanged.end();
            bool ended = it != touches_.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
            if (e.phase == TouchPhase::Began) {
                if (it != touches_.end() && !ended) continue;  // duplicate begin
                if (changed) break;  // the same finger lifted this frame: begin again next frame
                touches_.push_back({e.a, e.pos, {}, TouchPhase::Began});
                touchChanged.push_back(e.a);
            } else if (it == touches_.end() || ended) {
                continue;  // a finger we never saw begin
            } else if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                it->deltaPosition += e.pos - it->position;
                it->position = e.pos;
                if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            } else {
                if (changed) break;  // let the begin be seen for a frame first
                it->deltaPosition += e.pos - it->position;
                it->position = e.pos;
                it->phase = e.phase;
                touchChanged.push_back(e.a);
            }
        }
    }
    if (observer_)
        for (size_t i = 0; i < used; ++i) observer_(queue_[i]);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
}

void Input::ConsumePointer() {
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseHeld_[b] = mouseUp_[b] = false;
    touches_.clear();
}

void Input::Reset() {
    queue_.clear();
    touches_.clear();
    keysDown_.clear();
    keysHeld_.clear();
    axes_.clear();
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseHeld_[b] = mouseUp_[b] = false;
    mousePos_ = {};
    focusLost_ = false;
    hasFocus_ = true;
}

}  // namespace lp
