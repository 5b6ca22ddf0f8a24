/*
 * Checks the arithmetic between an SDL window and the portrait game screen, with tables of cases
 * and no window opened. The steps under test chain together: PlanWindow picks the window and
 * logical sizes, Letterbox::Fit turns a drawable and a logical size into an offset and a scale,
 * and WindowToScreen undoes both for a pointer position. A separate check sorts real pointer
 * events from synthetic ones. The tests share no state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/Letterbox.h"

using namespace lp;

namespace {

// SDL can report one touch again as a mouse event with a reserved device id, and a mouse as a
// finger in the same way; letting both through would count one press twice. Each reserved id rules
// out one kind of event only, so kind and device are judged together.
TEST(SdlInput, SyntheticPointerEventsAreDropped) {
    struct Case {
        PointerEventKind kind;
        int64_t device;
        bool real;
    };
    const std::vector<Case> cases = {
        {PointerEventKind::MouseButton, 0, true},
        {PointerEventKind::MouseMotion, 0, true},
        {PointerEventKind::MouseButton, 3, true},
        {PointerEventKind::MouseButton, kTouchMouseId, false},
        {PointerEventKind::MouseMotion, kTouchMouseId, false},
        {PointerEventKind::Finger, 7, true},
        {PointerEventKind::Finger, 0, true},
        {PointerEventKind::Finger, kMouseTouchId, false},
        // A touch device id that happens to equal the mouse-from-touch id is still a real touch.
        {PointerEventKind::Finger, kTouchMouseId, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRealPointerEvent(c.kind, c.device), c.real)
            << "kind " << static_cast<int>(c.kind) << " device " << c.device;
}

// The smaller size ratio is the scale and the spare length is split into equal bars: 270 x 960
// gives min(0.5, 1) = 0.5, a picture 480 high, and y = (960 - 480) / 2 = 240.
TEST(SdlInput, LetterboxKeepsTheAspect) {
    struct Case {
        int dw, dh;
        float x, y, scale;
    };
    // 540 x 960 logical screen in drawables of various shapes.
    const std::vector<Case> cases = {
        {540, 960, 0, 0, 1},    {1080, 1920, 0, 0, 2},    {1080, 960, 270, 0, 1},
        {540, 1200, 0, 120, 1}, {270, 960, 0, 240, 0.5f},
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::Fit(c.dw, c.dh, 540, 960);
        EXPECT_FLOAT_EQ(b.x, c.x) << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(b.y, c.y) << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.dw << "x" << c.dh;
    }
    // Even empty sizes must give a positive scale, because mapping a point back undoes it.
    Letterbox degenerate = Letterbox::Fit(0, 0, 0, 0);
    EXPECT_GT(degenerate.scale, 0.0f);
}

TEST(SdlInput, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        int ww, wh, dw, dh;
        Vector2 window, screen;
    };
    // Window points are first scaled to drawable pixels. In the last row {540, 240} becomes {1080,
    // 480}; taking off the 540 bar and halving gives {270, 240}, and flipping y gives 960 - 240 =
    // 720. Points in a bar clamp to the nearest screen edge.
    const std::vector<Case> cases = {
        {"top left", 540, 960, 540, 960, {0, 0}, {0, 960}},
        {"bottom right", 540, 960, 540, 960, {540, 960}, {540, 0}},
        {"middle", 540, 960, 540, 960, {270, 480}, {270, 480}},
        {"high density", 540, 960, 1080, 1920, {135, 240}, {135, 720}},
        {"wide window", 1080, 960, 1080, 960, {270, 0}, {0, 960}},
        {"wide window, right edge", 1080, 960, 1080, 960, {810, 960}, {540, 0}},
        {"tall window", 540, 1200, 540, 1200, {270, 600}, {270, 480}},
        {"doubled window", 1080, 1920, 1080, 1920, {540, 480}, {270, 720}},
        {"in the left bar", 1080, 960, 1080, 960, {100, 480}, {0, 480}},
        {"in the bottom bar", 540, 1200, 540, 1200, {270, 1190}, {270, 0}},
        {"high density and wide", 1080, 960, 2160, 1920, {540, 240}, {270, 720}},
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::Fit(c.dw, c.dh, 540, 960);
        Vector2 got = b.WindowToScreen(c.window, c.ww, c.wh, c.dw, c.dh);
        EXPECT_NEAR(got.x, c.screen.x, 1e-3f) << c.what;
        EXPECT_NEAR(got.y, c.screen.y, 1e-3f) << c.what;
    }
}

}  // namespace

// Shrinking keeps the shape and cuts fractions: at height 680 the default width is 540 * 680 / 960
// = 382.5, so 382. A usable size of 0 sets no limit.
TEST(SdlInput, TheWindowFitsTheDisplayAndStaysPortrait) {
    const struct {
        int w, h, usableW, usableH;
        int windowW, windowH, logicalW, logicalH;
    } cases[] = {
        // The default on a 1366 x 768 screen (728 usable under a task bar): shrunk to fit, same shape.
        {540, 960, 1366, 728, 382, 680, 540, 960},
        // Room enough: as asked.
        {540, 960, 1920, 1040, 540, 960, 540, 960},
        {720, 1280, 0, 0, 720, 1280, 720, 1280},
        // A landscape window shows the portrait game letterboxed.
        {960, 540, 1920, 1040, 960, 540, 540, 960},
        {1920, 1080, 1366, 728, 1208, 680, 540, 960},
    };
    for (const auto& c : cases) {
        const WindowPlan p = PlanWindow(c.w, c.h, c.usableW, c.usableH);
        EXPECT_EQ(p.windowW, c.windowW) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(p.windowH, c.windowH) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(p.logicalW, c.logicalW) << c.w << "x" << c.h;
        EXPECT_EQ(p.logicalH, c.logicalH) << c.w << "x" << c.h;
        if (c.usableW > 0) EXPECT_LE(p.windowH, c.usableH) << "the title bar must stay on screen";
    }
    // The landscape window's picture: full height, bars left and right.
    const Letterbox box = Letterbox::Fit(960, 540, 540, 960);
    // The scale is 540 / 960 = 0.5625, so the picture is 303.75 wide and x is 328.125.
    EXPECT_FLOAT_EQ(box.y, 0);
    EXPECT_GT(box.x, 300);
}
