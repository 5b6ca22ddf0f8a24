// A picture of kits on their way to the sides, written to the temporary
// folder for looking at: a field of bubbles with captive kits, five freed
// kits each in one of the flying animations, and the banner popping.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play/KidFixture.h"
#include "art/BubbleArt.h"
#include "art/KitArt.h"
#include "board/Bubble.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/RenderSystem.h"
#include "platform/VideoFactory.h"

namespace {

class KitScreenshot : public KidTest {
protected:
    // World to screen pixels of the 540 x 960 frame: 96 pixels a unit, origin at the centre.
    static int PxX(float x) { return static_cast<int>(270 + x * 96); }
    static int PxY(float y) { return static_cast<int>(480 - y * 96); }

    bool SkinNear(float x, float y, int radius) const {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = PxX(x) + dx, py = PxY(y) + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
                if (p[0] > 200 && p[1] > 150 && p[1] < 235 && p[2] > 110 && p[2] < 215 && p[0] > p[2] + 25) return true;
            }
        return false;
    }

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

lp::GameObject* FieldBubble(int colour, lp::Vector3 at) {
    lp::GameObject* g = lp::GameObject::Create("Bubble");
    g->transform()->localPosition = at;
    g->transform()->localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
    g->AddComponent<lp::SpriteRenderer>()->sprite = BubbleArt::Colour(colour);
    return g;
}

TEST_F(KitScreenshot, KitsInFlight) {
    std::string error;
    auto video = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
    ASSERT_TRUE(video) << error;
    Bubble::ApplyViewWidth(10.0f * 540 / 960);

    // Three rows of the field near the top, two of them holding kits.
    const int colours[] = {0, 1, 2, 3, 69, 70};
    const float r = Bubble::BUBBLE_RADIUS;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 11; ++col) {
            const float x = -2.8125f + r * (static_cast<float>(col) + (row % 2 ? 1.0f : 0.5f));
            FieldBubble(colours[(col * 7 + row * 3) % 6], {x, 4.6f - static_cast<float>(row) * (r - 0.06f), 0});
        }
    for (float x : {-1.2f, 1.6f}) {
        lp::GameObject* b = FieldBubble(1, {x, 4.6f - 2 * (r - 0.06f), 0});
        Kid::Create(b->transform())->transform()->localPosition = {0, -0.04f, -0.2f};
    }
    KitArt::MakeBabySavedBanner(nullptr)->transform()->localPosition = {0, 1.2f, -1};

    // Five kits freed from the lower rows, each shown in its own flying animation.
    std::vector<Kid*> kids;
    for (float x : {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f}) kids.push_back(NewKid({x, 2.8f, -0.5f}));
    Seconds(0.1f);
    for (Kid* kid : kids) Free(kid);
    Seconds(Kid::FLIGHT_DELAY - 0.25f);
    lp::GameObject::Find("BabySaved")->GetComponent<lp::Animator>()->Play("BabysaveAppear");
    Seconds(0.37f);
    for (size_t i = 0; i < kids.size(); ++i) {
        ASSERT_TRUE(kids[i]->IsFlying());
        kids[i]->Children[Kid::FREE]->SetAnimation(0, Kid::FLY_ANIMATIONS[i], true);
    }
    Seconds(0.1f);

    lp::DrawList list;
    lp::RenderSystem::Build(list);
    video->Present(list);
    ASSERT_TRUE(video->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 540);

    std::string png;
    ASSERT_TRUE(lp::Image::EncodePNG(rgba, width, height, png, error)) << error;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lanternpop-kits-in-flight.png";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << png;
    EXPECT_EQ(std::filesystem::file_size(file), png.size());
    std::cout << "picture: " << file.string() << "\n";

    // The kits' bodies are where their flights have taken them, not where they started.
    for (Kid* kid : kids) {
        const lp::Vector3 at = kid->transform()->position();
        EXPECT_GT(std::abs(at.x - kid->destination.x) + std::abs(at.y - kid->destination.y), 0.1f);
        EXPECT_TRUE(SkinNear(at.x, at.y, 14)) << "no kit drawn at " << at.x << ", " << at.y << " ("
                                                       << kid->Children[Kid::FREE]->AnimationName(0) << ")";
    }
}

}  // namespace
