#pragma once
// The ears of the game: one global volume and pause over every sound.

namespace lp {

class AudioListener {
public:
    /// Volume over every sound, 0..1 (1 at start-up).
    static float volume() { return volume_; }
    /// Sets the volume, clamped to 0..1; a value that is not a number is
    /// refused with an error and the volume stays.
    static void setVolume(float v);
    /// While true every sound holds where it is; sources keep their own state.
    static bool pause() { return paused_; }
    static void setPause(bool paused);
    /// Back to volume 1, not paused (AudioSystem::Shutdown).
    static void Reset();

private:
    static inline float volume_ = 1;
    static inline bool paused_ = false;
};

}  // namespace lp
