#pragma once
// The older single-clip player: clips by name, Play starts one from its
// beginning, and the default clip plays when the component becomes enabled
// if playAutomatically is set. Advances in Update with scaled time.

#include <map>
#include <memory>
#include <string>

#include "platform/AnimPlayer.h"
#include "platform/Component.h"

namespace lp {

class LegacyAnimation : public Component {
public:
    /// Name of the clip Play() and playAutomatically use.
    std::string defaultClip;
    bool playAutomatically = true;

    /// Adds or replaces a clip under a name (empty: the clip's own name).
    /// A null clip is refused with an error.
    void AddClip(std::shared_ptr<const AnimClip> clip, std::string name = {});
    bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }

    /// Starts a clip from its beginning (applying its first pose at once).
    /// An unknown name logs a warning once per object and name. Returns
    /// whether it started.
    bool Play(const std::string& name);
    /// Plays defaultClip.
    bool Play() { return Play(defaultClip); }
    /// Stops the clip; the pose stays.
    void Stop() { player_.Stop(); }

    /// True while a clip runs.
    bool isPlaying() const { return player_.playing(); }
    /// True while the named clip runs.
    bool IsPlaying(const std::string& name) const { return player_.playing() && current_ == name; }
    /// The clip last started (empty before the first).
    const std::string& currentClip() const { return current_; }

    std::string TypeName() const override { return "LegacyAnimation"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::map<std::string, std::shared_ptr<const AnimClip>> clips_;
    std::string current_;
    AnimPlayer player_;
};

}  // namespace lp
