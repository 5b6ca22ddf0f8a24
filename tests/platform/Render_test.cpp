/*
 * Builds draw lists from small scenes and checks the commands themselves, without drawing a pixel.
 * A test sets up a camera and objects, calls Build, and compares order, position, size, rotation
 * and look with values worked out by hand at 96 pixels a unit. Table tests shut the engine down
 * before each case so that objects of the last one cannot add commands. The list belongs to the
 * fixture and is refilled by every Build, which one test uses to check that no field survives from
 * an earlier fill. The tests at the end cover textures whose pixels are painted on first read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RenderTestScene.h"
#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"

using namespace lp;
using namespace lp::test;

namespace {

// 540 x 960 pixels with 10 world units of height: 96 pixels a unit, the
// world origin at pixel (270, 480).
class DrawListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    // Returns the fixture's own list, so the next Build rewrites what the reference shows; a
    // reference to a command should not be kept across it.
    const DrawList& Build() {
        RenderSystem::Build(list);
        return list;
    }
    DrawList list;
};

// The tolerance is a hundredth of a pixel, enough for float rounding but not for a misplaced quad.
void ExpectNear(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenCreation) {
    struct Case {
        const char* name;
        int layer, order;
    };
    // Listed in creation order; each sits at its own x so commands can be told apart.
    const std::vector<Case> cases = {
        {"front", 2, -5}, {"back", -1, 100}, {"mid-b", 0, 3}, {"mid-a", 0, 1},
        {"tie-1", 0, 2},  {"tie-2", 0, 2},   {"low", 0, -7},  {"tie-3", 0, 2},
    };
    MakeCamera();
    for (size_t i = 0; i < cases.size(); ++i) {
        // Places the sprites from -2.5 to 1 unit, inside the 2.8125 units seen to either side, so
        // none is culled and neighbours are 48 pixels apart.
        SpriteRenderer* r = MakeSprite(cases[i].name, {-2.5f + 0.5f * static_cast<float>(i), 0, 0});
        r->sortingLayer = cases[i].layer;
        r->sortingOrder = cases[i].order;
    }
    const std::vector<std::string> want = {"back", "low", "mid-a", "tie-1", "tie-2", "tie-3", "mid-b", "front"};
    Build();
    ASSERT_EQ(list.commands.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        // Looks up the creation index of the wanted name and turns it into a pixel column. "back"
        // has index 1, so the first command must be centred at 270 - 2 * 96 = 78.
        size_t i = 0;
        while (i < cases.size() && cases[i].name != want[k]) ++i;
        float x = 270 + (-2.5f + 0.5f * static_cast<float>(i)) * 96;
        EXPECT_NEAR(list.commands[k].center.x, x, 0.01f) << "position " << k << " should be " << want[k];
    }
}

TEST_F(DrawListTest, TiesFollowTheObjectsThenTheOrderTheirRenderersWereAdded) {
    // All on one layer and order: creation decides. An object made first
    // draws first even when it gets a renderer last; on one object, the
    // renderer added first draws first, also after one before it is gone.
    MakeCamera();
    GameObject* older = GameObject::Create("older");
    SpriteRenderer* newer = MakeSprite("newer", {1, 0, 0});
    // The size is set through the density: size 2 gives 50 pixels a unit, so the 100-pixel texture
    // is 2 units or 192 screen pixels wide. The overlapping sprites can then be told apart by
    // width alone.
    auto add = [](GameObject* g, float size) {
        SpriteRenderer* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Whole(SolidTexture(100, 255, 255, 255), 100.0f / size);  // size world units wide
        return r;
    };
    SpriteRenderer* first = add(older, 1);
    SpriteRenderer* second = add(older, 2);
    SpriteRenderer* third = add(older, 3);
    // Rebuilds the list on each call, so every check sees the scene as it is at that moment.
    auto widths = [&] {
        std::vector<float> w;
        for (const DrawCommand& c : Build().commands) w.push_back(std::round(c.size.x / 96));
        return w;
    };
    EXPECT_EQ(widths(), (std::vector<float>{1, 2, 3, 1})) << "older's three, then newer";
    // Removes only the renderer, not its object; the remaining two must keep their order.
    GameObject::Destroy(first);
    Frame();
    EXPECT_EQ(widths(), (std::vector<float>{2, 3, 1}));
    // Added after the first one is gone, it must still come behind the third instead of filling
    // the gap, yet ahead of the younger object.
    SpriteRenderer* fourth = add(older, 4);
    EXPECT_EQ(widths(), (std::vector<float>{2, 3, 4, 1}));
    // Takes one renderer out by disabling it and another with its whole object, leaving widths 3
    // and 4.
    second->SetEnabled(false);
    GameObject::Destroy(newer->gameObject());
    Frame();
    EXPECT_EQ(widths(), (std::vector<float>{3, 4}));
    EXPECT_EQ(third->gameObject(), fourth->gameObject());
}

TEST_F(DrawListTest, MapsWorldToScreenThroughTheCamera) {
    struct Case {
        const char* what;
        Vector3 camera, position;
        Vector2 pivot;
        Vector2 center;
    };
    // Screen y grows downwards, so world (1, 2) lands at (270 + 96, 480 - 192). With the camera at
    // (1, -1) the same point is 3 units straight above it: 480 - 288 = 192. A bottom-left pivot
    // puts the quad's centre half a unit right and up, at (318, 432).
    const std::vector<Case> cases = {
        {"origin", {0, 0, -10}, {0, 0, 0}, {0.5f, 0.5f}, {270, 480}},
        {"up is up", {0, 0, -10}, {1, 2, 0}, {0.5f, 0.5f}, {366, 288}},
        {"camera moved", {1, -1, -10}, {1, 2, 0}, {0.5f, 0.5f}, {270, 192}},
        {"bottom-left pivot", {0, 0, -10}, {0, 0, 0}, {0, 0}, {318, 432}},
        {"top-right pivot", {0, 0, -10}, {0, 0, 0}, {1, 1}, {222, 528}},
    };
    for (const Case& c : cases) {
        // Clears the last case's camera and sprite, or the count of one command would fail. The
        // expected centres rely on the screen size staying 540 x 960.
        Engine::Get().Shutdown();
        MakeCamera(c.camera);
        SpriteRenderer* r = MakeSprite("s", c.position);
        r->sprite->pivot = c.pivot;
        Build();
        ASSERT_EQ(list.commands.size(), 1u) << c.what;
        const DrawCommand& d = list.commands[0];
        ExpectNear(d.center, c.center, c.what);
        ExpectNear(d.size, {96, 96}, c.what);
        EXPECT_EQ(d.src, (Rect{0, 0, 100, 100})) << c.what;
    }
}

TEST_F(DrawListTest, CarriesSpriteRegionDensityAndLook) {
    MakeCamera();
    auto tex = SolidTexture(64, 255, 0, 0);
    SpriteRenderer* r = MakeSprite("s", {0, 0, 0});
    // The region starts away from the texture's corner and is not square, so a swapped or dropped
    // offset shows. At 32 pixels a unit it measures 1 x 0.5 units, or 96 x 48 pixels.
    r->sprite = Sprite::Create(tex, {16, 8, 32, 16}, {0.5f, 0.5f}, 32);
    r->color = Color(1, 0.5f, 0.25f, 0.75f);
    r->blend = BlendMode::Additive;
    r->grayscale = true;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& d = list.commands[0];
    EXPECT_EQ(d.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(d.texture, tex);
    EXPECT_EQ(d.src, (Rect{16, 8, 32, 16}));
    ExpectNear(d.size, {96, 48}, "32 texture pixels a unit");
    EXPECT_EQ(d.color, r->color);
    EXPECT_EQ(d.blend, BlendMode::Additive);
    EXPECT_TRUE(d.grayscale);
}

// Mirroring is carried as a negative size, and the centre moves to the other side of the pivot:
// 270 + 48 becomes 270 - 48. The vertical flip leaves the centre alone because the pivot is at
// mid-height. Rotation changes sign because a counter-clockwise turn in the world is negative on a
// screen whose y runs down.
TEST_F(DrawListTest, RotationAndFlipsMirrorAboutThePivot) {
    struct Case {
        const char* what;
        float eulerZ;
        bool flipX, flipY;
        Vector3 scale;
        Vector2 center, size;
        float rotation;
    };
    // Pivot at the left edge: the quad's centre is half a unit right of the object.
    const std::vector<Case> cases = {
        {"plain", 0, false, false, {1, 1, 1}, {318, 480}, {96, 96}, 0},
        {"flipX", 0, true, false, {1, 1, 1}, {222, 480}, {-96, 96}, 0},
        {"flipY", 0, false, true, {1, 1, 1}, {318, 480}, {96, -96}, 0},
        {"negative scale", 0, false, false, {-1, 1, 1}, {222, 480}, {-96, 96}, 0},
        {"flip undoes negative scale", 0, true, false, {-1, 1, 1}, {318, 480}, {96, 96}, 0},
        {"quarter turn", 90, false, false, {1, 1, 1}, {270, 432}, {96, 96}, -90},
        {"thirty degrees", 30, false, false, {1, 1, 1}, {270 + 48 * 0.8660254f, 480 - 48 * 0.5f}, {96, 96}, -30},
    };
    for (const Case& c : cases) {
        Engine::Get().Shutdown();
        MakeCamera();
        SpriteRenderer* r = MakeSprite("s", {0, 0, 0});
        r->sprite->pivot = {0, 0.5f};
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->transform()->localEulerZ = c.eulerZ;
        r->transform()->localScale = c.scale;
        Build();
        ASSERT_EQ(list.commands.size(), 1u) << c.what;
        ExpectNear(list.commands[0].center, c.center, c.what);
        ExpectNear(list.commands[0].size, c.size, c.what);
        EXPECT_NEAR(list.commands[0].rotation, c.rotation, 1e-3f) << c.what;
    }
}

TEST_F(DrawListTest, ChildOfAScaledTurnedParent) {
    MakeCamera();
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {1, 0, 0};
    parent->transform()->localScale = {2, 2, 1};
    parent->transform()->localEulerZ = 90;
    SpriteRenderer* child = MakeSprite("child", {0.5f, 0, 0}, nullptr, parent->transform());
    // Times the parent's scale of 2 this makes 1 x 3 units, or 96 x 288 pixels before turning. The
    // size stays in the child's own axes and the parent's quarter turn appears only in the
    // rotation.
    child->transform()->localScale = {0.5f, 1.5f, 1};
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& d = list.commands[0];
    // Local x of the child runs up the world: (1, 0) + 2 * (0, 0.5) = (1, 1).
    ExpectNear(d.center, {366, 384}, "child position");
    ExpectNear(d.size, {96, 288}, "child scale times parent scale");
    EXPECT_NEAR(d.rotation, -90, 1e-3f);
}

// All objects sit at the origin, in full view, so being off screen cannot be what removes them.
// Each hidden one has its own single reason.
TEST_F(DrawListTest, SkipsWhatCannotBeSeen) {
    MakeCamera();
    MakeSprite("visible", {0, 0, 0});
    MakeSprite("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    GameObject* hiddenParent = GameObject::Create("hidden parent");
    MakeSprite("under inactive", {0, 0, 0}, nullptr, hiddenParent->transform());
    // Switched off after the child is made; the child itself is never deactivated, so the parent's
    // state has to count.
    hiddenParent->SetActive(false);
    MakeSprite("disabled", {0, 0, 0})->SetEnabled(false);
    MakeSprite("no sprite", {0, 0, 0})->sprite = nullptr;
    MakeSprite("invisible", {0, 0, 0})->color.a = 0;
    MakeSprite("zero scale", {0, 0, 0})->transform()->localScale = {0, 1, 1};
    // No frame runs between this and Build, so a destroyed object must drop out at once.
    GameObject::Destroy(MakeSprite("destroyed", {0, 0, 0})->gameObject());
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
}

TEST_F(DrawListTest, CullsOnlyWhatIsWhollyOffScreen) {
    struct Case {
        const char* what;
        Vector3 position;
        float eulerZ;
        Vector3 scale;
        bool drawn;
    };
    // The view spans x in [-2.8125, 2.8125] and y in [-5, 5]; sprites are 1 unit across.
    const std::vector<Case> cases = {
        {"left", {-3.4f, 0, 0}, 0, {1, 1, 1}, false},
        {"right", {3.4f, 0, 0}, 0, {1, 1, 1}, false},
        {"above", {0, 5.6f, 0}, 0, {1, 1, 1}, false},
        {"below", {0, -5.6f, 0}, 0, {1, 1, 1}, false},
        {"overlapping the left edge", {-3.2f, 0, 0}, 0, {1, 1, 1}, true},
        {"overlapping the top edge", {0, 5.4f, 0}, 0, {1, 1, 1}, true},
        {"long bar reaching in", {-4, 0, 0}, 0, {4, 0.2f, 1}, true},
        {"long bar turned away", {-4, 0, 0}, 90, {4, 0.2f, 1}, false},
    };
    for (const Case& c : cases) {
        Engine::Get().Shutdown();
        MakeCamera();
        SpriteRenderer* r = MakeSprite("s", c.position);
        r->transform()->localEulerZ = c.eulerZ;
        r->transform()->localScale = c.scale;
        Build();
        EXPECT_EQ(list.commands.size(), c.drawn ? 1u : 0u) << c.what;
    }
}

TEST_F(DrawListTest, TextMeshBecomesAText) {
    MakeCamera();
    GameObject* parent = GameObject::Create("parent");
    // The parent's scale doubles both the child's offset and its line height: y = 1 becomes 2
    // units, 192 pixels above the middle, and 0.5 becomes 1 unit or 96 pixels.
    parent->transform()->localScale = {2, 2, 1};
    GameObject* g = GameObject::Create("label", parent->transform());
    g->transform()->localPosition = {0, 1, 0};
    TextMesh* t = g->AddComponent<TextMesh>();
    t->text = "Lantern Pop";
    t->characterSize = 0.5f;
    t->anchor = TextAnchor::UpperLeft;
    t->color = Color(1, 0.8f, 0.2f, 1);
    t->bold = false;
    t->outline = Color(0, 0, 0, 0.5f);
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& d = list.commands[0];
    EXPECT_EQ(d.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(d.text, "Lantern Pop");
    // The anchor is passed on in the command and not worked into the position, so the point is the
    // object's own even for UpperLeft.
    ExpectNear(d.center, {270, 288}, "anchor at the object");
    EXPECT_NEAR(d.size.y, 96, 0.01f) << "line height: 0.5 units at scale 2";
    EXPECT_EQ(d.anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(d.color, t->color);
    EXPECT_EQ(d.outline, t->outline);
    EXPECT_FALSE(d.bold);
    EXPECT_FALSE(d.texture);
}

TEST_F(DrawListTest, TextCullingAndEmptyText) {
    MakeCamera();
    auto label = [](const char* text, Vector3 pos) {
        GameObject* g = GameObject::Create(text);
        g->transform()->localPosition = pos;
        TextMesh* t = g->AddComponent<TextMesh>();
        t->text = text;
        t->characterSize = 0.3f;
        return t;
    };
    label("", {0, 0, 0});
    label("far away", {40, 0, 0});
    // The anchor is off screen, but a long centred line still reaches in.
    label("a long line of text that spans the screen", {-5, 0, 0});
    label("near", {0, 0, 0});
    Build();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].text, "a long line of text that spans the screen");
    EXPECT_EQ(list.commands[1].text, "near");
}

// Without a camera the list must still carry the screen size and a black clear colour. The sprite
// from before the camera existed then appears in the next Build.
TEST_F(DrawListTest, ClearColourAndNoCamera) {
    MakeSprite("s", {0, 0, 0});
    Build();
    EXPECT_TRUE(list.commands.empty()) << "nothing is seen without a camera";
    EXPECT_EQ(list.clearColor, Color::Black());
    EXPECT_EQ(list.width, 540);
    EXPECT_EQ(list.height, 960);
    MakeCamera({0, 0, -10}, Color::Hex(0x336699));
    Build();
    EXPECT_EQ(list.clearColor, Color::Hex(0x336699));
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(DrawListTest, ReusedCommandsStartClean) {
    MakeCamera();
    GameObject* g = GameObject::Create("label");
    TextMesh* t = g->AddComponent<TextMesh>();
    t->text = "hello";
    // Puts the text ahead of the sprite, in the first slot, which the sprite takes over once the
    // label is switched off.
    t->sortingOrder = -1;
    SpriteRenderer* s = MakeSprite("s", {1, 0, 0});
    Build();
    ASSERT_EQ(list.commands.size(), 2u);
    // The sprite now takes the slot the text used.
    g->SetActive(false);
    s->transform()->localEulerZ = 0;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& d = list.commands[0];
    EXPECT_EQ(d.kind, DrawCommand::Kind::Quad);
    EXPECT_TRUE(d.text.empty());
    EXPECT_EQ(d.texture, s->sprite->texture);
    // And the text comes back into a slot a quad used.
    g->SetActive(true);
    s->gameObject()->SetActive(false);
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Text);
    EXPECT_FALSE(list.commands[0].texture);
    // A text has no source rectangle, so the quad's must have been reset.
    EXPECT_EQ(list.commands[0].src, Rect{});
}

}  // namespace

namespace {

TEST(DeferredTexture, PaintsOnceWhenItsPixelsAreFirstRead) {
    int calls = 0;
    // The painter counts its calls through a reference, so the counter has to outlive the texture.
    // Size and id must be available before any painting happens.
    auto tex = Texture::Deferred(3, 2, [&calls] {
        ++calls;
        return std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};  // two pixels of six: the rest is clear
    });
    auto other = Texture::Create(1, 1);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_NE(tex->id(), other->id());
    EXPECT_FALSE(tex->painted());
    EXPECT_EQ(calls, 0);
    const uint64_t version = tex->version();

    const std::vector<uint8_t>& px = tex->pixels();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tex->painted());
    // The painter returned 8 bytes for a 3 x 2 texture; the buffer must still hold all 24, with
    // zeros from byte 8 on.
    ASSERT_EQ(px.size(), 3u * 2u * 4u);
    EXPECT_EQ(px[0], 1);
    EXPECT_EQ(px[7], 8);
    EXPECT_EQ(px[8], 0);
    EXPECT_EQ(px.back(), 0);
    EXPECT_EQ(tex->version(), version) << "painting is not a change of the pixels";
    tex->pixels();
    EXPECT_EQ(calls, 1);
}

TEST(DeferredTexture, WritingFirstPaintsThenChanges) {
    int calls = 0;
    auto tex = Texture::Deferred(1, 1, [&calls] {
        ++calls;
        return std::vector<uint8_t>{10, 20, 30, 40};
    });
    const uint64_t version = tex->version();
    // The painter has to run before the write: bytes 1 to 3 keep its values, and the 99 is not
    // painted over. The access raises the version by one.
    tex->MutablePixels()[0] = 99;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tex->version(), version + 1);
    EXPECT_EQ(tex->pixels(), (std::vector<uint8_t>{99, 20, 30, 40}));

    // Without a painter there is nothing to wait for: the texture counts as painted at once and
    // its 2 * 2 * 4 = 16 bytes are zero.
    auto blank = Texture::Deferred(2, 2, nullptr);
    EXPECT_TRUE(blank->painted());
    EXPECT_EQ(blank->pixels(), std::vector<uint8_t>(16, 0));
}

}  // namespace
