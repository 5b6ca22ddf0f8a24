// Pictures of the powers at work, written to the temporary folder for
// looking at: each single power, a three-power combo and the dragon, mid-
// effect over a field of purple and pink bubbles, and the lantern panel
// empty, filling and full. Each picture must show its power's colours
// where the power acts, which the field alone never does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "board/FlightFixture.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/RenderSystem.h"
#include "platform/UIImage.h"
#include "platform/VideoFactory.h"
#include "play/ArrowController.h"
#include "powers/Bottle.h"

namespace {

using Pixel = std::function<bool(int r, int g, int b)>;

bool Fiery(int r, int g, int b) { return r > 220 && g > 60 && g < 210 && b < 90; }
bool Watery(int r, int g, int b) { return b > 170 && r < 120 && g > 90 && g < 220; }
bool Leafy(int r, int g, int b) { return g > 120 && r < 150 && b < 120 && g > r + 30; }
bool Sunny(int r, int g, int b) { return r > 235 && g > 215 && b > 120; }
bool Dragonish(int r, int g, int b) { return r > 170 && g < 70 && b < 70; }
bool Blank(int r, int g, int b) { return r > 240 && g > 240 && b > 225; }

class PowerPictures : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        std::string error;
        video = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
        ASSERT_TRUE(video) << error;
    }
    void TearDown() override {
        video.reset();
        FlightTest::TearDown();
    }

    /// Rows 10 to 4 full of purple and pink, the cell (5, 6) left free for the shot.
    void PlayField() {
        leveldocs::Doc d = Level({});
        for (int y = 10; y >= 4; --y)
            for (int x = 0; x < (y % 2 ? 11 : 12); ++x)
                if (!(x == 5 && y == 6) && !(x == 0 && y == 10))
                    d.bubbles.push_back(leveldocs::Doc::Bubble(x, y, (x + y) % 3 ? 69 : 70));
        // The kit holds the top left cell, purple like the pattern there.
        d.bubbles.push_back(leveldocs::Doc::Bubble(0, 10, 69, 51));
        for (const char* key : {"@bombFill", "@horzFill", "@snakeFill", "@fireFill"}) d.Set(key, leveldocs::Str("0.3"));
        Play(d);
        Frame(300);
        // The scene's opening fade is the scene controller's; the pictures are of the field.
        if (lp::GameObject* fade = lp::GameObject::Find("Fade")) fade->SetActive(false);
        // Where the intro's pan ends, over the launcher.
        lp::Camera::main()->transform()->localPosition = {0, 0, -10};
    }

    void Capture(const std::string& name) {
        lp::DrawList list;
        lp::RenderSystem::Build(list);
        video->Present(list);
        ASSERT_TRUE(video->ReadPixels(rgba, width, height));
        std::string png, error;
        ASSERT_TRUE(lp::Image::EncodePNG(rgba, width, height, png, error)) << error;
        const std::filesystem::path file = std::filesystem::temp_directory_path() / ("lanternpop-" + name + ".png");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << png;
        std::cout << "picture: " << file.string() << "\n";
    }

    /// Pixels matching within radius (world units) of a world point.
    int Count(lp::Vector3 world, float radius, const Pixel& match) const {
        const lp::Camera* cam = lp::Camera::main();
        const lp::Vector3 c = cam->WorldToScreenPoint(world);
        const int pr = static_cast<int>(radius * 96);
        int n = 0;
        for (int dy = -pr; dy <= pr; ++dy)
            for (int dx = -pr; dx <= pr; ++dx) {
                const int px = static_cast<int>(c.x) + dx, py = height - static_cast<int>(c.y) + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const uint8_t* p =
                    &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
                if (match(p[0], p[1], p[2])) ++n;
            }
        return n;
    }

    /// The share of pixels matching in a box of half sizes (world units) about a world point.
    double Share(lp::Vector3 world, float halfW, float halfH, const Pixel& match) const {
        const lp::Vector3 c = lp::Camera::main()->WorldToScreenPoint(world);
        const int hw = static_cast<int>(halfW * 96), hh = static_cast<int>(halfH * 96);
        int n = 0, all = 0;
        for (int dy = -hh; dy <= hh; ++dy)
            for (int dx = -hw; dx <= hw; ++dx) {
                const int px = static_cast<int>(c.x) + dx, py = height - static_cast<int>(c.y) + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const uint8_t* p =
                    &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
                ++all;
                if (match(p[0], p[1], p[2])) ++n;
            }
        return all ? static_cast<double>(n) / all : 0;
    }

    std::unique_ptr<lp::IVideoBackend> video;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(PowerPictures, EachPowerShowsItsColoursWhereItActs) {
    const float R = 0.47f;
    const struct {
        const char* name;
        int effect;
        float seconds;  // after the landing
        lp::Vector2 offset;  // where to look, in cells from the landing cell (x, rows)
        Pixel match;
    } cases[] = {
        {"fire", 1, 0.45f, {0, 0}, Fiery},
        {"water", 2, 0.75f, {-2.5f, 0}, Watery},
        {"vine", 4, 0.9f, {0, 2.5f}, Leafy},
        {"sun", 8, 0.45f, {0, 0}, Sunny},
        {"combo-fire-vine-sun", 13, 2.9f, {0, 1.5f}, Leafy},
        {"dragon", 15, 0.9f, {0, 1.5f}, Dragonish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayField();
        const lp::Vector3 cell = CellWorld(5, 6);
        const lp::Vector3 look{cell.x + c.offset.x * R, cell.y + c.offset.y * (R - 0.06f), 0};
        Capture(std::string("before-") + c.name);
        const int before = Count(look, 0.6f, c.match);
        Bubble* s = MakeShot(1, cell);
        s->effectID = c.effect;
        board->AddFlyingBubble(s, 5, 6);
        Frame(static_cast<int>(c.seconds * 60));
        Capture(std::string("power-") + c.name);
        const int during = Count(look, 0.6f, c.match);
        EXPECT_GT(during, before + 400) << "before " << before << ", during " << during;
        TearDown();
        SetUp();
    }
}

TEST_F(PowerPictures, TheLanternPanelEmptyFillingAndFull) {
    PlayField();
    Bottle* bottles = ctrl->bottles;
    const lp::Vector3 red = bottles->LanternWorldPosition(Bottle::RED);
    auto redWater = [](int r, int g, int b) { return r > 150 && g < 120 && b < 120; };
    Capture("lanterns-empty");
    const int empty = Count(red, 0.2f, redWater);
    bottles->Slot(Bottle::RED).water->SetFillAmount(0.5f);
    bottles->Slot(Bottle::BLUE).water->SetFillAmount(0.25f);
    Frame();
    Capture("lanterns-filling");
    const int half = Count(red, 0.2f, redWater);
    for (int i = 0; i < 4; ++i) ctrl->UpdateBottleStatus(Bottle::ColourOfLantern(i), true);
    Frame(20);
    Capture("lanterns-full");
    const int full = Count(red, 0.2f, redWater);
    EXPECT_LT(empty, half);
    EXPECT_LT(half, full);
    EXPECT_TRUE(bottles->glows[Bottle::RED]->activeSelf());
}

}  // namespace

