#include "platform/Time.h"

namespace lp {

void Time::Advance(float unscaledSeconds) {
    if (!started_) {
        // The first frame starts at time 0 with the nominal frame duration.
        started_ = true;
        frame_ = 0;
    } else {
        ++frame_;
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
