// What the end of a level leaves on screen: the rescued kits in view on the
// win menu, and points labels that stay readable and leave the field
// readable (through the game binary on the shipped level 1, which one shot
// at 80 degrees wins: a big pop, the field's fall, then the bonus shots).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../../tools/shotsweep/ShotSweep.h"
#include "common/ScreenBoxes.h"
#include "common/TempDir.h"
#include "platform/Json.h"
#include "play/Kid.h"

namespace {

using lp::test::BoxOf;
using lp::test::Overlap;
using lp::test::Show;

constexpr const char* kWinningShot = "300 shoot 80\n";

class WinLooks : public ::testing::Test {
protected:
    lp::JsonValue Play(const std::string& script, int frames) {
        lp::JsonValue dump;
        EXPECT_EQ(shotsweep::RunGame(LP_BINARY, LP_SOURCE_ASSETS, dir.path() + "/run", 1, script, frames, dump), "");
        return dump;
    }
    lp::test::TempDir dir;
};

TEST(KidCelebration, TheRowIsCentredEvenAndInView) {
    const struct {
        int count;
        float halfWidth;
    } cases[] = {{1, 2.8f}, {2, 2.8f}, {3, 2.8f}, {6, 2.8f}, {12, 2.8f}, {6, 1.5f}, {0, 2.8f}};
    for (const auto& c : cases) {
        const std::vector<lp::Vector3> spots = Kid::CelebrationSpots(c.count, c.halfWidth, 3.0f);
        ASSERT_EQ(spots.size(), static_cast<size_t>(c.count));
        if (spots.empty()) continue;
        EXPECT_NEAR(spots.front().x + spots.back().x, 0, 1e-4) << c.count << ": centred";
        for (size_t i = 0; i < spots.size(); ++i) {
            EXPECT_EQ(spots[i].y, 3.0f);
            EXPECT_LE(std::fabs(spots[i].x) + Kid::KIT_WIDTH / 2, c.halfWidth + 1e-4) << c.count << " kits, #" << i;
            if (i > 0) {
                const float step = spots[i].x - spots[i - 1].x;
                EXPECT_GT(step, 0) << c.count << " kits: left to right";
                EXPECT_LE(step, Kid::CELEBRATION_SPACING + 1e-4f) << c.count << " kits";
                EXPECT_NEAR(step, spots[1].x - spots[0].x, 1e-4) << c.count << " kits: evenly";
            }
        }
    }
}

TEST_F(WinLooks, RescuedKitsStandInViewOnTheWinMenu) {
    const lp::JsonValue dump = Play(kWinningShot, 1100);
    ASSERT_EQ(dump["popups"][0].AsString(), "WinMenu");
    const auto& at = dump["kits"]["at"].Items();
    ASSERT_EQ(at.size(), 1u) << "level 1 has one kit to rescue";
    const float halfW = lp::test::kWindowW / 2 / lp::test::kPixelsPerUnit;
    for (const lp::JsonValue& box : at) {
        const lp::Rect kit = BoxOf(box);
        EXPECT_GE(kit.x, -halfW) << Show(kit);
        EXPECT_LE(kit.x + kit.w, halfW) << Show(kit) << ": parked off the right edge";
        EXPECT_GE(kit.y, -5.0f) << Show(kit);
        EXPECT_LE(kit.y + kit.h, 5.0f) << Show(kit);
    }
}

TEST_F(WinLooks, PointsLabelsNeitherStackNorCoverTheField) {
    // Frames in the pop of the winning shot, the field's fall and the bonus shots; each phase must show labels.
    const struct {
        const char* phase;
        int frame;
    } samples[] = {{"pop", 335}, {"pop", 350}, {"fall", 545}, {"fall", 560},
                   {"bonus", 650}, {"bonus", 690}, {"bonus", 730}};
    const double bubbleArea = 3.14159265 * 0.4688 * 0.4688;
    std::set<std::string> seen;
    for (const auto& [phase, frame] : samples) {
        const lp::JsonValue dump = Play(kWinningShot, frame);
        // Absent while no label shows.
        const lp::JsonValue* labels = dump.Find("pointLabels");
        if (!labels) continue;
        std::vector<lp::Rect> boxes;
        double area = 0;
        for (const lp::JsonValue& l : labels->Items()) {
            boxes.push_back(BoxOf(l["box"]));
            area += boxes.back().w * boxes.back().h;
            seen.insert(phase);
        }
        // Overlap counts pixels: world units scaled to the window. The first pair found is reported.
        const auto px = [](const lp::Rect& r) {
            const float k = lp::test::kPixelsPerUnit;
            return lp::Rect{r.x * k, r.y * k, r.w * k, r.h * k};
        };
        std::string overlap;
        for (size_t i = 0; i < boxes.size() && overlap.empty(); ++i)
            for (size_t j = i + 1; j < boxes.size() && overlap.empty(); ++j)
                if (Overlap(px(boxes[i]), px(boxes[j]))) overlap = Show(boxes[i]) + " and " + Show(boxes[j]);
        EXPECT_EQ(overlap, "") << "frame " << frame << ": labels overlap";
        EXPECT_LE(area, 2 * bubbleArea) << "frame " << frame << ": " << boxes.size()
                                        << " labels cover more than two bubbles' worth of the field";
    }
    EXPECT_EQ(seen, (std::set<std::string>{"bonus", "fall", "pop"})) << "a phase showed no points";
}

}  // namespace