namespace {

TEST_F(PowerPictures, TheAimLineTakesThePowersColourAndTheTripleShotHasThreeBranches) {
    PlayField();
    ASSERT_NE(ctrl->_loadedBubble, nullptr);
    ctrl->UpdateLoadedBubble(8);  // the sun alone: the triple shot
    ASSERT_NE(ctrl->_shootArrow1, nullptr);
    ASSERT_NE(ctrl->_shootArrow2, nullptr);
    const lp::Vector3 launcher = ctrl->LoadedPosition->position();
    ctrl->TouchBegan({launcher.x + 0.3f, launcher.y + 2.0f, 0});
    Frame(3);
    Capture("aim-sun-triple");
    const lp::Color sun = ArrowController::PowerTint(8);
    for (ArrowController* a : {ctrl->_shootArrow, ctrl->_shootArrow1, ctrl->_shootArrow2}) {
        ASSERT_FALSE(a->ArrowParts.empty());
        EXPECT_TRUE(a->ArrowParts.front()->color == sun);
        EXPECT_GT(a->VisibleMainDots(), 0);
    }
    // A plain bubble next: the dots go back to its own colour, untinted.
    ctrl->_loadedBubble->effectID = 0;
    ctrl->_shootArrow->UpdateDotColor(1, 0);
    EXPECT_TRUE(ctrl->_shootArrow->ArrowParts.front()->color == lp::Color::White());
}

}  // namespace

