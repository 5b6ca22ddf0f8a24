// The damage tracker: which parts of the screen a new draw list changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/DrawDamage.h"

using namespace lp;

namespace {

// The centre is the middle of the square, so the default size at {100, 100} spans 80 to 120 both
// ways. The expected rectangles in these tests rest on that. A test that needs another kind or a
// turn sets it on the returned command.
DrawCommand Quad(std::shared_ptr<Texture> tex, Vector2 center, float size = 40) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = std::move(tex);
    c.src = {0, 0, 8, 8};
    c.center = center;
    c.size = {size, size};
    return c;
}

// Text gives just a height; the width stays 0 and the bounds have to come from the string. For a
// rectangle the same zero width means nothing is drawn, as the last test checks.
DrawCommand Label(const std::string& text, Vector2 at) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.center = at;
    c.size = {0, 20};
    return c;
}

// Asks whether the damage is large enough at one point. It says nothing about damage that is too
// large, so the tests pair it with Within().
bool Covers(const std::vector<Rect>& damage, Vector2 p) {
    for (const Rect& r : damage)
        if (r.Contains(p)) return true;
    return false;
}

// Every damaged pixel lies within one of the allowed boxes (merging may join them).
bool Within(const std::vector<Rect>& damage, std::initializer_list<Rect> allowed) {
    // Grows to the union of the allowed boxes, so the gap between them passes too. With 80..120
    // and 140..180 allowed, damage at 130 is accepted. The list must hold at least one box, since
    // the first is read unconditionally.
    Rect all = *allowed.begin();
    for (const Rect& a : allowed) {
        // The far edges are taken before x and y move: once all.x is lowered, all.x + all.w would
        // no longer be the old right edge.
        const float x1 = std::max(all.x + all.w, a.x + a.w), y1 = std::max(all.y + all.h, a.y + a.h);
        all.x = std::min(all.x, a.x);
        all.y = std::min(all.y, a.y);
        all.w = x1 - all.x;
        all.h = y1 - all.y;
    }
    // The slack of 0.01 absorbs float rounding. Empty damage passes as well, so a test that
    // expects damage must also check for it.
    for (const Rect& r : damage)
        if (r.x < all.x - 0.01f || r.y < all.y - 0.01f || r.x + r.w > all.x + all.w + 0.01f ||
            r.y + r.h > all.y + all.h + 0.01f)
            return false;
    return true;
}

// Starts each test with a tracker that has already seen a known list, so the next Update() reports
// just what the test changed. Tests that need a first frame make their own tracker.
class DamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.width = 540;
        list.height = 960;
        list.clearColor = Color::Hex(0x102030);
        red = test::SolidTexture(8, 255, 0, 0);
        blue = test::SolidTexture(8, 0, 0, 255);
        // The tests address these by index: 0 to 3 are sprites near the four corners and 4 is the
        // label. Keep the order, and keep blue on command 1 alone, because cases that alter the
        // blue texture expect damage there and nowhere else.
        list.commands = {Quad(red, {100, 100}), Quad(blue, {400, 100}), Quad(red, {100, 800}), Quad(red, {400, 800}),
                         Label("Score 120", {270, 40})};
        // Uses up the first frame, which is reported as the whole screen; without it a later
        // one-sprite change would be hidden in full damage.
        ASSERT_TRUE(tracker.Update(list, damage));
    }

    DrawList list;
    // Held here as well as in the commands, so a test can alter a texture while the commands
    // pointing at it stay the same.
    std::shared_ptr<Texture> red, blue;
    DamageTracker tracker;
    std::vector<Rect> damage;
};

// The unchanged list is passed twice, so a frame without damage must also leave the tracker with a
// usable picture to compare against.
TEST_F(DamageTest, FirstFrameIsWholeAndAnUnchangedFrameDamagesNothing) {
    DamageTracker fresh;
    ASSERT_TRUE(fresh.Update(list, damage));
    EXPECT_TRUE(fresh.fullScreen());
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], (Rect{0, 0, 540, 960}));

    DrawList same = list;  // equal commands, other storage
    EXPECT_FALSE(fresh.Update(same, damage));
    EXPECT_TRUE(damage.empty());
    EXPECT_FALSE(fresh.Update(same, damage));
}

