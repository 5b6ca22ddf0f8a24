// The off-screen backend draws only what changed: nothing for a frame that
// changed nothing, the old and new place of a sprite that moved, and the
// same picture as drawing everything.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RenderTestScene.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/VideoFactory.h"

using namespace lp;
using namespace lp::test;

namespace {

// Two backends fed the same frames: one draws changes, the other every frame whole.
class TwinVideo : public IVideoBackend {
public:
    // Both backends are borrowed. The fixture owns them and must keep them alive for as long as
    // this object is installed in the engine.
    TwinVideo(IVideoBackend* partial, IVideoBackend* whole) : partial_(partial), whole_(whole) {}
    bool PumpEvents() override { return true; }
    bool WantsDrawList() const override { return true; }
    // Both get the very same list, so a difference between the pictures can come only from how
    // each one redraws.
    void Present(const DrawList& list) override {
        partial_->Present(list);
        whole_->Present(list);
    }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override { return partial_->ReadPixels(rgba, w, h); }
    bool RealTime() const override { return false; }

private:
    IVideoBackend* partial_;
    IVideoBackend* whole_;
};

// Sets up a small scene of two sprites and a text label on a 200 x 200 picture, drawn by both
// backends. A test changes something, runs a frame, then compares the pictures or reads the
// partial backend's drawing statistics.
class DirtyRedrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(200, 200);
        std::string error;
        partialOwner = CreateVideoBackend(VideoMode::Offscreen, 200, 200, error);
        wholeOwner = CreateVideoBackend(VideoMode::Offscreen, 200, 200, error);
        ASSERT_TRUE(partialOwner && wholeOwner) << error;
        partial = partialOwner.get();
        // This backend is the reference: it redraws the whole picture each frame, so it can't keep
        // stale pixels.
        wholeOwner->SetFullRedraw(true);
        Engine::Get().SetVideo(std::make_unique<TwinVideo>(partial, wholeOwner.get()));
        MakeCamera();
        // 20 pixels a unit, the origin at pixel (100, 100).
        a = MakeSprite("a", {-3, 3, 0}, SolidTexture(100, 255, 0, 0));
        // Pixel y grows downwards, so (3, -3) lands at pixel (160, 160). The 30 degree turn gives
        // the sprite slanted edges, which are harder to redraw exactly than upright ones.
        b = MakeSprite("b", {3, -3, 0}, SolidTexture(100, 0, 255, 0));
        b->transform()->localEulerZ = 30;
        GameObject* label = GameObject::Create("label");
        label->transform()->localPosition = {0, -4, 0};
        label->AddComponent<TextMesh>()->text = "12";
        // The first frame has to draw everything. Running it here means a test measures only its
        // own changes.
        Frame();
    }
    void TearDown() override {
        // The twin points into the two owners, so it is taken out of the engine before the
        // fixture's members are destroyed.
        Engine::Get().SetVideo(nullptr);
        EngineTest::TearDown();
    }
    void ExpectSamePicture() {
        std::vector<uint8_t> x, y;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        ASSERT_TRUE(partial->ReadPixels(x, w1, h1));
        ASSERT_TRUE(wholeOwner->ReadPixels(y, w2, h2));
        ASSERT_EQ(x.size(), y.size());
        // Counting the differing bytes gives one number on failure, where comparing the vectors
        // would print large parts of both pictures.
        size_t differ = 0;
        for (size_t i = 0; i < x.size(); ++i) differ += x[i] != y[i];
        EXPECT_EQ(differ, 0u);
    }
    // The right and bottom edges don't count as inside, so a rectangle from 30 with width 20 holds
    // pixels 30 to 49.
    static bool Inside(const std::vector<Rect>& rects, float x, float y) {
        for (const Rect& r : rects)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    }
    // The reference follows the backend's live counters; a test that needs earlier values must
    // copy them.
    const DrawStats& Stats() const { return *partial->drawStats(); }

    std::unique_ptr<IVideoBackend> partialOwner, wholeOwner;
    IVideoBackend* partial = nullptr;
    SpriteRenderer* a = nullptr;
    SpriteRenderer* b = nullptr;
};

TEST_F(DirtyRedrawTest, AFrameThatChangesNothingDrawsNothing) {
    ASSERT_NE(partial->drawStats(), nullptr);
    const DrawStats before = Stats();
    Frame(3);
    EXPECT_EQ(Stats().frames, before.frames + 3);
    // Frames still count as presented when nothing changed, but the count of drawn ones must stand
    // still.
    EXPECT_EQ(Stats().drawn, before.drawn);
    EXPECT_TRUE(Stats().lastDrawn.empty());
    ExpectSamePicture();
}

