#pragma once
// A procedural animation clip: keyframe tracks over a duration. Every track is
// optional; an empty track leaves its property alone.
//   scale     multiplies the object's rest scale (x, y);
//   alpha     multiplies the rest alpha of every SpriteRenderer, TextMesh,
//             UIImage and UIText on the object and its children;
//   position  offset (x, y) from the local position the clip started at;
//   eulerZ    degrees added to the rest rotation;
//   tint      multiplies the rest colour of the same renderers (rgb and a).
// Keys are kept sorted by time; between two keys the value moves with the
// later key's easing. Before the first key a track holds the first value,
// after the last key the last value.

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace lp {

enum class Ease : uint8_t { Linear, In, Out, InOut, Step };

/// Maps a segment's progress 0..1 through an easing curve.
float ApplyEase(Ease e, float t);

template <class T>
struct AnimKey {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;
};

template <class T>
struct AnimTrack {
    std::vector<AnimKey<T>> keys;
    bool empty() const { return keys.empty(); }
    /// Adds a key, keeping the keys in time order (a key at an existing time
    /// goes after it).
    void Add(float time, T value, Ease ease) {
        auto it = keys.begin();
        while (it != keys.end() && it->time <= time) ++it;
        keys.insert(it, AnimKey<T>{time, value, ease});
    }
    /// The value at time t (seconds into the clip).
    T Evaluate(float t) const {
        if (keys.empty()) return T{};
        if (t <= keys.front().time) return keys.front().value;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t < keys[i].time) {
                const AnimKey<T>& a = keys[i - 1];
                const AnimKey<T>& b = keys[i];
                float span = b.time - a.time;
                float u = span > 0 ? ApplyEase(b.ease, (t - a.time) / span) : 1.0f;
                return Mix(a.value, b.value, u);
            }
        return keys.back().value;
    }

private:
    static float Mix(float a, float b, float u) { return a + (b - a) * u; }
    static Vector2 Mix(Vector2 a, Vector2 b, float u) { return a + (b - a) * u; }
    static Color Mix(Color a, Color b, float u) { return Color::Lerp(a, b, u); }
};

struct AnimClip {
    std::string name;
    /// Seconds; a clip of zero length ends as soon as it starts.
    float duration = 1;
    bool loop = false;
    AnimTrack<Vector2> scale;
    AnimTrack<float> alpha;
    AnimTrack<Vector2> position;
    AnimTrack<float> eulerZ;
    AnimTrack<Color> tint;

    // Builders: add one key and return the clip for chaining.
    AnimClip& Scale(float time, float uniform, Ease e = Ease::Linear) { return Scale(time, {uniform, uniform}, e); }
    AnimClip& Scale(float time, Vector2 s, Ease e = Ease::Linear) { scale.Add(time, s, e); return *this; }
    AnimClip& Alpha(float time, float a, Ease e = Ease::Linear) { alpha.Add(time, a, e); return *this; }
    AnimClip& Move(float time, Vector2 offset, Ease e = Ease::Linear) { position.Add(time, offset, e); return *this; }
    AnimClip& Rotate(float time, float degrees, Ease e = Ease::Linear) { eulerZ.Add(time, degrees, e); return *this; }
    AnimClip& Tint(float time, Color c, Ease e = Ease::Linear) { tint.Add(time, c, e); return *this; }

    /// Whether the clip has no keys at all (it animates nothing).
    bool still() const {
        return scale.keys.empty() && alpha.keys.empty() && position.keys.empty() && eulerZ.keys.empty() &&
               tint.keys.empty();
    }

    /// A named clip ready for builders: AnimClip::Make("Pop", 0.3f).Scale(...).
    static AnimClip Make(std::string name, float duration, bool loop = false);
    /// Shares a finished clip (states keep clips by shared pointer).
    std::shared_ptr<const AnimClip> Share() const { return std::make_shared<const AnimClip>(*this); }
};

}  // namespace lp