TEST_F(DamageTest, OneMovingSpriteDamagesOnlyItsOldAndNewPlace) {
    const Rect before = DrawBounds(list.commands[2]);
    // The sprite goes from about 80..120 by 780..820 to 140..180 by 740..780. The two places do
    // not overlap, so both have to be damaged: the old one to erase it, the new one to draw it.
    list.commands[2].center = {160, 760};
    const Rect after = DrawBounds(list.commands[2]);
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_FALSE(tracker.fullScreen());
    EXPECT_TRUE(Covers(damage, before.Center()));
    EXPECT_TRUE(Covers(damage, after.Center()));
    // A pixel inside the outer corners, to catch damage that reaches the centres but not the full
    // sprite.
    EXPECT_TRUE(Covers(damage, {before.x + 1, before.y + 1}));
    EXPECT_TRUE(Covers(damage, {after.x + after.w - 1, after.y + after.h - 1}));
    EXPECT_TRUE(Within(damage, {before, after}));
    // Index 2 is left out as the one that moved. The other centres lie outside the union of its
    // two places, so even merged damage must miss them.
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_FALSE(Covers(damage, list.commands[i].center)) << i;
}

// Each change damages the place of the command it touches, and nothing else.
TEST_F(DamageTest, EveryKindOfChangeIsSeen) {
    // The index names the command whose old place must be damaged. The change gets a copy of the
    // list, but textures are shared through pointers, so the two texture cases alter blue itself
    // and leave the commands equal.
    struct Case {
        const char* what;
        size_t index;
        std::function<void(DrawList&)> change;
    };
    const std::vector<Case> cases = {
        {"colour", 1, [](DrawList& l) { l.commands[1].color.a = 0.5f; }},
        {"size", 1, [](DrawList& l) { l.commands[1].size = {44, 40}; }},
        {"turn", 1, [](DrawList& l) { l.commands[1].rotation = 10; }},
        {"flip", 1, [](DrawList& l) { l.commands[1].size.x = -40; }},
        {"texture region", 1, [](DrawList& l) { l.commands[1].src.x = 1; }},
        {"other texture", 1, [this](DrawList& l) { l.commands[1].texture = red; }},
        {"blend", 1, [](DrawList& l) { l.commands[1].blend = BlendMode::Additive; }},
        {"grey", 1, [](DrawList& l) { l.commands[1].grayscale = true; }},
        {"clip", 1, [](DrawList& l) { l.commands[1].clip = {390, 90, 10, 10}; }},
        {"text", 4, [](DrawList& l) { l.commands[4].text = "Score 130"; }},
        {"text outline", 4, [](DrawList& l) { l.commands[4].outline = Color(0, 0, 0, 1); }},
        {"text anchor", 4, [](DrawList& l) { l.commands[4].anchor = TextAnchor::UpperLeft; }},
        {"texture pixels", 1, [this](DrawList&) { blue->MutablePixels()[0] = 7; }},
        {"smoothing", 1, [this](DrawList&) { blue->smooth = !blue->smooth; }},
        {"removed", 4, [](DrawList& l) { l.commands.pop_back(); }},
    };
    // A new tracker per case takes the current state as its baseline, so pixels altered by an
    // earlier case do not count as a change in a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageTracker t;
        ASSERT_TRUE(t.Update(list, damage));
        DrawList next = list;
        const Rect before = DrawBounds(list.commands[c.index]);
        c.change(next);
        ASSERT_TRUE(t.Update(next, damage));
        EXPECT_FALSE(t.fullScreen());
        EXPECT_TRUE(Covers(damage, before.Center()));
        // A removed command has no new place, so its old one stands in for both. With the clip,
        // the new place is just 390..400 by 90..100, yet the old centre at (400, 100) must still
        // be covered because the sprite vanishes around it.
        EXPECT_TRUE(Within(damage, {before, c.index < next.commands.size() ? DrawBounds(next.commands[c.index]) : before}));
        blue->smooth = true;
    }
}

