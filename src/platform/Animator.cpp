#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace lp {

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimClip> clip, std::string next) {
    if (!clip) {
        Log::Error("animator on '" + this->name() + "': state '" + name + "' has no clip; not added");
        return;
    }
    states_[name] = State{std::move(clip), std::move(next)};
}

bool Animator::Play(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        AnimPlayer::WarnMissingOnce("animator state", name, this->name());
        return false;
    }
    current_ = name;
    held_ = 0;
    player_.Start(gameObject(), it->second.clip);
    WakeUpdates();
    return true;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    // Nothing playing, or a loop that moves nothing (a bubble's idle): no
    // calls until the next Play. Most bubbles' animators, most of the time.
    if (!player_.playing() || (player_.clip() && player_.clip()->loop && player_.clip()->still())) {
        SleepUpdates();
        return;
    }
    float dt = Time::deltaTime() * (speed > 0 ? speed : 0.0f);
    if (ambient) {
        held_ += dt;
        if (!Time::ambientStep()) return;
        dt = held_;
        held_ = 0;
    }
    player_.Advance(dt);
    if (player_.playing()) return;
    auto it = states_.find(current_);
    // Copied: the next Play reassigns current_, which `it` was found by.
    if (it != states_.end() && !it->second.next.empty()) {
        std::string next = it->second.next;
        Play(next);
    }
}

}  // namespace lp
