#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace lp {
namespace {

std::vector<int> Draw(uint64_t seed, int n) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST(Random, SameSeedSameSequence) {
    std::vector<int> a = Draw(12345, 200);
    std::vector<int> b = Draw(12345, 200);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Draw(12346, 200));
    // Reseeding mid-run restarts the sequence, whatever was drawn before.
    Random::InitState(12345);
    Random::Value();
    Random::Range(-5.0f, 5.0f);
    EXPECT_EQ(Draw(12345, 200), a);
}

TEST(Random, MatchesTheReferencePcg32Stream) {
    // Over the full int range the draw is min + the raw 32-bit output, which
    // pins the generator to the published PCG32 sequence (seed 42, stream 54)
    // on every compiler.
    Random::InitState(42);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) {
        int64_t v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_EQ(static_cast<uint32_t>(v - INT_MIN), e);
    }
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-3, 2}, {10, 11}, {-7, -4}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::vector<int> seen(static_cast<size_t>(static_cast<int64_t>(c.max) - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<size_t>(static_cast<int64_t>(v) - c.min)];
        }
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "never drew " << c.min + int(i);
    }
}

TEST(Random, IntRangeFullSpanStaysInBounds) {
    Random::InitState(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntRangeIsRoughlyUniform) {
    // Catches a mapping that favours or skips part of the range.
    Random::InitState(99);
    int counts[3] = {};
    const int n = 300000;
    for (int i = 0; i < n; ++i) ++counts[Random::Range(0, 3)];
    for (int c : counts) EXPECT_NEAR(c, n / 3, n / 100);
}

TEST(Random, EmptyOrInvertedIntRangeReturnsMin) {
    const int cases[][2] = {{5, 5}, {7, 3}, {-1, -1}, {INT_MAX, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(Random::Range(c[0], c[1]), c[0]);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {-1, 1}, {-1e30f, 1e30f}, {-3.4e38f, 3.4e38f}, {1e-7f, 3e-7f}};
    Random::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        float lo = c.max, hi = c.min;
        for (int i = 0; i < 20000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Spread across the range rather than stuck at one end.
        EXPECT_LT(lo, c.min + (c.max - c.min) * 0.01f);
        EXPECT_GT(hi, c.max - (c.max - c.min) * 0.01f);
    }
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

TEST(Random, ValueReachesBothEnds) {
    // Each end is one of 2^24 equally likely steps; from a fixed seed the
    // search is deterministic and ends long before the cap.
    Random::InitState(1);
    bool zero = false, one = false;
    for (int i = 0; i < (1 << 28) && !(zero && one); ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        zero |= v == 0.0f;
        one |= v == 1.0f;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one);
}

}  // namespace
}  // namespace lp