// Comparing commands index by index would report everything behind the insertion as changed. The
// second insertion, in the middle, is measured against the list that already holds the first.
TEST_F(DamageTest, AnAddedCommandDamagesItsPlaceWhereverItFallsInTheOrder) {
    // At the front every index shifts; nothing but the newcomer changed.
    list.commands.insert(list.commands.begin(), Quad(blue, {270, 480}, 30));
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_TRUE(Covers(damage, {270, 480}));
    EXPECT_TRUE(Within(damage, {DrawBounds(list.commands[0])}));

    list.commands.insert(list.commands.begin() + 3, Quad(red, {270, 300}, 30));
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_TRUE(Within(damage, {DrawBounds(list.commands[3])}));
}

TEST_F(DamageTest, SwappedDrawingOrderDamagesTheCommandsThatMoved) {
    // Two overlapping sprites change which is on top.
    list.commands.push_back(Quad(red, {270, 480}));
    // The two span 250..290 and 270..310, so x = 280 lies in the strip where the order shows. The
    // first Update() takes them in; after that the swap changes no command, just which is drawn
    // last.
    list.commands.push_back(Quad(blue, {290, 480}));
    ASSERT_TRUE(tracker.Update(list, damage));
    std::swap(list.commands[5], list.commands[6]);
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_TRUE(Covers(damage, {280, 480}));
    EXPECT_TRUE(Within(damage, {DrawBounds(list.commands[5]), DrawBounds(list.commands[6])}));
}

// Equal commands have to be matched one for one. A tracker that just asked whether the old command
// still occurs in the new list would find its twin and miss the removal.
TEST_F(DamageTest, OneOfTwoIdenticalCommandsGoing) {
    list.commands.push_back(list.commands[0]);
    ASSERT_TRUE(tracker.Update(list, damage));
    list.commands.pop_back();
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_TRUE(Covers(damage, {100, 100}));
    EXPECT_TRUE(Within(damage, {DrawBounds(list.commands[0])}));
}

// The changes pile up on one list and one tracker, so the expected rectangle is read from the
// list: its width is 600 from the second step on. Invalidate() alters no command, yet the next
// Update() must report damage. The last sprite spans the full width and y from 30 to 930, about
// 94% of the screen.
TEST_F(DamageTest, NewScreenClearColourOrLostPictureRedrawsEverything) {
    const std::vector<std::function<void()>> changes = {
        [&] { list.clearColor = Color::Black(); },
        [&] { list.width = 600; },
        [&] { tracker.Invalidate(); },
        // Changes over most of the screen are cheaper drawn in one go.
        [&] { list.commands.push_back(Quad(red, {270, 480}, 900)); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        ASSERT_TRUE(tracker.Update(list, damage));
        EXPECT_TRUE(tracker.fullScreen());
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0], (Rect{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)}));
    }
}

// Sixty sprites of 6 px stand 8.5 and 15 px apart, so they do not touch and would give more
// rectangles than the limit allows. Joining them may damage extra pixels but must not drop a
// changed one. Index 5 is the first after the fixture's own commands.
TEST_F(DamageTest, ScatteredChangesStayFewRectangles) {
    for (int i = 0; i < 60; ++i) list.commands.push_back(Quad(red, {20.0f + 8.5f * i, 20.0f + 15.0f * i}, 6));
    ASSERT_TRUE(tracker.Update(list, damage));
    for (size_t i = 5; i < list.commands.size(); ++i) list.commands[i].center.x += 3;
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_LE(damage.size(), DamageTracker::kMaxRects);
    for (size_t i = 5; i < list.commands.size(); ++i) EXPECT_TRUE(Covers(damage, list.commands[i].center)) << i;
}

