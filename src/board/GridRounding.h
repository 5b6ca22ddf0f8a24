#pragma once
// The rounding the boards snap positions to cells with.

#include <cmath>

namespace GridRounding {
/// Nearest integer, halves to the even neighbour.
inline int RoundHalfEven(float v) {
    const float f = std::floor(v);
    const float frac = v - f;
    int n = static_cast<int>(f);
    if (frac > 0.5f || (frac == 0.5f && n % 2 != 0)) ++n;
    return n;
}
}  // namespace GridRounding
