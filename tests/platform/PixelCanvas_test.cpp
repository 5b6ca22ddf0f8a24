/*
 * Draws on small canvases in memory and reads single pixels back to check coverage, blending and
 * conversion to a texture. Where a shape is painted in an opaque colour, alpha stands for
 * coverage: 1 is inside, 0 untouched, and values between form the soft edge. A pixel (x, y) is
 * judged at its centre, (x + 0.5, y + 0.5), and y grows downward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/PixelCanvas.h"

using namespace lp;

namespace {

float Alpha(const PixelCanvas& c, int x, int y) { return c.Get(x, y).a; }

// With opaque paint the sum is the painted area in pixels, with edge pixels counting by their
// share.
float TotalAlpha(const PixelCanvas& c) {
    float sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += Alpha(c, x, y);
    return sum;
}

// The area for radius 20.3 is about 1295 pixels, so the sum may be off by some 13; a ramp shifted
// by a quarter pixel would already add or lose about 32.
TEST(PixelCanvas, CircleIsOpaqueInsideAndSoftAtTheEdge) {
    PixelCanvas c(64, 64);
    c.FillCircle({32, 32}, 20.3f, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(Alpha(c, 32, 32), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(c, 32, 14), 1.0f);
    // Pixel 52's centre is 20.5 from the middle: just outside the edge, partly covered.
    float edge = Alpha(c, 52, 32);
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
    EXPECT_EQ(Alpha(c, 54, 32), 0.0f);
    EXPECT_EQ(Alpha(c, 2, 2), 0.0f);
    // The anti-aliased ramp neither gains nor loses area.
    EXPECT_NEAR(TotalAlpha(c), kPi * 20.3f * 20.3f, 0.01f * kPi * 20.3f * 20.3f);
    Color centre = c.Get(32, 32);
    EXPECT_FLOAT_EQ(centre.r, 1.0f);
    EXPECT_FLOAT_EQ(centre.g, 0.0f);
}

// Colours go in and come out unpremultiplied. Over opaque blue, half red leaves 1 · (1 - 0.5) =
// 0.5 of the blue and an alpha of 0.5 + 1 · 0.5 = 1.
TEST(PixelCanvas, OverBlendingOfStraightColours) {
    PixelCanvas c(2, 1);
    c.Clear(Color(0, 0, 1, 1));
    c.Blend(0, 0, Color(1, 0, 0, 0.5f));
    Color onBlue = c.Get(0, 0);
    EXPECT_NEAR(onBlue.r, 0.5f, 1e-6f);
    EXPECT_NEAR(onBlue.b, 0.5f, 1e-6f);
    EXPECT_NEAR(onBlue.a, 1.0f, 1e-6f);

    PixelCanvas t(1, 1);
    t.Blend(0, 0, Color(1, 0, 0, 0.5f));
    t.Blend(0, 0, Color(0, 1, 0, 0.5f));
    Color stacked = t.Get(0, 0);
    // Over a transparent pixel colour is not darkened: 0.25 red + 0.5 green over 0.75 alpha.
    EXPECT_NEAR(stacked.a, 0.75f, 1e-6f);
    EXPECT_NEAR(stacked.r, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(stacked.g, 2.0f / 3.0f, 1e-5f);
    // Coverage scales alpha; outside the canvas nothing happens.
    t.Blend(5, 5, Color::White());
    // Reading outside is allowed too and gives the clear colour.
    EXPECT_EQ(t.Get(5, 5), Color::Clear());
}

TEST(PixelCanvas, ToTextureUndoesPremultiplicationAndShrinksCleanly) {
    PixelCanvas c(4, 2);
    c.Blend(0, 0, Color(1, 0.5f, 0, 0.5f));
    // The right 2x2 block: two opaque white pixels and two transparent ones.
    c.Blend(2, 0, Color::White());
    c.Blend(3, 1, Color::White());
    auto full = c.ToTexture();
    ASSERT_EQ(full->width(), 4);
    ASSERT_EQ(full->height(), 2);
    const auto& px = full->pixels();
    // Alpha 0.5 must not dim the colour: red comes out as 255, not 128, while 0.5 · 255 = 127.5
    // rounds up to 128.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 128);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 128);
    EXPECT_TRUE(full->smooth);

    // Shrinks by 2, so a 2x2 block becomes one pixel. Bytes 4 to 7 hold the right block: two
    // opaque pixels out of four give alpha 0.5, thus 128.
    auto half = c.ToTexture(2, false);
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 1);
    const auto& hp = half->pixels();
    // Averaging white with transparent stays white at half alpha, not grey.
    EXPECT_EQ(hp[4], 255);
    EXPECT_EQ(hp[5], 255);
    EXPECT_EQ(hp[6], 255);
    EXPECT_EQ(hp[7], 128);
    EXPECT_FALSE(half->smooth);
}

// One row of the shape table. The listed pixels are checked for alpha 1 or 0, so none may lie on a
// soft edge.
struct ShapeCase {
    const char* what;
    std::function<void(PixelCanvas&)> draw;
    std::vector<std::pair<int, int>> covered;  // pixels fully covered
    std::vector<std::pair<int, int>> empty;    // pixels left untouched
};

TEST(PixelCanvas, ShapesCoverWhatTheyShould) {
    const Color white = Color::White();
    // The ring spans 27 to 33 from its middle, so (80, 50), at 30.5, is covered and (87, 50), at
    // 37.5, is not. The line's caps add 5 past its ends: 82.5 is within 85, 88.5 is not. The
    // computed star pixel is (67, 26), about 29 from the middle and between two tips, where the
    // outline draws in to 16.
    const std::vector<ShapeCase> cases = {
        {"ring", [&](PixelCanvas& c) { c.Ring({50, 50}, 30, 6, white); }, {{80, 50}, {50, 20}}, {{50, 50}, {87, 50}}},
        {"line with round caps",
         [&](PixelCanvas& c) { c.Line({20, 50}, {80, 50}, 10, white); },
         {{50, 50}, {50, 53}, {82, 50}, {17, 50}},
         {{50, 58}, {88, 50}, {12, 50}}},
        {"rounded rectangle",
         [&](PixelCanvas& c) { c.FillRoundedRect({20, 20, 60, 40}, 12, white); },
         {{50, 40}, {21, 40}, {50, 21}},
         {{20, 20}, {79, 59}, {50, 62}}},
        {"stroked rounded rectangle",
         [&](PixelCanvas& c) { c.StrokeRoundedRect({20, 20, 60, 40}, 8, 4, white); },
         {{50, 20}, {20, 40}},
         {{50, 40}, {14, 40}}},
        {"polygon",
         [&](PixelCanvas& c) { c.FillPolygon({{10, 10}, {90, 10}, {10, 90}}, white); },
         {{20, 20}, {45, 30}},
         {{80, 80}, {60, 60}}},
        {"star",
         [&](PixelCanvas& c) { c.FillStar({50, 50}, 40, 16, 5, 0, white); },
         {{50, 50}, {50, 14}},
         // Between the top tip and the next, at a radius beyond the inner one.
         {{50 + static_cast<int>(30 * std::sin(36 * kDeg2Rad)), 50 - static_cast<int>(30 * std::cos(36 * kDeg2Rad))},
          {50, 95}}},
        {"heart",
         [&](PixelCanvas& c) { c.FillHeart({50, 50}, 60, white); },
         {{50, 50}, {35, 35}, {65, 35}, {50, 70}},
         {{50, 24}, {22, 75}, {78, 75}}},
        {"diamond",
         [&](PixelCanvas& c) { c.FillDiamond({50, 50}, 20, 30, white); },
         {{50, 50}, {50, 24}, {34, 50}},
         {{35, 30}, {65, 70}}},
        {"triangle pointing up",
         [&](PixelCanvas& c) { c.FillTriangle({50, 50}, 30, 0, white); },
         {{50, 50}, {50, 24}, {30, 62}},
         {{30, 30}, {70, 30}, {50, 85}}},
        {"gradient rectangle",
         [&](PixelCanvas& c) { c.FillGradientRect({10, 10, 30, 30}, white, white); },
         {{10, 10}, {39, 39}},
         {{9, 10}, {40, 39}}},
    };
    for (const ShapeCase& s : cases) {
        PixelCanvas c(100, 100);
        s.draw(c);
        for (auto [x, y] : s.covered) EXPECT_FLOAT_EQ(Alpha(c, x, y), 1.0f) << s.what << " at " << x << "," << y;
        for (auto [x, y] : s.empty) EXPECT_EQ(Alpha(c, x, y), 0.0f) << s.what << " at " << x << "," << y;
        int partial = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) partial += Alpha(c, x, y) > 0.02f && Alpha(c, x, y) < 0.98f;
        // The rectangle from 10 to 40 has its edges on pixel borders, so it needs no partly
        // covered pixels and is left out.
        if (std::string(s.what) != "gradient rectangle") {
            EXPECT_GT(partial, 0) << s.what << " has soft edges";
        }
    }
}

// Painted segment by segment, the joint would come to 0.5 + 0.5 · 0.5 = 0.75, so coverage has to
// be joined before the colour is blended.
TEST(PixelCanvas, TranslucentPolylineIsOneShape) {
    PixelCanvas c(60, 60);
    c.Polyline({{10, 30}, {30, 30}, {30, 50}}, 6, Color(1, 1, 1, 0.5f));
    // The joint is covered by both segments but painted once.
    EXPECT_NEAR(Alpha(c, 30, 30), 0.5f, 1e-6f);
    EXPECT_NEAR(Alpha(c, 20, 30), 0.5f, 1e-6f);
    EXPECT_NEAR(Alpha(c, 30, 45), 0.5f, 1e-6f);
    EXPECT_EQ(Alpha(c, 20, 45), 0.0f);
}

// The sum of the channels stands in for brightness. Both outer samples lie well inside the radius,
// about 28 and 32 from the middle.
TEST(PixelCanvas, ShadedCircleIsLitFromTheUpperLeft) {
    PixelCanvas c(100, 100);
    c.FillShadedCircle({50, 50}, 40.3f, Color(0.2f, 0.4f, 0.9f, 1), 0.8f);
    Color lit = c.Get(30, 30), shade = c.Get(72, 72), middle = c.Get(50, 50);
    EXPECT_FLOAT_EQ(middle.a, 1.0f);
    EXPECT_GT(lit.r + lit.g + lit.b, middle.r + middle.g + middle.b);
    EXPECT_LT(shade.r + shade.g + shade.b, middle.r + middle.g + middle.b);
    EXPECT_GT(middle.b, middle.r) << "keeps its hue";
    float edge = Alpha(c, 90, 50);
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
}

// The samples lie about 0.7, 10.5 and 20.5 from the middle, so even the first may be slightly
// below the full 0.8. Pixel 81 is 31.5 out, beyond the radius.
TEST(PixelCanvas, GlowFadesToNothingAtItsRadius) {
    PixelCanvas c(100, 100);
    c.Glow({50, 50}, 30, Color(1, 0.8f, 0.3f, 0.8f));
    float a0 = Alpha(c, 50, 50), a1 = Alpha(c, 60, 50), a2 = Alpha(c, 70, 50);
    EXPECT_NEAR(a0, 0.8f, 0.05f);
    EXPECT_GT(a0, a1);
    EXPECT_GT(a1, a2);
    EXPECT_GT(a2, 0.0f);
    EXPECT_EQ(Alpha(c, 81, 50), 0.0f);
}

// Row 5 covers y from 5 to 6, inside the line's 4 to 6, so it is opaque up to both borders. The
// circles of radius 0 and -3 must leave (10, 10) clear.
TEST(PixelCanvas, DrawingOffTheCanvasIsClipped) {
    PixelCanvas c(20, 20);
    c.FillCircle({-50, -50}, 10, Color::White());
    c.Line({-100, 5}, {200, 5}, 2, Color::White());
    c.FillStar({15, 25}, 10, 4, 5, 0, Color::White());
    c.FillCircle({10, 10}, 0, Color::White());
    c.FillCircle({10, 10}, -3, Color::White());
    EXPECT_FLOAT_EQ(Alpha(c, 0, 5), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(c, 19, 5), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(c, 14, 19), 1.0f) << "the star's top arm, inside the canvas";
    EXPECT_EQ(Alpha(c, 10, 10), 0.0f);
    // A negative width becomes 0, and drawing on or converting the empty canvas must still work.
    PixelCanvas empty(-4, 3);
    EXPECT_EQ(empty.width(), 0);
    empty.FillCircle({1, 1}, 5, Color::White());
    EXPECT_EQ(empty.ToTexture()->width(), 0);
}

}  // namespace
