// What the player sees of an endless game, drawn by the software renderer: a
// late stage's field with its nine colours and special bubbles, the danger
// countdown, and the banner as the field comes down. With LP_PICTURE_DIR set
// the frames are kept as PNG files there.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EndlessSceneFixture.h"
#include "common/DrawnPicture.h"
#include "board/Bubble.h"
#include "endless/EndlessKinds.h"
#include "endless/EndlessLooks.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RenderSystem.h"
#include "platform/UIText.h"
#include "platform/VideoFactory.h"
#include "play/GameManager.h"

namespace {

namespace K = EndlessKind;

constexpr int kW = 540, kH = 960;

class EndlessPictureTest : public EndlessTest {
protected:
    void SetUp() override {
        EndlessTest::SetUp();
        std::string error;
        video_ = lp::CreateVideoBackend(lp::VideoMode::Offscreen, kW, kH, error);
        ASSERT_TRUE(video_) << error;
    }

    std::vector<uint8_t> Picture(const std::string& name) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba = lp::test::DrawnPicture(*video_, "endless-" + name, w, h);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return rgba;
    }

    static std::array<int, 3> Pixel(const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // The screen pixel of a world position under the main camera (y down).
    static void ScreenOf(lp::Vector3 world, int& x, int& y) {
        const lp::Vector3 s = lp::Camera::main()->WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        y = kH - static_cast<int>(s.y);
    }

    /// The mean colour of a bubble's body: a ring between its symbol and its rim.
    static std::array<double, 3> BodyColour(const std::vector<uint8_t>& rgba, int cx, int cy, int radius) {
        std::array<double, 3> sum{0, 0, 0};
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int d2 = dx * dx + dy * dy;
                if (d2 < radius * radius / 4 || d2 > radius * radius * 3 / 4) continue;
                const std::array<int, 3> p = Pixel(rgba, cx + dx, cy + dy);
                for (size_t c = 0; c < 3; ++c) sum[c] += p[c];
                ++n;
            }
        for (double& v : sum) v /= std::max(1, n);
        return sum;
    }

    static double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }

    std::unique_ptr<lp::IVideoBackend> video_;
};

TEST_F(EndlessPictureTest, ALateStageShowsNineColoursEachTellableApart) {
    lp::Random::InitState(23);
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    // Stage 37: nine colours. The first rows (four colours, drawn while
    // loading) go, and the field is made afresh as a late game makes it.
    GameManager::currentInstance->CurrentScore = 36 * GlobalData::ENDLESS_TARGET_EACHLEVEL;
    Frame();
    ASSERT_EQ(board->bubbleTypes, 9);
    board->DropEveryThing();
    ASSERT_TRUE(RunUntil([&] { return !board->_bubbleList.empty() && board->lowestBubblePos < 0.2f; }, 1200));
    Seconds(1);  // the old rows have fallen out of sight
    const std::vector<uint8_t> rgba = Picture("late-stage");

    struct Seen {
        int colour;
        std::array<double, 3> body;
        int x, y;
    };
    std::vector<Seen> seen;
    int specials = 0;
    for (const Bubble* b : board->_bubbleList) {
        const lp::Vector3 at = b->transform()->position();
        int cx = 0, cy = 0, rimX = 0, rimY = 0;
        ScreenOf(at, cx, cy);
        ScreenOf({at.x + Bubble::BUBBLE_RADIUS * 0.5f, at.y, at.z}, rimX, rimY);
        const int radius = rimX - cx;
        // Only bubbles wholly in the field, clear of the top bar.
        if (cy - radius < 90 || cy + radius >= kH || cx - radius < 0 || cx + radius >= kW) continue;
        if (!K::IsColour(b->ID)) {
            ++specials;
            continue;
        }
        seen.push_back({b->ID, BodyColour(rgba, cx, cy, radius - 2), cx, cy});
    }
    EXPECT_GE(specials, 1) << "the rows made after loading hold special bubbles";
    // Each colour's bubbles look alike on screen and unlike every other colour's.
    std::map<int, std::array<double, 3>> mean;
    std::map<int, int> count;
    for (const Seen& s : seen) {
        for (size_t c = 0; c < 3; ++c) mean[s.colour][c] += s.body[c];
        ++count[s.colour];
    }
    ASSERT_EQ(mean.size(), 9u) << "all nine colours on screen";
    for (auto& [colour, m] : mean)
        for (double& v : m) v /= count[colour];
    // The three added colours stand at least as far from every other colour
    // as the closest two of the puzzle's six stand from each other.
    double puzzleNearest = 1e18;
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b) puzzleNearest = std::min(puzzleNearest, Distance(mean[a], mean[b]));
    for (int added = 7; added <= 9; ++added)
        for (const auto& [other, m] : mean)
            if (other != added)
                EXPECT_GE(Distance(mean[added], m), puzzleNearest) << "colours " << added << " and " << other;
    for (const Seen& s : seen) {
        int nearest = 0;
        double best = 1e18;
        for (const auto& [colour, m] : mean)
            if (const double d = Distance(s.body, m); d < best) best = d, nearest = colour;
        EXPECT_EQ(nearest, s.colour) << "bubble at " << s.x << ", " << s.y;
    }
}

