/*
 * Keeps clips by name and hands the chosen one to player_, which Update then advances by the
 * frame's delta time while it is playing.
 */
#include "platform/LegacyAnimation.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace lp {

void LegacyAnimation::AddClip(std::shared_ptr<const AnimClip> clip, std::string name) {
    if (!clip) {
        Log::Error("animation on '" + this->name() + "': clip '" + name + "' is null; not added");
        return;
    }
    if (name.empty()) name = clip->name;
    // The first clip added becomes the default unless one is already set. This follows the name
    // fallback so that defaultClip matches the key stored in clips_.
    if (defaultClip.empty()) defaultClip = name;
    clips_[name] = std::move(clip);
}

bool LegacyAnimation::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        AnimPlayer::WarnMissingOnce("animation clip", name, this->name());
        return false;
    }
    current_ = name;
    player_.Start(gameObject(), it->second);
    return true;
}

void LegacyAnimation::OnEnable() {
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void LegacyAnimation::Update() {
    if (player_.playing()) player_.Advance(Time::deltaTime());
}

}  // namespace lp
