#pragma once
// Plays named states, each a procedural clip (see AnimClip), on its object
// and children. Play restarts a state from its beginning; a one-shot state
// may name the state that follows it when it ends ("open, then idle").
// Advances in Update with scaled time times speed.

#include <map>
#include <memory>
#include <string>

#include "platform/AnimPlayer.h"
#include "platform/Component.h"

namespace lp {

class Animator : public Component {
public:
    /// Multiplies the playing speed; negative counts as 0.
    float speed = 1;
    /// An idle loop of a calm screen: its pose moves only on ambient steps
    /// (Time::ambientStep), by the time gathered since the last one.
    bool ambient = false;
    /// Played each time the animator becomes enabled on an active object
    /// (empty: nothing).
    std::string defaultState;

    /// Adds or replaces a state. next, when not empty, is played when the
    /// state's clip ends (looping clips never end). A null clip is refused
    /// with an error.
    void AddState(const std::string& name, std::shared_ptr<const AnimClip> clip, std::string next = {});
    bool HasState(const std::string& name) const { return states_.count(name) != 0; }

    /// Starts a state from its beginning and applies its first pose at once.
    /// An unknown name logs a warning (once per object and name) and changes
    /// nothing. Returns whether the state started.
    bool Play(const std::string& name);
    /// Stops advancing; the pose stays and the state name is kept.
    void Stop() { player_.Stop(); }

    /// The state last started (empty before the first Play).
    const std::string& GetCurrentState() const { return current_; }
    /// True while the current state's clip is running (always for loops).
    bool IsPlaying() const { return player_.playing(); }
    /// Progress of the current state: 0 at the start, 1 at the end of a
    /// one-shot clip; for loops the integer part counts completed loops.
    float normalizedTime() const { return player_.normalizedTime(); }

    std::string TypeName() const override { return "Animator"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::shared_ptr<const AnimClip> clip;
        std::string next;
    };
    std::map<std::string, State> states_;
    std::string current_;
    AnimPlayer player_;
    float held_ = 0;  // time gathered between ambient steps
};

}  // namespace lp
