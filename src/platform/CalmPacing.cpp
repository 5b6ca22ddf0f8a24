/*
 * Counts quiet frames until the loop may slow down, then wakes it on input or on drawing well
 * beyond the peak seen while counting.
 */
#include "platform/CalmPacing.h"

#include <algorithm>

namespace lp {

bool CalmPacing::Next(const Frame& f) {
    const double share = f.screen > 0 ? f.drawn / f.screen : 0;
    if (calm_) {
        // A peak of 0.04 puts the limit at 0.06; a peak of 0.01 leaves it at 0.03.
        if (f.input || share > std::max(kStrayShare, peak_ * kWakeGrowth)) {
            calm_ = false;
            quiet_ = 0;
            windowPeak_ = 0;
        }
        return calm_;
    }
    if (f.input || (!f.ambientStep && share > kStrayShare)) {
        quiet_ = 0;
        windowPeak_ = 0;
        return false;
    }
    windowPeak_ = std::max(windowPeak_, share);
    if (++quiet_ >= kFramesToCalm) {
        calm_ = true;
        peak_ = windowPeak_;
    }
    return calm_;
}

}  // namespace lp
