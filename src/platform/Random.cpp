#include "platform/Random.h"

namespace lp {
namespace {

// PCG32 (XSH-RR, 64-bit state): small, fast and exactly defined, so a seed
// replays the same game on every compiler and standard library.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 54;  // fixed stream; only the seed varies

struct Pcg32 {
    uint64_t state = 0;
    uint64_t inc = 0;

    constexpr uint32_t Next() {
        uint64_t old = state;
        state = old * kMultiplier + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    static constexpr Pcg32 Seeded(uint64_t seed) {
        Pcg32 g;
        g.inc = (kStream << 1u) | 1u;
        g.Next();
        g.state += seed;
        g.Next();
        return g;
    }
};

Pcg32 g_rng = Pcg32::Seeded(1);

}  // namespace

void Random::InitState(uint64_t seed) { g_rng = Pcg32::Seeded(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejecting the lowest (2^32 mod span) outputs leaves a whole number of
    // copies of every residue, so the modulo below is unbiased.
    uint32_t threshold = static_cast<uint32_t>(-span) % span;
    uint32_t r;
    do {
        r = g_rng.Next();
    } while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

namespace {
// 24 bits fill a float mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
double UnitDraw() { return static_cast<double>(g_rng.Next() >> 8) / 16777215.0; }
}  // namespace

float Random::Value() { return static_cast<float>(UnitDraw()); }

float Random::Range(float min, float max) {
    double t = UnitDraw();
    if (t >= 1.0) return max;
    // Double arithmetic: max - min can overflow a float for wide ranges.
    double v = min + (static_cast<double>(max) - min) * t;
    // Rounding back to float may step just past an end.
    double lo = min < max ? min : max;
    double hi = min < max ? max : min;
    return static_cast<float>(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace lp
