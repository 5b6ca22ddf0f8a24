#pragma once
// Stand-in for a skeletal animation runtime (the launcher character, the
// smoke clouds): it keeps which named animation plays on each track, its
// loop flag and time, and tells the game when animations complete and what
// pose to draw. Animations are known by name only; their lengths come from
// SetDuration (1 s for a name never given one).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace lp {

class SkeletonAnimation : public Component {
public:
    static constexpr int kMaxTracks = 8;

    /// Multiplies scaled time for every track; negative counts as 0.
    float timeScale = 1;
    /// Called each time an animation reaches its end: once for a one-shot
    /// animation, at every loop for a looping one. It may set a new animation.
    std::function<void(int track, const std::string& name)> OnComplete;
    /// Called every frame for each playing track after time advanced, with
    /// the animation's name and its time within its length (seconds).
    std::function<void(const std::string& anim, float t)> onPose;

    /// Switches a track (0..kMaxTracks-1) to an animation and restarts it,
    /// even when it is the animation already playing. An empty name or a bad
    /// track is refused with an error and changes nothing.
    void SetAnimation(int track, const std::string& name, bool loop);
    /// Empties a track (no more callbacks for it).
    void ClearTrack(int track);
    /// Length in seconds of a named animation; non-positive lengths are
    /// refused with an error.
    void SetDuration(const std::string& name, float seconds);
    float Duration(const std::string& name) const;

    /// The animation on a track (empty when none).
    const std::string& AnimationName(int track = 0) const;
    bool Loop(int track = 0) const;
    /// Seconds since the animation was set (time scale applied).
    float TrackTime(int track = 0) const;
    /// Time within the animation's length: wraps for loops, stops at the
    /// end for one-shot animations.
    float AnimationTime(int track = 0) const;
    /// True when a one-shot animation on the track has reached its end.
    bool IsComplete(int track = 0) const;

    std::string TypeName() const override { return "SkeletonAnimation"; }

protected:
    void Update() override;

private:
    struct Track {
        std::string name;
        bool loop = false;
        float time = 0;
        int completions = 0;  // ends already reported
        uint64_t generation = 0;
    };
    const Track* Get(int track) const;

    std::vector<Track> tracks_;
    std::map<std::string, float> durations_;
    uint64_t nextGeneration_ = 1;
};

}  // namespace lp