// A sprite swinging behind the opaque bar across the top of the screen (the
// level's score bar hides the top row of the field) changes no pixel.
TEST(DamageUnderCover, AChangeWhollyUnderAnOpaqueRectangleDrawnAfterItDamagesNothing) {
    const auto red = test::SolidTexture(8, 255, 0, 0);
    // The bar covers x 0 to 540 and y 0 to 80. It hides what lies under it just when its colour is
    // opaque and its blend is Alpha, so both are parameters.
    auto bar = [](Color colour, BlendMode blend = BlendMode::Alpha) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Rect;
        c.center = {270, 40};
        c.size = {540, 80};
        c.color = colour;
        c.blend = blend;
        return c;
    };
    const Color opaque = Color::Hex(0x0b1026);
    Color seeThrough = opaque;
    seeThrough.a = 0.9f;
    struct Case {
        const char* what;
        std::vector<DrawCommand> before, after;
        bool damages;
    };
    const DrawCommand sprite = Quad(red, {180, 20}), label = Label("150", {270, 40});
    // Still hidden after the turn: a 40 px square turned by 3 degrees reaches about 21 px from its
    // centre, so it spans roughly y 1 to 43.
    DrawCommand swung = sprite;
    swung.center = {186, 22};
    swung.rotation = -3;
    DrawCommand low = sprite;
    low.center = {180, 70};  // reaches below the bar
    // Moved to y 4 to 84, the bar uncovers the top rows and is itself a change, so it cannot hide
    // the sprite's move.
    DrawCommand barMoved = bar(opaque);
    barMoved.center.y = 44;
    const Case cases[] = {
        {"moves and turns under the bar", {sprite, bar(opaque), label}, {swung, bar(opaque), label}, false},
        {"comes and goes under it", {bar(opaque), label}, {sprite, bar(opaque), label}, false},
        {"the bar lets it show through", {sprite, bar(seeThrough), label}, {swung, bar(seeThrough), label}, true},
        {"the bar adds light", {sprite, bar(opaque, BlendMode::Additive)}, {swung, bar(opaque, BlendMode::Additive)}, true},
        {"drawn over the bar", {bar(opaque), sprite, label}, {bar(opaque), swung, label}, true},
        {"reaches out from under it", {sprite, bar(opaque), label}, {low, bar(opaque), label}, true},
        {"the bar moves too", {sprite, bar(opaque), label}, {swung, barMoved, label}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.width = 540;
        list.height = 960;
        list.commands = c.before;
        DamageTracker tracker;
        std::vector<Rect> damage;
        ASSERT_TRUE(tracker.Update(list, damage));
        list.commands = c.after;
        // The return value and the rectangles must agree: false goes with an empty list, true with
        // at least one rectangle.
        EXPECT_EQ(tracker.Update(list, damage), c.damages);
        EXPECT_EQ(!damage.empty(), c.damages);
        // The lowered sprite spans y 50 to 90 and the bar ends at 80, so (180, 85) is on the part
        // that shows. The std::string makes this a comparison of text, not of pointers.
        if (c.what == std::string("reaches out from under it")) EXPECT_TRUE(Covers(damage, {180, 85}));
        // Hidden or not, the next frame compares with this one.
        EXPECT_FALSE(tracker.Update(list, damage));
    }
}

