#pragma once
// Engine time. All game logic reads time from here, never from a wall clock.

#include <cstdint>

namespace lp {

struct Time {
    /// Scaled seconds of the current frame (unscaled × timeScale).
    static float deltaTime() { return delta_; }
    /// Seconds of the current frame, ignoring timeScale.
    static float unscaledDeltaTime() { return unscaledDelta_; }
    /// Scaled seconds since start-up, at the start of this frame.
    static double time() { return time_; }
    /// Unscaled seconds since start-up.
    static double unscaledTime() { return unscaledTime_; }
    /// Number of the current frame: 1 during the first frame, 0 before it.
    static int64_t frameCount() { return frame_; }
    /// Multiplies the speed of scaled time; 0 freezes waits and scaled motion.
    static float timeScale() { return scale_; }
    static void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    /// Steps a second of ambient motion: idle loops and drifting scenery
    /// that play while nobody does anything. They all move together on the
    /// frames where ambientStep() is true, so the frames between them show
    /// the same picture and draw nothing.
    static constexpr int kAmbientRate = 20;
    /// True on the frames where ambient motion takes its next step (the
    /// first frame, then the first frame at least 0.9/kAmbientRate s of
    /// unscaled time after the last step).
    static bool ambientStep() { return ambientStep_; }

    /// Called by the engine loop once per frame with the frame's real duration.
    static void Advance(float unscaledSeconds);
    /// Back to the start state (tests, new runs).
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline int64_t frame_ = 0;
    static inline bool started_ = false;
    static inline bool ambientStep_ = true;
    static inline double ambientAt_ = 0;
};

struct Application {
    /// Frames a second the loop aims for; -1 means the platform default (60).
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Asks the engine loop to end after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }
    /// True when running without a window (tests, tools, benchmarks).
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool h) { headless_ = h; }

private:
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
    static inline bool headless_ = true;
};

}  // namespace lp