namespace {

// The sun's light is drawn over the field, which must still show through it:
// at no moment of a sun power may the place it lights turn into a blank white
// patch. Sampled every tenth of a second over the whole effect.
TEST_F(PowerPictures, SunlightLeavesTheFieldInSight) {
    const float R = 0.47f;
    const struct {
        const char* name;
        int effect;
        float seconds;  // how long the effect lasts after the landing
        float halfW, rows;  // the lit box about the landing cell: half its width (cells), rows each way
    } cases[] = {
        {"sun", 8, 1.6f, 2, 2},        {"sun-fire", 9, 3.0f, 3, 3},
        {"sun-water", 10, 2.6f, 2, 2}, {"sun-fire-water", 11, 4.5f, 6, 3},
        {"sun-vine", 12, 2.6f, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayField();
        const lp::Vector3 cell = CellWorld(5, 6);
        Bubble* s = MakeShot(1, cell);
        s->effectID = c.effect;
        board->AddFlyingBubble(s, 5, 6);
        double worst = 0;
        float worstAt = 0;
        for (int f = 6; f <= static_cast<int>(c.seconds * 60); f += 6) {
            Frame(6);
            lp::DrawList list;
            lp::RenderSystem::Build(list);
            video->Present(list);
            ASSERT_TRUE(video->ReadPixels(rgba, width, height));
            const double share = Share(cell, c.halfW * R, (c.rows + 0.5f) * (R - 0.06f), Blank);
            if (share > worst) worst = share, worstAt = static_cast<float>(f) / 60;
        }
        EXPECT_LT(worst, 0.15) << "at " << worstAt << " s after the landing";
        std::cout << c.name << ": most blank " << worst << " at " << worstAt << " s\n";
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// The field scrolls up behind the opaque top bar, and so must everything a
// power grows there: a vine reaching the bar leaves the bar's middle (the
// level caption and number, which do not change) exactly as it was.
TEST_F(PowerPictures, AVineGrowingIntoTheTopBarStaysBehindIt) {
    PlayField();
    const lp::Vector3 cell = CellWorld(5, 6);
    // Window pixels: the bar is 80 high; its middle, x 195 to 345, holds the level.
    auto pixels = [this](int top, int bottom) {
        std::vector<uint8_t> out;
        for (int y = top; y < bottom; ++y)
            for (int x = 195; x < 345; ++x) {
                const uint8_t* p =
                    &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                out.insert(out.end(), p, p + 3);
            }
        return out;
    };
    Capture("bar-before-vine");
    const std::vector<uint8_t> before = pixels(0, 78);
    Bubble* s = MakeShot(1, cell);
    s->effectID = 4;
    board->AddFlyingBubble(s, 5, 6);
    Frame(54);
    Capture("bar-during-vine");
    // The vine grows up to the bar: leaves show just under it.
    const std::vector<uint8_t> under = pixels(80, 110);
    int leafy = 0;
    for (size_t i = 0; i + 2 < under.size(); i += 3)
        if (Leafy(under[i], under[i + 1], under[i + 2])) ++leafy;
    ASSERT_GT(leafy, 100) << "the vine must reach the bar for the check to mean anything";
    EXPECT_TRUE(pixels(0, 78) == before) << "the vine is drawn over the top bar";
}

}  // namespace