TEST_F(DamageTest, ADiagonalRowOfSmallChangesIsNotRedrawnAsItsWholeBox) {
    // The aiming dots: small sprites one after another along a slanted line from the launcher.
    const size_t first = list.commands.size();
    for (int i = 0; i < 30; ++i) list.commands.push_back(Quad(blue, {120.0f + 9.5f * i, 860.0f - 16.5f * i}, 18));
    ASSERT_TRUE(tracker.Update(list, damage));
    ASSERT_FALSE(tracker.fullScreen());
    // The row's bounding box is seeded from its first sprite; starting from the zero rectangle
    // would stretch it to the screen's corner. It comes to about 294 by 497 px, while the thirty
    // sprites together fill less than 10,000 of its roughly 146,000 px.
    Rect box{};
    for (size_t i = first; i < list.commands.size(); ++i) {
        const Rect b = DrawBounds(list.commands[i]);
        const float x1 = i == first ? b.x + b.w : std::max(box.x + box.w, b.x + b.w);
        const float y1 = i == first ? b.y + b.h : std::max(box.y + box.h, b.y + b.h);
        box.x = i == first ? b.x : std::min(box.x, b.x);
        box.y = i == first ? b.y : std::min(box.y, b.y);
        box.w = x1 - box.x;
        box.h = y1 - box.y;
    }
    float area = 0;
    // Overlapping rectangles count twice here, which makes the limit below stricter, as redrawing
    // them costs twice too.
    for (const Rect& r : damage) area += r.w * r.h;
    for (size_t i = first; i < list.commands.size(); ++i) EXPECT_TRUE(Covers(damage, list.commands[i].center)) << i;
    EXPECT_LE(damage.size(), DamageTracker::kMaxRects);
    EXPECT_LT(area, 0.4f * box.w * box.h) << "the damage follows the row, not the box around it";
    // Two changes side by side are still one rectangle.
    list.commands[1].center.x += 2;
    // The sprite goes from x 380..420 to 380..424, so its old and new places overlap and must be
    // joined.
    list.commands[1].size.x += 4;
    ASSERT_TRUE(tracker.Update(list, damage));
    EXPECT_EQ(damage.size(), 1u);
}

// Bounds may be too large but not too small, as pixels left out would keep the old picture. Hence
// the one-sided checks, and exact ones where a clip or an empty command decides the result.
TEST(DrawBounds, ReachEveryPixelACommandTouches) {
    DrawCommand c = Quad(nullptr, {100, 100}, 40);
    c.kind = DrawCommand::Kind::Rect;
    Rect r = DrawBounds(c);
    EXPECT_LE(r.x, 80);
    EXPECT_GE(r.x + r.w, 120);
    // A quad turned 45 degrees reaches out to its corners.
    c.rotation = 45;
    r = DrawBounds(c);
    // Half the diagonal of a 40 px square is about 28.28, so 28.3 asks for bounds slightly beyond
    // the exact corner.
    EXPECT_LE(r.x, 100 - 28.3f);
    EXPECT_GE(r.y + r.h, 100 + 28.3f);
    // A clip limits it; a clip that misses leaves nothing.
    c.clip = {100, 100, 10, 10};
    EXPECT_EQ(DrawBounds(c), (Rect{100, 100, 10, 10}));
    c.clip = {300, 300, 10, 10};
    EXPECT_EQ(DrawBounds(c).w, 0);
    // The clip that missed is taken away first, so that the zero width is what empties the bounds.
    c.clip = {};
    c.size = {0, 40};
    EXPECT_EQ(DrawBounds(c).w, 0);

    // Text anchored at its upper left grows right and down; turned, around its anchor.
    DrawCommand t = Label("Hello", {50, 50});
    t.anchor = TextAnchor::UpperLeft;
    r = DrawBounds(t);
    EXPECT_LE(r.x, 50);
    // Five letters at height 20 must be given at least 100 px: the bounds allow each letter a
    // width equal to the text height.
    EXPECT_GE(r.x + r.w, 50 + 5 * 20);
    EXPECT_LE(r.y, 50);
    EXPECT_GE(r.y + r.h, 50 + 20);
    t.anchor = TextAnchor::LowerRight;
    r = DrawBounds(t);
    EXPECT_LE(r.x, 50 - 5 * 20);
    EXPECT_LE(r.y, 50 - 20);
    // Anchored at the lower right, the text ran 100 px to the left; turned by 90 degrees, that
    // length must be allowed for below the anchor, down to y = 150.
    t.rotation = 90;
    r = DrawBounds(t);
    EXPECT_GE(r.y + r.h, 50 + 5 * 20);
    t.text.clear();
    EXPECT_EQ(DrawBounds(t).w, 0);
}

}  // namespace