TEST_F(EndlessPictureTest, TheCountdownShowsInRedBelowTheField) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    LowestAt(board, -1.2f);
    Seconds(4.3f);
    const std::vector<uint8_t> rgba = Picture("danger");
    lp::GameObject* danger = lp::GameObject::Find("EndlessDanger");
    ASSERT_NE(danger, nullptr);
    ASSERT_TRUE(danger->activeInHierarchy());
    int x = 0, y = 0;
    ScreenOf(danger->transform()->position(), x, y);
    // The red of the countdown's letters (0xff4d4d) around where it stands.
    int red = 0;
    for (int dy = -30; dy <= 30; ++dy)
        for (int dx = -200; dx <= 200; ++dx) {
            if (x + dx < 0 || x + dx >= kW || y + dy < 0 || y + dy >= kH) continue;
            const std::array<int, 3> p = Pixel(rgba, x + dx, y + dy);
            if (p[0] > 220 && p[1] < 120 && p[2] < 120) ++red;
        }
    EXPECT_GT(red, 200);
}

TEST_F(EndlessPictureTest, TheEndBannerStaysOnScreen) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    auto* ctrl = GameplayController::Instance;
    LowestAt(board, -1.2f);
    Seconds(10.2f);
    ASSERT_TRUE(ctrl->gameEnded);
    lp::Animator* banner = ctrl->FinishGameAnimator;
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(RunUntil([&] { return banner->gameObject()->activeInHierarchy(); }, 600));
    // As it comes in, and standing.
    for (float after : {0.1f, 1.0f}) {
        SCOPED_TRACE(after);
        Seconds(after);
        ASSERT_TRUE(banner->gameObject()->activeInHierarchy());
        EXPECT_EQ(banner->GetComponent<lp::UIText>()->text, "The field came down");
        const std::vector<uint8_t> with = Picture("banner");
        // The banner's own pixels: what changes when it is hidden in the same frame.
        banner->gameObject()->SetActive(false);
        const std::vector<uint8_t> without = Picture("banner-hidden");
        banner->gameObject()->SetActive(true);
        int inside = 0, atEdge = 0;
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) {
                const std::array<int, 3> a = Pixel(with, px, py), b = Pixel(without, px, py);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 30) continue;
                (px < 4 || px >= kW - 4 ? atEdge : inside)++;
            }
        EXPECT_GT(inside, 500);
        EXPECT_EQ(atEdge, 0);
    }
}

// The lose menu's title is longer than the puzzle's: it keeps inside its own
// box on the banner rather than running over the banner's ends.
TEST_F(EndlessPictureTest, TheLoseMenusTitleStaysInsideItsBox) {
    BubbleBoardEndless* board = StartPlaying();
    ASSERT_NE(board, nullptr);
    LowestAt(board, -1.2f);
    Seconds(10.2f);
    ASSERT_TRUE(GameplayController::Instance->gameEnded);
    lp::GameObject* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = lp::GameObject::Find("LoseMenu");
            return menu && menu->activeInHierarchy();
        },
        900));
    Seconds(1.5f);  // the popup has grown to its size
    lp::Transform* title = menu->transform()->Find("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->gameObject()->GetComponent<lp::UIText>()->text, "The field came down");
    lp::Vector2 corners[4];
    title->gameObject()->GetComponent<lp::RectTransform>()->GetCanvasCorners(corners);
    const float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[2].x, corners[3].x);

    const std::vector<uint8_t> with = Picture("lose-title");
    title->gameObject()->SetActive(false);
    const std::vector<uint8_t> without = Picture("lose-title-hidden");
    title->gameObject()->SetActive(true);
    int ink = 0, first = kW, last = -1;
    for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
            const std::array<int, 3> a = Pixel(with, px, py), b = Pixel(without, px, py);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 30) continue;
            ++ink;
            first = std::min(first, px);
            last = std::max(last, px);
        }
    EXPECT_GT(ink, 500);
    EXPECT_GE(first, left - 2) << "the title's box spans " << left << " to " << right;
    EXPECT_LE(last, right + 2) << "the title's box spans " << left << " to " << right;
}

}  // namespace
