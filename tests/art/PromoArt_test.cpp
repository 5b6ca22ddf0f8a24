/*
 * Checks when PromoArt paints its textures: a large panel holds no pixels until its first read,
 * while the small star comes already painted.
 */
#include <gtest/gtest.h>

#include "art/PromoArt.h"
#include "platform/Render.h"

namespace {

// Alpha of the pixel at x, y.
uint8_t Alpha(const lp::Texture& t, int x, int y) {
    // Pixels lie row by row, four bytes each with alpha last. In a panel 420 wide, pixel (10, 305)
    // has its alpha at (305 * 420 + 10) * 4 + 3 = 512443.
    return t.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(PromoArt, LargePanelsArePaintedOnlyWhenFirstShownAndSmallLooksAtOnce) {
    auto panel = PromoArt::Panel(420, 610);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->texture, nullptr);
    // Must come before any Alpha() call, since reading pixels is what paints the panel.
    EXPECT_FALSE(panel->texture->painted()) << "a card nobody opened holds no pixels";
    EXPECT_EQ(panel->texture->width(), 420);
    EXPECT_EQ(panel->texture->height(), 610);
    EXPECT_FLOAT_EQ(panel->rect.w, 420);
    EXPECT_FLOAT_EQ(panel->rect.h, 610);

    // The first read paints it: clear outside the rounded corner, solid inside.
    const lp::Texture& t = *panel->texture;
    EXPECT_EQ(Alpha(t, 0, 0), 0);
    EXPECT_TRUE(t.painted());
    EXPECT_EQ(Alpha(t, 210, 305), 255);
    EXPECT_EQ(Alpha(t, 10, 305), 255) << "the gold rim";
    EXPECT_EQ(PromoArt::Panel(420, 610), panel) << "painted once and kept";

    auto star = PromoArt::SmallStar();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->texture->painted());
    EXPECT_EQ(Alpha(*star->texture, 12, 12), 255);
}

}  // namespace
