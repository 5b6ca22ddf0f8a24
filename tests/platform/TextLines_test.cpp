// Text lines the software rasteriser keeps: a label that stays on screen
// while only other parts of the picture are redrawn is not rendered through
// the font again, however long it stays; a label that changes is.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/SdlRasterizer.h"

using namespace lp;

namespace {

class TextLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        raster = std::make_unique<SdlRasterizer>(renderer);
        raster->SetSurface(surface);
        if (!raster->text().available()) GTEST_SKIP() << "no font installed";
        list.width = list.height = 200;
        list.clearColor = {0.1f, 0.2f, 0.3f, 1};
        DrawCommand& label = list.Add(DrawCommand::Kind::Text);
        label.text = "Score 120";
        label.center = {100, 40};
        label.size = {0, 24};
        label.outline = {0, 0, 0, 1};
        DrawCommand& box = list.Add(DrawCommand::Kind::Rect);
        box.center = {20, 160};
        box.size = {10, 10};
        box.color = {1, 1, 0, 1};
    }
    void TearDown() override {
        raster.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Draws the list with the box moved along the bottom; returns whether anything was drawn.
    bool Frame(int step) {
        list.commands[1].center.x = static_cast<float>(20 + step % 150);
        std::vector<SDL_Rect> changed;
        return raster->DrawChanges(list, 200, 200, changed);
    }
    uint32_t Pixels(int y0, int y1) const {
        uint32_t sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x)
                sum = sum * 31 + reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                   y * surface->pitch)[x];
        return sum;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRasterizer> raster;
    DrawList list;
};

TEST_F(TextLinesTest, ALabelLeftAloneIsNotRenderedAgain) {
    ASSERT_TRUE(Frame(0));
    const int64_t first = raster->text().renderedLines();
    EXPECT_EQ(first, 2) << "the line and its outline";
    const uint32_t label = Pixels(20, 60);
    // Far longer than a line unused by any drawing is kept.
    for (int i = 1; i <= 600; ++i) ASSERT_TRUE(Frame(i));
    EXPECT_EQ(raster->text().renderedLines(), first);
    // A redraw over the label (the whole picture) finds its lines still there.
    raster->Invalidate();
    ASSERT_TRUE(Frame(601));
    EXPECT_EQ(raster->text().renderedLines(), first);
    EXPECT_EQ(Pixels(20, 60), label);
}

TEST_F(TextLinesTest, ALabelThatChangesIsRenderedAndShown) {
    ASSERT_TRUE(Frame(0));
    const int64_t first = raster->text().renderedLines();
    const uint32_t before = Pixels(20, 60);
    list.commands[0].text = "Score 130";
    ASSERT_TRUE(Frame(1));
    EXPECT_EQ(raster->text().renderedLines(), first + 2);
    EXPECT_NE(Pixels(20, 60), before);
    list.commands[0].size.y = 30;  // a new size is a new line too
    ASSERT_TRUE(Frame(2));
    EXPECT_EQ(raster->text().renderedLines(), first + 4);
}

TEST_F(TextLinesTest, LinesGoneFromThePictureAreFreed) {
    ASSERT_TRUE(Frame(0));
    EXPECT_EQ(raster->text().cachedLines(), 2u);
    list.commands[0].text.clear();
    for (int i = 1; i <= 300; ++i) Frame(i);
    EXPECT_EQ(raster->text().cachedLines(), 0u);
}

}  // namespace
