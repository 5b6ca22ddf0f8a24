#pragma once
// The visible part of a radially filled image, as rectangles: the image is cut
// into thin vertical strips and each strip keeps the one or two runs that lie
// inside the filled sweep (measured from the image centre in the image's
// 0..1 coordinates). A staircase of 32 strips reads as a smooth wedge.

#include <functional>

namespace lp {

struct UiRadialFill {
    static constexpr int kStrips = 32;
    /// Calls cell(u0, u1, v0, v1) for each visible rectangle, in image
    /// fractions (u right, v up). fill in 0..1; origin 0 bottom, 1 right,
    /// 2 top, 3 left; clockwise sweeps clockwise from the origin.
    static void ForEachCell(float fill, int origin, bool clockwise,
                            const std::function<void(float, float, float, float)>& cell);
};

}  // namespace lp