TEST_F(DirtyRedrawTest, OneMovingSpriteRedrawsItsOldAndNewPlaceOnly) {
    // Sprite a covers pixels 30..50 x 30..50; it moves 2 units right: 70..90.
    a->transform()->localPosition.x = -1;
    Frame();
    const std::vector<Rect>& rects = Stats().lastDrawn;
    ASSERT_FALSE(rects.empty());
    EXPECT_TRUE(Inside(rects, 31, 31));
    EXPECT_TRUE(Inside(rects, 49, 49));
    EXPECT_TRUE(Inside(rects, 71, 31));
    EXPECT_TRUE(Inside(rects, 89, 49));
    float area = 0;
    for (const Rect& r : rects) {
        area += r.w * r.h;
        // Both places of the sprite end at pixel row 50, so 60 allows a small margin while keeping
        // the rectangles clear of sprite b and the label.
        EXPECT_LE(r.y + r.h, 60) << "reaches down to " << r.y + r.h;
    }
    // The old and new places are 20 x 20 each, 800 pixels together. The limit of 10000 allows for
    // padding but not for a redraw of the whole picture.
    EXPECT_LT(area, 200 * 200 / 4);
    EXPECT_FALSE(Inside(rects, 160, 160));  // sprite b
    ExpectSamePicture();
}

// Each kind of change is tried twice: first too small to show, then clearly visible. A slide of
// 0.01 units is 0.2 pixels and must draw nothing; the next 0.06 adds 1.2 pixels and must draw. An
// alpha of 0.999 is less than one step of 255 below full.
TEST_F(DirtyRedrawTest, ChangesTooSmallToChangeAPixelDrawNothing) {
    // 20 pixels a unit: 0.01 units is a fifth of a pixel.
    struct Case {
        const char* what;
        std::function<void()> small, visible;
    };
    const Case cases[] = {
        {"a slide", [&] { a->transform()->localPosition.x += 0.01f; }, [&] { a->transform()->localPosition.x += 0.06f; }},
        {"a growth", [&] { a->transform()->localScale = {1.005f, 1, 1}; }, [&] { a->transform()->localScale = {1.2f, 1, 1}; }},
        {"a turn", [&] { b->transform()->localEulerZ += 0.01f; }, [&] { b->transform()->localEulerZ += 5; }},
        {"a fade", [&] { a->color = Color(1, 1, 1, 0.999f); }, [&] { a->color = Color(1, 1, 1, 0.6f); }},
    };
    for (const Case& c : cases) {
        const int64_t drawn = Stats().drawn;
        c.small();
        Frame();
        EXPECT_EQ(Stats().drawn, drawn) << c.what;
        ExpectSamePicture();
        c.visible();
        Frame();
        // Exactly one more drawn frame since the start of the case proves that the small change
        // added none and the visible one was not missed.
        EXPECT_EQ(Stats().drawn, drawn + 1) << c.what;
        ExpectSamePicture();
    }
}

// The steps build on each other and nothing is reset, so later ones run on a scene that is already
// turned, scaled and overlapping. The step that raises a's sortingOrder also moves it over b, so
// the redraw must respect the stacking order.
TEST_F(DirtyRedrawTest, ChangesOfEveryKindGiveTheSamePictureAsDrawingEverything) {
    // One step edits the texture's pixels directly while the sprite keeps its place, size and
    // colour, so the change has to be noticed from the texture itself.
    auto* tex = a->sprite->texture.get();
    const std::vector<std::function<void()>> steps = {
        [&] { a->color = Color(1, 1, 1, 0.5f); },
        [&] { b->transform()->localEulerZ = 47; },
        [&] { b->transform()->localScale = {1.37f, 0.8f, 1}; },
        [&] { a->sortingOrder = 5; a->transform()->localPosition = {2.6f, -2.5f, 0}; },
        [&] { tex->MutablePixels()[4 * 55] = 0; },
        [&] { b->flipX = true; },
        [&] { GameObject::Find("label")->GetComponent<TextMesh>()->text = "1234"; },
        [&] { b->gameObject()->SetActive(false); },
        [&] { MakeSprite("c", {0.3f, 0.2f, 0}, SolidTexture(100, 0, 0, 255))->transform()->localScale = {3, 3, 1}; },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        Frame();
        // Comparing after every step catches stale pixels before a later redraw can cover them,
        // and the trace names the step.
        ExpectSamePicture();
    }
}

}  // namespace
