// Drawing only what changed gives the same picture as drawing everything,
// pixel for pixel, through a level played with a few shots: the intro's
// pan and banners, aiming, flights, pops, falls, particles, the score and
// the out-of-bubbles popup.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "platform/Image.h"
#include "platform/VideoFactory.h"

namespace {

// Feeds every frame to a backend that draws changes and to one that draws
// every frame whole, and compares their pictures after each frame.
class ComparingVideo : public lp::IVideoBackend {
public:
    ComparingVideo() {
        std::string error;
        partial_ = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
        whole_ = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
        if (whole_) whole_->SetFullRedraw(true);
    }
    bool ready() const { return partial_ && whole_; }
    bool PumpEvents() override { return true; }
    bool WantsDrawList() const override { return true; }
    void Present(const lp::DrawList& list) override {
        partial_->Present(list);
        whole_->Present(list);
        ++frames;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        if (!partial_->ReadPixels(a_, w1, h1) || !whole_->ReadPixels(b_, w2, h2) || a_ != b_) {
            ++differing;
            if (firstDiffering < 0) {
                firstDiffering = frames;
                Keep("partial", a_, w1, h1);
                Keep("whole", b_, w2, h2);
            }
        }
    }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override { return partial_->ReadPixels(rgba, w, h); }
    bool RealTime() const override { return false; }
    const lp::DrawStats* drawStats() const override { return partial_->drawStats(); }

    int frames = 0, differing = 0, firstDiffering = -1;

private:
    // With LP_PICTURE_DIR set, the first pair of pictures that differ is kept there.
    static void Keep(const std::string& name, const std::vector<uint8_t>& rgba, int w, int h) {
        const char* dir = std::getenv("LP_PICTURE_DIR");
        std::string png, error;
        if (dir && !rgba.empty() && lp::Image::EncodePNG(rgba, w, h, png, error))
            std::ofstream(std::string(dir) + "/dirty-" + name + ".png", std::ios::binary) << png;
    }

    std::unique_ptr<lp::IVideoBackend> partial_, whole_;
    std::vector<uint8_t> a_, b_;
};

class DirtyPictureTest : public PlayTest {
protected:
    void TearDown() override {
        lp::Engine::Get().SetVideo(nullptr);
        PlayTest::TearDown();
    }
};

TEST_F(DirtyPictureTest, DrawingChangesMatchesDrawingEverythingThroughAPlayedLevel) {
    auto owned = std::make_unique<ComparingVideo>();
    ComparingVideo* video = owned.get();
    ASSERT_TRUE(video->ready());
    lp::Engine::Get().SetVideo(std::move(owned));

    // Three rows in four colours: shots make groups that pop and let bubbles fall.
    leveldocs::Doc doc = Level({});
    for (int y = 6; y <= 8; ++y)
        for (int x = 0; x < 11; ++x) doc.bubbles.push_back(leveldocs::Doc::Bubble(x, y, (x / 2 + y) % 4, -1));
    doc.bubbles.push_back(leveldocs::Doc::Bubble(11, 8, 1, 51));
    doc.Set("@remainingBubble", leveldocs::Str("5"));
    StartPlaying(doc);

    for (float bearing : {62.0f, 90.0f, 118.0f, 75.0f, 101.0f}) {
        Tap(Bearing(bearing));
        Frame(150);
    }
    Frame(300);  // the out-of-bubbles offer opens and settles

    EXPECT_GT(video->frames, 900);
    EXPECT_EQ(video->differing, 0) << "first at frame " << video->firstDiffering;
    // Most frames redrew only part of the screen.
    const lp::DrawStats& stats = *video->drawStats();
    EXPECT_LT(stats.whole * 4, stats.frames);
}

}  // namespace
