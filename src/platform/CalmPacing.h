#pragma once
// When the window's loop may slow down. A screen that nobody touches and on
// which only ambient motion moves (Time::ambientStep) needs a frame only at
// each ambient step: between them the picture stays the same. After a second
// of such frames the loop paces itself at the ambient rate; any input, or a
// frame that draws clearly more than the ambient motion did, brings back the
// full rate at once. Frames that are not ambient steps may still draw a
// little (a blinking eye, a glow) without keeping the loop at full rate.

#include <cstdint>

namespace lp {

class CalmPacing {
public:
    struct Frame {
        bool input = false;        ///< an input event came before or during the frame
        bool ambientStep = false;  ///< Time::ambientStep() of the frame
        double drawn = 0;          ///< output pixels the frame drew
        double screen = 0;         ///< output pixels of the whole picture
    };
    /// Frames in a row that must be calm before the loop slows (a second at 60 Hz).
    static constexpr int kFramesToCalm = 60;
    /// Share of the picture a frame between ambient steps may draw and still count as calm.
    static constexpr double kStrayShare = 0.03;
    /// While slow, a frame drawing more than this many times the largest
    /// share drawn before slowing (and more than kStrayShare) ends it.
    static constexpr double kWakeGrowth = 1.5;

    /// Feeds one frame; returns whether the loop may wait the ambient period before the next.
    bool Next(const Frame& f);
    bool calm() const { return calm_; }

private:
    int quiet_ = 0;
    bool calm_ = false;
    double peak_ = 0, windowPeak_ = 0;
};

}  // namespace lp
