// The level map's page arithmetic: which page, section and button a level
// has, the live window for a page and the page under the camera.

#include <gtest/gtest.h>

#include <array>

#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"

namespace {

struct LevelPlace {
    int level, page, section, button;
};

TEST(MapGeometry, LevelsSitOnTheirPageSectionAndButton) {
    // Section -1: page 0 is the first section of its own.
    const LevelPlace cases[] = {{1, 0, -1, 0},     {7, 0, -1, 6},    {8, 1, 0, 0},     {14, 1, 0, 6},
                                {15, 2, 1, 0},     {49, 6, 5, 6},    {50, 7, 0, 0},    {294, 41, 4, 6},
                                {295, 42, 5, 0},   {300, 42, 5, 5}};
    for (const LevelPlace& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(BranchPairSetup::PageOf(c.level), c.page);
        EXPECT_EQ(BranchPairSetup::ButtonIndexOf(c.level), c.button);
        if (c.page > 0) EXPECT_EQ(BranchPairSetup::SectionOf(c.page), c.section);
        EXPECT_EQ(BranchPairSetup::LevelAt(c.page, c.button), c.level);
    }
    // The last page's seventh button would be level 301.
    EXPECT_GT(BranchPairSetup::LevelAt(BranchPairSetup::MAXFULLMAP, 6), BranchPairSetup::MAXLEVEL);
}

TEST(MapGeometry, TheLiveWindowStaysInsideThePages) {
    const std::array<int, 3> cases[] = {{0, 1, 6}, {4, 1, 6}, {5, 2, 7}, {20, 17, 22}, {39, 36, 41}, {40, 37, 42},
                                        {42, 37, 42}};
    for (const auto& [page, from, to] : cases) {
        SCOPED_TRACE(page);
        const std::array<int, 2> w = BranchPairSetup::WindowFor(page);
        EXPECT_EQ(w[0], from);
        EXPECT_EQ(w[1], to);
        // Six pages, each drawn by its own section.
        EXPECT_EQ(w[1] - w[0] + 1, BranchPairSetup::SECTIONS);
    }
}

TEST(MapGeometry, ThePageUnderTheCameraFollowsItsHeight) {
    const float pct = 540.0f / (960.0f * 0.6f);
    const float s = 0.01f * pct;
    const float minCam = (pct - 1) * -400 * s + 0.35f;
    const float maxCam = ((pct - 1) * 400 + 33600) * s;
    EXPECT_EQ(BranchPairSetup::PageForCamera(minCam, s, pct), 0);
    EXPECT_EQ(BranchPairSetup::PageForCamera(maxCam, s, pct), BranchPairSetup::MAXFULLMAP);
    EXPECT_EQ(BranchPairSetup::PageForCamera(20 * 800 * s, s, pct), 20);
    // Pages turn over between their centres, never two at once.
    int last = 0;
    for (float y = minCam; y <= maxCam; y += 0.5f) {
        const int page = BranchPairSetup::PageForCamera(y, s, pct);
        EXPECT_TRUE(page == last || page == last + 1) << y;
        last = page;
    }
}

TEST(MapGeometry, ThePathRunsOnFromPageToPage) {
    // The bottom of a page meets the top of the one below it.
    EXPECT_NEAR(BranchPairSetup::ButtonLocal(0).x, BranchPairSetup::ButtonLocal(7).x, 0.01f);
    for (int k = 1; k < BranchPairSetup::LEVELS_PER_PAGE; ++k)
        EXPECT_GT(BranchPairSetup::ButtonLocal(k).y, BranchPairSetup::ButtonLocal(k - 1).y);
}

}  // namespace
