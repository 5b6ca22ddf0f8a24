#pragma once
// The one seeded random source for all game randomness.

#include <cstdint>

namespace lp {

namespace Random {
/// Reseeds the process-wide source (the command line's --seed).
void InitState(uint64_t seed);
/// Integer in [min, max): the maximum is excluded; returns min when max <= min.
int Range(int min, int max);
/// Float in [min, max]: both ends included.
float Range(float min, float max);
/// Float in [0, 1], both ends included.
float Value();
}  // namespace Random

}  // namespace lp
