// When the window's loop slows to the ambient rate, and what brings the full
// rate back.

#include <gtest/gtest.h>

#include "platform/CalmPacing.h"

using namespace lp;

namespace {

constexpr double kScreen = 540.0 * 960.0;

// A frame of a screen on which only ambient motion moves: every third frame
// an ambient step drawing `ambient` of the picture, the others drawing `stray`.
CalmPacing::Frame Idle(int n, double ambient, double stray = 0) {
    const bool step = n % 3 == 0;
    return {false, step, (step ? ambient : stray) * kScreen, kScreen};
}

// Frames fed until the pacing says calm; -1 when it never does within limit.
int FramesToCalm(CalmPacing& p, double ambient, double stray, int limit = 400) {
    for (int n = 0; n < limit; ++n)
        if (p.Next(Idle(n, ambient, stray))) return n + 1;
    return -1;
}

TEST(CalmPacing, ASecondOfOnlyAmbientMotionSlowsTheLoop) {
    struct Case {
        const char* what;
        double ambient, stray;
        bool calms;
    };
    const Case cases[] = {
        {"nothing moves", 0, 0, true},
        {"big ambient steps (a breathing character)", 0.45, 0, true},
        {"a little drawing between the steps (a blink)", 0.1, 0.02, true},
        {"real motion between the steps (a flying bubble)", 0.1, 0.08, false},
    };
    for (const Case& c : cases) {
        CalmPacing p;
        const int n = FramesToCalm(p, c.ambient, c.stray);
        if (c.calms)
            EXPECT_EQ(n, CalmPacing::kFramesToCalm) << c.what;
        else
            EXPECT_EQ(n, -1) << c.what;
    }
}

TEST(CalmPacing, InputOrDrawingBeyondTheAmbientMotionBringsTheFullRateBack) {
    struct Case {
        const char* what;
        CalmPacing::Frame frame;
        bool staysCalm;
    };
    const Case cases[] = {
        {"another ambient step", {false, true, 0.40 * kScreen, kScreen}, true},
        {"a step a little larger", {false, true, 0.55 * kScreen, kScreen}, true},
        {"an input event", {true, true, 0, kScreen}, false},
        {"a popup over the whole picture", {false, true, 1.0 * kScreen, kScreen}, false},
    };
    for (const Case& c : cases) {
        CalmPacing p;
        ASSERT_GT(FramesToCalm(p, 0.40, 0), 0) << c.what;
        EXPECT_EQ(p.Next(c.frame), c.staysCalm) << c.what;
        EXPECT_EQ(p.calm(), c.staysCalm) << c.what;
    }
}

TEST(CalmPacing, AScreenThatHardlyDrawsWakesForAnySmallNewThing) {
    CalmPacing p;
    ASSERT_GT(FramesToCalm(p, 0.001, 0.001), 0);
    EXPECT_TRUE(p.Next({false, true, 0.02 * kScreen, kScreen})) << "under the stray share";
    EXPECT_FALSE(p.Next({false, true, 0.05 * kScreen, kScreen})) << "a hint appearing";
}

TEST(CalmPacing, AfterWakingItTakesAnotherCalmSecond) {
    CalmPacing p;
    ASSERT_GT(FramesToCalm(p, 0.2, 0), 0);
    EXPECT_FALSE(p.Next({true, false, 0, kScreen}));
    for (int n = 0; n < CalmPacing::kFramesToCalm - 1; ++n) EXPECT_FALSE(p.Next(Idle(n, 0.2))) << n;
    EXPECT_TRUE(p.Next(Idle(0, 0.2)));
}

}  // namespace
