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
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    scale_ = 1;
    time_ = unscaledTime_ = 0;
    frame_ = 0;
    started_ = false;
}

}  // namespace lp
