// The round icons of the home screen and the level map, as drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "art/MapArt.h"
#include "platform/Render.h"

namespace {

// How wide the icon's white glyph is on one row of its texture (0 if none).
int GlyphWidth(const lp::Sprite& s, int row) {
    const lp::Texture& t = *s.texture;
    const int y = static_cast<int>(s.rect.y) + row * static_cast<int>(s.rect.h) / 128;
    int first = -1, last = -1;
    for (int x = static_cast<int>(s.rect.x); x < static_cast<int>(s.rect.x + s.rect.w); ++x) {
        const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4];
        if (p[0] < 235 || p[1] < 235 || p[2] < 235 || p[3] < 200) continue;
        if (first < 0) first = x;
        last = x;
    }
    return first < 0 ? 0 : (last - first + 1) * 128 / static_cast<int>(s.rect.w);
}

// The store's bag stands beside the locked levels' padlocks on the map: a
// body as wide at its foot as at its top, under a handle, would read as one
// more lock.
TEST(MapIcons, TheStoreIsABagWiderAtItsFootThanAtItsMouth) {
    const std::shared_ptr<lp::Sprite> store = MapArt::Icon("store");
    ASSERT_TRUE(store && store->texture);
    const int mouth = GlyphWidth(*store, 56), foot = GlyphWidth(*store, 94);
    EXPECT_GT(mouth, 30) << "the body starts under the handle";
    EXPECT_GT(foot, mouth + 8) << "mouth " << mouth << ", foot " << foot;
}

}  // namespace
