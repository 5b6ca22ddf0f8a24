#pragma once
// Plays one AnimClip on an object tree; the shared engine of Animator and
// LegacyAnimation.
//
// Rest pose: scale, rotation and colours are animated relative to a rest
// value per property, taken from the object when a clip first animates that
// property. When a clip starts, a property that was changed by someone else
// since the player last wrote it takes its current value as the new rest
// value; one the player left untouched keeps its rest value, so a popup that
// was hidden at scale 0 opens again from its real size. The position offset
// is relative to the local position at the start, by the same rule.

#include <memory>
#include <string>
#include <vector>

#include "platform/AnimClip.h"
#include "platform/Math.h"

namespace lp {

class Component;
class GameObject;

class AnimPlayer {
public:
    /// Starts clip on target from time 0 and applies its first pose at once.
    /// A null clip or target stops the player.
    void Start(GameObject* target, std::shared_ptr<const AnimClip> clip);
    /// Advances by dt seconds (negative counts as 0) and applies the pose.
    /// Returns how many times the clip reached its end during the step (loop
    /// wraps, or 1 when a one-shot clip finished).
    int Advance(float dt);
    /// Stops advancing; the current pose stays.
    void Stop() { playing_ = false; }

    bool playing() const { return playing_; }
    const AnimClip* clip() const { return clip_.get(); }
    /// Seconds into the current loop.
    float time() const { return time_; }
    /// Seconds since the start over the current loop's duration, plus the
    /// number of completed loops; a finished one-shot clip reports 1.
    float normalizedTime() const;

    /// Logs "<what> '<name>' not found on '<object>'" once per object name
    /// and name for the whole run.
    static void WarnMissingOnce(const std::string& what, const std::string& name, const std::string& object);

private:
    struct ColorEntry {
        Component* comp = nullptr;
        Color base;
        Color written;
    };
    template <class T>
    struct Channel {
        bool known = false;  // base holds a rest value
        bool wrote = false;  // written holds what the player last set
        T base{};
        T written{};
        void Rebase(const T& current) {
            if (!known || !wrote || !(current == written)) base = current;
            known = true;
        }
    };

    void Rebase();
    void Apply();
    void ApplyColors(float t);

    GameObject* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
    std::shared_ptr<const AnimClip> clip_;
    float time_ = 0;
    double total_ = 0;
    bool playing_ = false;
    Channel<Vector3> scale_, position_;
    Channel<float> rotation_;
    std::vector<ColorEntry> colors_;
    // Reused each frame so that playing colour clips allocates nothing.
    std::vector<std::pair<Component*, Color*>> found_;
    std::vector<ColorEntry> next_;
};

}  // namespace lp
