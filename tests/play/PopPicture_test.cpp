// What the player sees in the middle of a pop and fall: the popped group
// is bursting (faded, particles around it) and the bubbles that hung below
// have left their cells. With LP_PICTURE_DIR set the frames are kept as
// PNG files there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/MatchFixture.h"
#include "common/DrawnPicture.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/RenderSystem.h"
#include "platform/VideoFactory.h"

namespace {

class PopPictureTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        std::string error;
        video_ = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
        ASSERT_TRUE(video_) << error;
    }

    std::vector<uint8_t> Picture(const std::string& name) {
        int w = 0, h = 0;
        return lp::test::DrawnPicture(*video_, name, w, h);
    }

    // Pixels that differ between two pictures inside a box of the screen.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
                if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30) ++n;
            }
        return n;
    }

    // The screen pixel of a world position under the main camera.
    static void ScreenOf(lp::Vector3 world, int& x, int& y) {
        lp::Vector3 s = lp::Camera::main()->WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        y = 960 - static_cast<int>(s.y);
    }

    std::unique_ptr<lp::IVideoBackend> video_;
};

}  // namespace

TEST_F(PopPictureTest, MidPopShowsBurstsAndFallingBubbles) {
    Play(Level({{0, 5, 0, 51, -1}, {1, 5, 3, -1, -1}, {2, 5, 0, -1, -1}, {3, 5, 2, -1, -1}, {4, 5, 1, -1, -1},
                {5, 5, 1, -1, -1}, {5, 4, 2, -1, -1}, {5, 3, 3, -1, -1}, {6, 3, 0, -1, -1}, {9, 5, 3, -1, -1},
                {10, 5, 2, -1, -1}, {9, 4, 3, -1, -1}}));
    // The intro's camera pan and banners are over.
    Frame(240);
    const std::vector<uint8_t> before = Picture("before");

    int popX = 0, popY = 0, fallX = 0, fallY = 0;
    ScreenOf(CellWorld(5, 5), popX, popY);
    ScreenOf(CellWorld(5, 3), fallX, fallY);
    Bubble* shot = MakeShot(1, CellWorld(6, 5));
    ctrl->_flyingBubbles.push_back(shot);
    board->AddFlyingBubble(shot, 6, 5);
    Frame(22);  // resolution, then a third of a second into the pops and falls
    const std::vector<uint8_t> mid = Picture("mid-pop");

    const int r = static_cast<int>(Bubble::BUBBLE_RADIUS * 960 / 10.0f);
    ASSERT_GT(popX - 2 * r, 0);
    ASSERT_LT(popX + 3 * r, 540);
    // The reds are bursting.
    EXPECT_GT(Changed(before, mid, popX - 2 * r, popY - r, popX + 3 * r, popY + r), r * r);
    // The hanging bubbles have left their cells and fall below them.
    EXPECT_GT(Changed(before, mid, fallX - r, fallY - r, fallX + r, fallY + r), r * r / 2);
    // Far from the pop nothing changes.
    int farX = 0, farY = 0;
    ScreenOf(CellWorld(10, 5), farX, farY);
    EXPECT_LT(Changed(before, mid, farX - r / 2, farY - r / 2, farX + r / 2, farY + r / 2), r);
}
