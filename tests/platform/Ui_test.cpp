/*
 * Checks the way from rect transforms to canvas corners to draw commands: layout from anchors and
 * pivots, canvas scaling, image fills, draw order and text placement. Many tests run a table of
 * cases on one canvas and name the failing case through its text. Layout and screen points have y
 * up from the bottom left, while draw commands have y down from the top, so a height y turns into
 * 960 - y on the default screen. Draw() builds a new list from the current state at each call, so
 * it must be called again after a change, but no frame has to run first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/UIText.h"
#include "platform/UiSystem.h"

using namespace lp;

namespace {

// The size is added to the span between the anchors: with anchors 0 and 1 across a 200 wide
// parent, a size of -20 gives 180. With equal anchors the span is 0 and the size is the plain
// width or height. The position moves the pivot away from its anchor point.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // in the 200x100 parent, origin at its bottom left
};

// WithParamInterface adds only GetParam(), so the test can take its parameter and still use the
// UiTest fixture as its one test base.
class UiRectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiRectLayoutTest, PlacesChildInParentRectangle) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->transform(), "panel", {0, 0}, {200, 100});
    RectTransform* child = MakeRect(panel->transform(), "child", c.pos, c.size);
    // The anchors and pivot change after position and size were set, yet the expected rectangle
    // comes from the final values of all five.
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;

    Rect r = child->rectInParent();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f) << c.what;
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f) << c.what;

    // The panel sits centred on the 540x960 canvas, so its corner is (170, 430).
    Vector2 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole rectangle
    // when nothing is rotated.
    child->GetCanvasCorners(corners);
    EXPECT_NEAR(corners[0].x, 170 + c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(corners[0].y, 430 + c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(corners[2].x, 170 + c.expected.x + c.expected.w, 1e-3f) << c.what;
    EXPECT_NEAR(corners[2].y, 430 + c.expected.y + c.expected.h, 1e-3f) << c.what;
}

// In the top-right case the anchor (200, 100) plus (-10, -5) puts the child's top right corner at
// (190, 95); taking off 50x20 gives (140, 75). Test names may hold only letters, digits and
// underscores, so they are built from the index and the descriptive text goes into the failure
// messages instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 20}, {75, 40, 50, 20}},
        LayoutCase{"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {10, 5, 50, 20}},
        LayoutCase{"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {140, 75, 50, 20}},
        LayoutCase{"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 200, 100}},
        LayoutCase{"stretched with inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {10, 5, 180, 90}},
        LayoutCase{"stretched across, pivot at bottom", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 10}, {-40, 30},
                   {20, 60, 160, 30}},
        LayoutCase{"top-left pivot", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {40, 40}, {100, 10, 40, 40}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiTest, OffsetsMoveOneEdgePairAndKeepTheOther) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->transform(), "panel", {0, 0}, {200, 100});
    RectTransform* child = MakeRect(panel->transform(), "child", {0, 0}, {0, 0});
    child->StretchToParent();
    child->SetOffsetMin({10, 0});   // left edge 10 in
    // Offsets are measured from the anchors, here the parent's edges, so a positive minimum and a
    // negative maximum both move inwards. The second call must leave the left edge at 10: the
    // width becomes 200 - 10 - 20 = 170 and the height stays 100.
    child->SetOffsetMax({-20, 0});  // right edge 20 in
    Rect r = child->rectInParent();
    EXPECT_NEAR(r.x, 10, 1e-4f);
    EXPECT_NEAR(r.w, 170, 1e-4f);
    EXPECT_NEAR(r.h, 100, 1e-4f);
    EXPECT_NEAR(child->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(child->offsetMax().x, -20, 1e-4f);
}

TEST_F(UiTest, ParentScaleAndRotationCarryToChildCorners) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->transform(), "panel", {0, 0}, {200, 100});
    RectTransform* child = MakeRect(panel->transform(), "child", {50, 0}, {20, 20});
    panel->transform()->localScale = {2, 2, 1};
    Vector2 c[4];
    child->GetCanvasCorners(c);
    // Child centre 50 right of the panel's pivot, doubled about that pivot.
    EXPECT_NEAR((c[0].x + c[2].x) / 2, 270 + 100, 1e-3f);
    // The size doubles along with the distance: 20 * 2 = 40.
    EXPECT_NEAR(c[2].x - c[0].x, 40, 1e-3f);

    panel->transform()->localScale = {1, 1, 1};
    panel->transform()->localEulerZ = 90;
    child->GetCanvasCorners(c);
    // A quarter turn anticlockwise takes the child's offset (50, 0) to (0, 50). The middle of two
    // opposite corners is the centre at any angle, so the check does not depend on where each
    // corner ends up.
    EXPECT_NEAR((c[0].x + c[2].x) / 2, 270, 1e-3f);
    EXPECT_NEAR((c[0].y + c[2].y) / 2, 480 + 50, 1e-3f);
}

struct ScaleCase {
    int w, h;
    float match;
    float expected;
};

// The reference is 540x960. A match of 0 uses the width ratio and 1 the height ratio; between them
// the ratios are blended as powers, not averaged. For 1080x960 the ratios are 2 and 1, so a match
// of 0.5 gives the square root of 2, not 1.5.
TEST_F(UiTest, CanvasScalesReferenceResolutionToScreen) {
    const ScaleCase cases[] = {
        {540, 960, 0.5f, 1},    {1080, 1920, 0.5f, 2},         {270, 480, 0, 0.5f},
        {1080, 960, 0, 2},      {1080, 960, 1, 1},              {1080, 960, 0.5f, std::sqrt(2.0f)},
        {1080, 960, 7, 1},  // the match factor is clamped to 0..1
    };
    Canvas* canvas = MakeCanvas();
    for (const ScaleCase& c : cases) {
        // The same canvas serves all cases, so its scale has to follow the screen size and match
        // factor in force at each call. The fixture puts the shared screen size back afterwards.
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->size().x, c.w / c.expected, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.h / c.expected, 1e-2f);
    }
}

TEST_F(UiTest, BadReferenceResolutionIsReportedOnceAndFallsBack) {
    LogCapture log;
    Canvas* canvas = MakeCanvas();
    // A width of 0 cannot be used to form a ratio. The fallback gives 2 on a 1080x1920 screen, the
    // same as a 540x960 reference would.
    canvas->referenceResolution = {0, 960};
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-4f);
    // The result is not needed: asking a second time shows that the message is not logged again.
    canvas->scaleFactor();
    EXPECT_EQ(log.Count("reference resolution"), 1);
}

TEST_F(UiTest, ButtonOnScaledCanvasIsHitWhereItIsDrawn) {
    Screen::SetSize(1080, 1920);  // canvas scale 2
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {100, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    // The button's centre is at x = (270 + 100) * 2 = 740 and it reaches 100 px each way, so 90 is
    // inside and 110 outside. Ignoring the canvas scale in hit testing would miss both.
    Tap({(270 + 100) * 2 + 90, 480 * 2});  // inside: the button is 200 px wide on screen
    Tap({(270 + 100) * 2 + 110, 480 * 2});  // outside
    // Long enough for the second tap's delay to run out too, so a wrong hit outside the button
    // would show up as a count of 2.
    Frame(20);
    EXPECT_EQ(clicks, 1);
}

// ---- Drawing ----

std::shared_ptr<Sprite> TestSprite() { return Sprite::Whole(Texture::Create(64, 32)); }

struct FillCase {
    const char* what;
    UIImage::FillMethod method;
    int origin;
    float amount;
    Vector2 center;  // screen pixels, y down
    Vector2 size;
    Rect src;
};

// The drawn area and the part of the 64x32 texture shrink together, so the picture is cut off and
// not squeezed. The left quarter is 200 / 4 = 50 wide with its centre at 170 + 25 = 195 and takes
// 64 / 4 = 16 texture columns. The bottom half takes texture rows 16 to 32, as these also count
// downwards.
TEST_F(UiTest, FilledImagesDrawOnlyTheirFilledPart) {
    // A 200x100 image centred on the screen: x 170..370, y 430..530 (y up).
    const FillCase cases[] = {
        {"left quarter", UIImage::FillMethod::Horizontal, UIImage::kOriginLeft, 0.25f, {195, 480}, {50, 100},
         {0, 0, 16, 32}},
        {"right quarter", UIImage::FillMethod::Horizontal, UIImage::kOriginRight, 0.25f, {345, 480}, {50, 100},
         {48, 0, 16, 32}},
        {"bottom half", UIImage::FillMethod::Vertical, UIImage::kOriginBottom, 0.5f, {270, 505}, {200, 50},
         {0, 16, 64, 16}},
        {"top half", UIImage::FillMethod::Vertical, UIImage::kOriginTop, 0.5f, {270, 455}, {200, 50},
         {0, 0, 64, 16}},
        {"full", UIImage::FillMethod::Vertical, UIImage::kOriginTop, 1, {270, 480}, {200, 100}, {0, 0, 64, 32}},
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "bar", {0, 0}, {200, 100});
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->sprite = TestSprite();
    img->type = UIImage::Type::Filled;
    for (const FillCase& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        DrawList list = Draw();
        // This has to stop the test, because the next line reads the first command.
        ASSERT_EQ(list.commands.size(), 1u) << c.what;
        const DrawCommand& d = list.commands[0];
        EXPECT_EQ(d.kind, DrawCommand::Kind::Quad) << c.what;
        EXPECT_NEAR(d.center.x, c.center.x, 1e-3f) << c.what;
        EXPECT_NEAR(d.center.y, c.center.y, 1e-3f) << c.what;
        EXPECT_NEAR(d.size.x, c.size.x, 1e-3f) << c.what;
        EXPECT_NEAR(d.size.y, c.size.y, 1e-3f) << c.what;
        EXPECT_NEAR(d.src.x, c.src.x, 1e-3f) << c.what;
        EXPECT_NEAR(d.src.y, c.src.y, 1e-3f) << c.what;
        EXPECT_NEAR(d.src.w, c.src.w, 1e-3f) << c.what;
        EXPECT_NEAR(d.src.h, c.src.h, 1e-3f) << c.what;
    }
    // An empty fill adds no command at all, not one of zero size.
    img->SetFillAmount(0);
    EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(UiTest, FillAmountIsClampedToUnitRange) {
    Canvas* canvas = MakeCanvas();
    auto* img = MakeRect(canvas->transform(), "bar", {0, 0}, {10, 10})->gameObject()->AddComponent<UIImage>();
    img->SetFillAmount(3);
    EXPECT_EQ(img->fillAmount(), 1);
    img->SetFillAmount(-0.5f);
    EXPECT_EQ(img->fillAmount(), 0);
    // NaN compares false with any bound, so a clamp made of plain comparisons could let it
    // through. It has to end up as 0 here.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0);
}

// The region is only the box around the sweep. For three quarters it is the whole image, so that
// case rests on the area check.
struct RadialCase {
    const char* what;
    float amount;
    int origin;
    bool clockwise;
    Rect region;  // screen pixels the drawn cells must stay in (y down)
};

// A radial fill may be drawn as many cells, whose number is left open. The bounds check shows that
// they lie on the right side and the area check that there are enough of them.
TEST_F(UiTest, RadialFillCoversItsSweepOnly) {
    // A 200x200 image centred at screen (270, 480).
    const RadialCase cases[] = {
        {"half clockwise from bottom = left half", 0.5f, UIImage::kRadialBottom, true, {170, 380, 100, 200}},
        {"quarter clockwise from top = top right", 0.25f, UIImage::kRadialTop, true, {270, 380, 100, 100}},
        {"quarter anticlockwise from right = top right", 0.25f, UIImage::kRadialRight, false, {270, 380, 100, 100}},
        {"three quarters clockwise from left", 0.75f, UIImage::kRadialLeft, true, {170, 380, 200, 200}},
    };
    Canvas* canvas = MakeCanvas();
    auto* img = MakeRect(canvas->transform(), "dial", {0, 0}, {200, 200})->gameObject()->AddComponent<UIImage>();
    img->type = UIImage::Type::Filled;
    img->fillMethod = UIImage::FillMethod::Radial360;
    for (const RadialCase& c : cases) {
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        DrawList list = Draw();
        ASSERT_FALSE(list.commands.empty()) << c.what;
        float area = 0;
        for (const DrawCommand& d : list.commands) {
            // Taking the absolute value keeps cells of negative size from cancelling others in the
            // sum. Overlapping cells would count twice and push the total up.
            area += std::fabs(d.size.x * d.size.y);
            EXPECT_GE(d.center.x - d.size.x / 2, c.region.x - 1e-2f) << c.what;
            EXPECT_LE(d.center.x + d.size.x / 2, c.region.x + c.region.w + 1e-2f) << c.what;
            EXPECT_GE(d.center.y - d.size.y / 2, c.region.y - 1e-2f) << c.what;
            EXPECT_LE(d.center.y + d.size.y / 2, c.region.y + c.region.h + 1e-2f) << c.what;
        }
        // Cells only approximate a slanted edge, hence the 2% of the image allowed: a quarter fill
        // may cover 10000 px, give or take 800.
        EXPECT_NEAR(area / (200.0f * 200.0f), c.amount, 0.02f) << c.what;
    }
}

TEST_F(UiTest, DrawOrderFollowsCanvasOrderThenHierarchy) {
    // The canvas with the higher order is created first, so creation order alone would give a
    // wrong result.
    Canvas* front = MakeCanvas(5);
    Canvas* back = MakeCanvas(0);
    auto mark = [](Transform* parent, const char* name, float id) {
        auto* img = MakeRect(parent, name, {0, 0}, {10, 10})->gameObject()->AddComponent<UIImage>();
        // The red channel carries the id, 3 being stored as 0.3, so that each draw command can be
        // traced to its image. Reading it back rounds, because 0.3 * 10 need not be exactly 3 in
        // floats.
        img->color = {id / 10, 0, 0, 1};
        return img;
    };
    mark(front->transform(), "front", 5);
    UIImage* parent = mark(back->transform(), "parent", 1);
    UIImage* first = mark(parent->transform(), "first", 2);
    mark(parent->transform(), "second", 3);
    UIImage* hidden = mark(back->transform(), "hidden", 9);
    hidden->gameObject()->SetActive(false);

    auto order = [] {
        std::vector<int> ids;
        for (const DrawCommand& d : Draw().commands) ids.push_back(static_cast<int>(std::lround(d.color.r * 10)));
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 5}));
    // Only the two siblings change places. Their parent is still drawn before them and the front
    // canvas after them, and the inactive image with id 9 stays out of both lists.
    first->transform()->SetAsLastSibling();
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 2, 5}));
}

TEST_F(UiTest, TextIsAnchoredByAlignment) {
    Canvas* canvas = MakeCanvas();
    auto* t = MakeRect(canvas->transform(), "label", {0, 0}, {200, 100})->gameObject()->AddComponent<UIText>();
    t->text = "Score";
    t->fontSize = 40;
    t->alignment = TextAnchor::UpperLeft;
    DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.commands[0].text, "Score");
    // For text the command's centre holds the anchor point picked by the alignment, not the middle
    // of the text. Upper left is the rectangle's corner (170, 530) with y up, which is 960 - 530 =
    // 430 with y down.
    EXPECT_NEAR(list.commands[0].center.x, 170, 1e-3f);
    EXPECT_NEAR(list.commands[0].center.y, 960 - 530, 1e-3f);
    EXPECT_NEAR(list.commands[0].size.y, 40, 1e-3f);
    t->alignment = TextAnchor::LowerRight;
    list = Draw();
    EXPECT_NEAR(list.commands[0].center.x, 370, 1e-3f);
    EXPECT_NEAR(list.commands[0].center.y, 960 - 430, 1e-3f);
}

}  // namespace
