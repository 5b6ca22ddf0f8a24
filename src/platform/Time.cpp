#include "platform/Time.h"


namespace lp {

void Time::Advance(float unscaledSeconds) {
    // Frames count from 1; the first frame starts at time 0.
    ++frame_;
    if (!started_) {
        started_ = true;
    } else {
        time_ += static_cast<double>(unscaledSeconds) * scale_;
        unscaledTime_ += unscaledSeconds;
    }
    unscaledDelta_ = unscaledSeconds;
    delta_ = unscaledSeconds * scale_;
    // A step once its period has (nearly) passed: every third frame at 60 Hz,
    // every frame of a loop paced at the ambient rate whatever its jitter.
    ambientStep_ = frame_ == 1 || unscaledTime_ - ambientAt_ >= 0.9 / kAmbientRate;
    if (ambientStep_) ambientAt_ = unscaledTime_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    scale_ = 1;
    time_ = unscaledTime_ = 0;
    frame_ = 0;
    started_ = false;
    ambientStep_ = true;
    ambientAt_ = 0;
}

}  // namespace lp
