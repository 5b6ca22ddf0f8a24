/*
 * Draws small scenes through an off-screen video backend and checks the colours of single pixels
 * in the frame read back. In the fixture's tests the scene is built first, then Render turns it
 * into a draw list, presents it and reads the bytes back; pixel checks look at that last read, so
 * a changed scene needs another Render. The text tests skip themselves when nothing lights up,
 * since glyphs need an installed font. Two tests stand outside the fixture: one runs the built
 * program and decodes its screenshot, the other checks which sizes the backend factory takes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RenderTestScene.h"
#include "common/TempDir.h"
#include "platform/Image.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"
#include "platform/VideoFactory.h"

using namespace lp;
using namespace lp::test;

namespace {

struct Pixel {
    int r, g, b;
};

// A 200 x 200 off-screen frame with 10 world units of height: 20 pixels a
// unit, the world origin at pixel (100, 100). Sprites are 1 unit = 20 pixels.
class OffscreenTest : public EngineTest {
protected:
    // The base set-up runs first and the screen gets the same size as the backend, so the picture
    // fills the frame without bars. A failed ASSERT here keeps the test body from running with a
    // null backend.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(200, 200);
        std::string error;
        video = CreateVideoBackend(VideoMode::Offscreen, 200, 200, error);
        ASSERT_TRUE(video) << error;
    }
    // Must run before At or ExpectPixel, which index the buffer filled here. The ASSERT leaves
    // only this helper, not the calling test.
    void Render() {
        RenderSystem::Build(list);
        video->Present(list);
        ASSERT_TRUE(video->ReadPixels(rgba, width, height));
    }
    // Rows run from the top, four bytes a pixel: (140, 80) in a 200-wide frame starts at byte (80
    // * 200 + 140) * 4 = 64560. Coordinates are not checked against the frame.
    Pixel At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void ExpectPixel(int x, int y, Pixel want, int tolerance = 3) const {
        Pixel got = At(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }
    std::unique_ptr<IVideoBackend> video;
    DrawList list;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

// The same colour as MakeCamera's default background, 0x102030; the two have to change together.
const Pixel kBackground{0x10, 0x20, 0x30};

TEST_F(OffscreenTest, NothingToReadBeforeTheFirstFrame) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(video->ReadPixels(px, w, h));
}

TEST_F(OffscreenTest, RedSpriteLandsWhereTheCameraPutsIt) {
    MakeCamera();
    MakeSprite("red", {2, 1, 0}, SolidTexture(100, 255, 0, 0));
    Render();
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 200);
    ASSERT_EQ(rgba.size(), 200u * 200u * 4u);
    // Centre (140, 80), covering x 130..149 and y 70..89.
    ExpectPixel(140, 80, {255, 0, 0});
    // One pixel in from two opposite corners; the background samples below lie four pixels outside
    // each edge. (60, 120) is where the sprite would land with both axes reversed.
    ExpectPixel(131, 71, {255, 0, 0});
    ExpectPixel(148, 88, {255, 0, 0});
    ExpectPixel(126, 80, kBackground);
    ExpectPixel(153, 80, kBackground);
    ExpectPixel(140, 66, kBackground);
    ExpectPixel(140, 93, kBackground);
    ExpectPixel(60, 120, kBackground);
    EXPECT_EQ(rgba[3], 255);
}

TEST_F(OffscreenTest, ColourAlphaAndBlendModes) {
    // Blue behind red tells the modes apart: half alpha gives about 127.5 of each, additive keeps
    // the full blue under the full red.
    MakeCamera({0, 0, -10}, Color::Hex(0x0000ff));
    SpriteRenderer* half = MakeSprite("half", {-2, 0, 0}, SolidTexture(100, 255, 0, 0));
    half->color.a = 0.5f;
    SpriteRenderer* add = MakeSprite("add", {0, 0, 0}, SolidTexture(100, 255, 0, 0));
    add->blend = BlendMode::Additive;
    SpriteRenderer* tinted = MakeSprite("tint", {2, 0, 0}, SolidTexture(100, 255, 255, 255));
    tinted->color = Color(0, 1, 0, 1);
    SpriteRenderer* grey = MakeSprite("grey", {0, 2, 0}, SolidTexture(100, 255, 0, 0));
    grey->grayscale = true;
    Render();
    ExpectPixel(60, 100, {128, 0, 127}, 4);
    ExpectPixel(100, 100, {255, 0, 255});
    ExpectPixel(140, 100, {0, 255, 0});
    // Red turned grey must come out with equal channels and not near black; the exact brightness
    // is left open.
    Pixel g = At(100, 60);
    EXPECT_GT(g.r, 40);
    EXPECT_NEAR(g.r, g.g, 2);
    EXPECT_NEAR(g.g, g.b, 2);
}

TEST_F(OffscreenTest, ChangedPixelsAreUploadedAgain) {
    MakeCamera();
    auto tex = SolidTexture(100, 255, 0, 0);
    MakeSprite("s", {0, 0, 0}, tex);
    Render();
    ExpectPixel(100, 100, {255, 0, 0});
    // Taken after the first frame, so the backend has already drawn the red version. Blue stays 0
    // and alpha 255, so only red and green need rewriting.
    auto& px = tex->MutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 0;
        px[i + 1] = 255;
    }
    Render();
    ExpectPixel(100, 100, {0, 255, 0});
}

TEST_F(OffscreenTest, FlipsAndTurnsReachThePixels) {
    MakeCamera();
    // Left half red, right half green.
    auto tex = Texture::Create(100, 100);
    auto& px = tex->MutablePixels();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y * 100 + x) * 4];
            p[0] = x < 50 ? 255 : 0;
            p[1] = x < 50 ? 0 : 255;
            p[3] = 255;
        }
    // Nearest sampling keeps the red and green halves from blending at their border.
    tex->smooth = false;
    MakeSprite("plain", {-2, 2, 0}, tex)->transform()->localScale = {2, 2, 1};
    MakeSprite("flipped", {2, 2, 0}, tex)->flipX = true;
    // A quarter turn counter-clockwise puts the red half at the bottom.
    SpriteRenderer* turned = MakeSprite("turned", {0, -2, 0}, tex);
    turned->transform()->localEulerZ = 90;
    turned->transform()->localScale = {2, 2, 1};
    Render();
    // The plain sprite is 40 pixels wide around x = 60, so red covers 40..59 and green 60..79. The
    // flipped one is 20 wide around x = 140 with green on the left.
    ExpectPixel(48, 60, {255, 0, 0});
    ExpectPixel(72, 60, {0, 255, 0});
    ExpectPixel(134, 60, {0, 255, 0});
    ExpectPixel(146, 60, {255, 0, 0});
    ExpectPixel(100, 150, {255, 0, 0}, 6);
    ExpectPixel(100, 130, {0, 255, 0}, 6);
}

TEST_F(OffscreenTest, NarrowerScreenIsLetterboxed) {
    // The backend keeps its 200 x 200 frame, so a 100 x 200 picture sits at x 50..149 with a
    // 50-pixel bar on either side. The sample at (52, 5) shows that there is no bar at the top.
    Screen::SetSize(100, 200);
    MakeCamera({0, 0, -10}, Color::Hex(0xffffff));
    Render();
    ExpectPixel(10, 100, {0, 0, 0});
    ExpectPixel(190, 100, {0, 0, 0});
    ExpectPixel(100, 100, {255, 255, 255});
    ExpectPixel(52, 5, {255, 255, 255});
}

TEST_F(OffscreenTest, TextIsDrawn) {
    MakeCamera({0, 0, -10}, Color::Black());
    GameObject* g = GameObject::Create("label");
    TextMesh* t = g->AddComponent<TextMesh>();
    t->text = "Lantern\nPop";
    t->characterSize = 1.5f;
    t->color = Color(1, 1, 0, 1);
    Render();
    int lit = 0, yellow = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            Pixel p = At(x, y);
            lit += p.r > 0 || p.g > 0;
            yellow += p.r > 200 && p.g > 200 && p.b < 60;
        }
    if (lit == 0) GTEST_SKIP() << "no DejaVu font on this machine";
    EXPECT_GT(yellow, 200) << "glyph bodies take the text colour";
    // Two lines around the centre: ink above and below the middle, none near the corners.
    int above = 0, below = 0, corners = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            // Only bright glyph bodies count as ink.
            if (At(x, y).r < 200) continue;
            (y < 100 ? above : below)++;
            corners += (x < 20 || x > 180) && (y < 40 || y > 160);
        }
    EXPECT_GT(above, 50);
    EXPECT_GT(below, 50);
    EXPECT_EQ(corners, 0);
}

// Texts written with "\r\n" breaks (the ten-bubble offer's, for one) draw
// exactly as with "\n": no box for a glyph the font lacks at a line's end.
TEST_F(OffscreenTest, AWindowsLineBreakDrawsAsAPlainOne) {
    MakeCamera({0, 0, -10}, Color::Black());
    GameObject* g = GameObject::Create("label");
    TextMesh* t = g->AddComponent<TextMesh>();
    t->characterSize = 1.5f;
    t->color = Color(1, 1, 1, 1);
    t->text = "Lantern\nPop";
    Render();
    // A copy is needed because the next Render overwrites rgba.
    const std::vector<uint8_t> plain = rgba;
    int lit = 0;
    for (size_t i = 0; i < plain.size(); i += 4) lit += plain[i] > 0;
    if (lit == 0) GTEST_SKIP() << "no DejaVu font on this machine";
    t->text = "Lantern\r\nPop";
    Render();
    EXPECT_TRUE(rgba == plain) << "the \\r drew something";
}

TEST(Screenshot, HeadlessRunWritesThePicture) {
    TempDir dir;
    const std::string file = dir / "s.png";
    // The argument carries an "@30" suffix, but the picture is read back from the name without it.
    // The temporary directory serves as data directory too, so the run starts with its own data.
    const std::string cmd = std::string(LP_BINARY) + " --headless --data-dir " + dir.path() +
                            " --frames 60 --screenshot " + file + "@30 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string error;
    auto tex = Image::Decode(ReadText(file), error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(tex->width(), 540);
    EXPECT_EQ(tex->height(), 960);
    const auto& px = tex->pixels();
    size_t differing = 0;
    // Counts pixels whose colour differs from the top-left one; alpha is ignored.
    for (size_t i = 0; i < px.size(); i += 4) differing += px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2];
    EXPECT_GT(differing, 500u) << "the splash shows more than its background";
}

TEST(VideoFactory, OffscreenRejectsBadSizes) {
    std::string error;
    EXPECT_FALSE(CreateVideoBackend(VideoMode::Offscreen, 0, 100, error));
    // Width 0, an "x" and height 100, not a hexadecimal number.
    EXPECT_NE(error.find("0x100"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(CreateVideoBackend(VideoMode::Null, 0, 0, error));
}

}  // namespace
