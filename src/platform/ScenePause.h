#pragma once
// The game's pause. While it is on, the scene stands still: objects held by
// the pause get no Start, Update or LateUpdate, their sequences and delayed
// calls wait with their time left, their delayed destruction waits and the
// physics world does not step. What is not held runs on: objects kept across
// scene changes, and objects or components marked runsWhilePaused (a pause
// menu and the controller that opens and closes it). Turning the pause off
// lets everything continue from where it stood. Loading a scene ends it.

namespace lp {

class Component;
class GameObject;

struct ScenePause {
    static bool active() { return active_; }
    static void Set(bool on) { active_ = on; }
    /// Whether the pause holds this component now (false when the pause is off).
    static bool Holds(const Component* c);
    /// Whether the pause holds this object now: it, its ancestors and the
    /// root kept across scene changes are all unmarked.
    static bool Holds(const GameObject* g);

private:
    static inline bool active_ = false;
};

}  // namespace lp
