/*
 * Paints the pictures of the end-of-level menus as stacks of simple shapes and hands out shared
 * sprites. A public method picks a cache key and a painter; when ArtKit::Cached has no sprite for
 * that key, the painter fills a fresh PixelCanvas, which is then turned into the sprite. Button
 * alone calls the cache directly, because its painter needs the tint. Later shapes cover earlier
 * ones, so the order of the fills inside a painter is part of the picture.
 */
#include "art/MenuArt.h"

#include <string>

#include "art/ArtKit.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Rect;
using lp::Vector2;

namespace {

// The size and painter are not part of the lookup, so two looks sharing a key would share one
// picture. Since paint is a plain function pointer, a lambda passed here cannot capture anything;
// each variant needs its own lambda and its own key.
std::shared_ptr<lp::Sprite> Make(const std::string& key, int w, int h, void (*paint)(PixelCanvas&)) {
    return ArtKit::Cached(key, [&] {
        PixelCanvas c(w, h);
        paint(c);
        return ArtKit::ToSprite(c, key, 1.0f);
    });
}

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

void StarShape(PixelCanvas& c, Vector2 at, float r, bool earned) {
    if (earned) {
        // The glow and the offset shadow go down before the star, or they would tint its face.
        c.Glow(at, r * 1.35f, Hex(0xfff2a0, 0.55f));
        c.FillStar({at.x + 3, at.y + 5}, r, r * 0.48f, 5, 0, Color(0, 0, 0, 0.3f));
        c.FillStar(at, r, r * 0.48f, 5, 0, Hex(0xe39a12));
        c.FillStar({at.x, at.y - r * 0.04f}, r * 0.86f, r * 0.41f, 5, 0, Hex(0xffc83a));
        // The pale facet sits up and to the left: for r = 80 it moves 6.4 pixels left and 9.6 up,
        // leaving more of the darker gold below.
        c.FillStar({at.x - r * 0.08f, at.y - r * 0.12f}, r * 0.5f, r * 0.24f, 5, 0, Hex(0xffe58a));
        c.FillCircle({at.x - r * 0.22f, at.y - r * 0.3f}, r * 0.09f, Color(1, 1, 1, 0.85f));
    } else {
        // The outline is what the smaller star leaves uncovered: at r = 80 the tips reach 80 and
        // 67.2 pixels, a 12.8 pixel rim there.
        c.FillStar(at, r, r * 0.48f, 5, 0, Hex(0x1d2547, 0.9f));
        c.FillStar(at, r * 0.84f, r * 0.4f, 5, 0, Hex(0x36406e));
    }
}

}  // namespace

std::shared_ptr<lp::Sprite> MenuArt::Card() {
    return Make("menu-card", 440, 560, [](PixelCanvas& c) {
        const Rect outer{6, 6, 428, 548};
        c.FillRoundedRect({12, 16, 428, 544}, 40, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect(outer, 40, Hex(0xf3b64b));
        c.FillGradientRect({14, 14, 412, 532}, Hex(0x2d3a78), Hex(0x19214a));
        c.StrokeRoundedRect({14, 14, 412, 532}, 34, 6, Hex(0xffe1a0));
        // Round the inner gradient's corners by painting the border colour over them.
        c.StrokeRoundedRect(outer, 40, 10, Hex(0xf3b64b));
        // Scatters specks without a random generator, so the card comes out the same in every run.
        // The remainders keep x within 40 to 399 and y within 60 to 499, inside the border; i = 4
        // gives (68, 272).
        for (int i = 0; i < 18; ++i) {
            const float x = 40.0f + static_cast<float>((i * 97) % 360);
            const float y = 60.0f + static_cast<float>((i * 53) % 440);
            c.FillCircle({x, y}, 1.5f + static_cast<float>(i % 3), Color(1, 1, 0.85f, 0.18f));
        }
    });
}

std::shared_ptr<lp::Sprite> MenuArt::Ribbon(bool win) {
    // Static storage lets the two lambdas below call this without capturing it, which keeps them
    // convertible to Make's function pointer.
    static auto paint = [](PixelCanvas& c, Color main, Color dark) {
        // The tails come first so that the band, spanning x = 36 to 372, hides their inner ends at
        // 60 and 348. The notch at 22 is mirrored at 386 on the 408 wide canvas.
        c.FillPolygon({{0, 40}, {60, 40}, {60, 116}, {0, 116}, {22, 78}}, dark);
        c.FillPolygon({{408, 40}, {348, 40}, {348, 116}, {408, 116}, {386, 78}}, dark);
        c.FillRoundedRect({40, 20, 328, 84}, 16, Color(0, 0, 0, 0.3f));
        c.FillRoundedRect({36, 14, 336, 84}, 16, main);
        c.FillRoundedRect({46, 20, 316, 24}, 10, Color(1, 1, 1, 0.22f));
    };
    if (win) return Make("menu-ribbon-win", 408, 124, [](PixelCanvas& c) { paint(c, Hex(0xe8503a), Hex(0xa8302a)); });
    return Make("menu-ribbon-lose", 408, 124, [](PixelCanvas& c) { paint(c, Hex(0x5a6aa8), Hex(0x3a467a)); });
}

std::shared_ptr<lp::Sprite> MenuArt::Star(bool earned) {
    if (earned) return Make("menu-star-on", 200, 200, [](PixelCanvas& c) { StarShape(c, {100, 104}, 80, true); });
    return Make("menu-star-off", 200, 200, [](PixelCanvas& c) { StarShape(c, {100, 104}, 80, false); });
}

std::shared_ptr<lp::Sprite> MenuArt::BarStar(bool earned) {
    // Few, bold shapes: at bar size a shine or a glow would only blur the outline.
    if (earned)
        return Make("bar-star-on", 64, 64, [](PixelCanvas& c) {
            c.FillStar({32, 34}, 31, 15, 5, 0, Hex(0x5a3300));
            c.FillStar({32, 34}, 26, 12.5f, 5, 0, Hex(0xffc83a));
            c.FillStar({30, 31}, 13, 6, 5, 0, Hex(0xffe9a0));
        });
    return Make("bar-star-off", 64, 64, [](PixelCanvas& c) {
        c.FillStar({32, 34}, 29, 14, 5, 0, Hex(0xbfd4ff, 0.85f));
        c.FillStar({32, 34}, 23, 11, 5, 0, Hex(0x1a2350));
    });
}

std::shared_ptr<lp::Sprite> MenuArt::Coin() {
    return Make("menu-coin", 96, 96, [](PixelCanvas& c) {
        c.FillCircle({50, 52}, 42, Color(0, 0, 0, 0.3f));
        c.FillShadedCircle({48, 48}, 42, Hex(0xf0b429), 0.6f);
        c.Ring({48, 48}, 31, 5, Hex(0xc98410));
        c.FillStar({48, 49}, 18, 8, 5, 0, Hex(0xffe27a));
    });
}

std::shared_ptr<lp::Sprite> MenuArt::Button(int tint) {
    static const uint32_t tops[] = {0x7bdc5a, 0xffb347, 0x6fa8ff};
    static const uint32_t bottoms[] = {0x3a9a2e, 0xe0701c, 0x3462c8};
    static const uint32_t rims[] = {0x2a6e22, 0xa24e12, 0x22438e};
    // A tint outside 0 to 2 falls back to 0, so the array reads below stay in range.
    const int t = tint < 0 || tint > 2 ? 0 : tint;
    static const std::string keys[] = {"menu-button-0", "menu-button-1", "menu-button-2"};
    // The painter captures t by value and reaches the static tables without a capture.
    return ArtKit::Cached(keys[t], [t] {
        PixelCanvas c(360, 120);
        c.FillRoundedRect({6, 14, 348, 100}, 50, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect({4, 4, 352, 104}, 52, Hex(rims[t]));
        c.FillRoundedRect({12, 10, 336, 88}, 44, Hex(bottoms[t]));
        c.FillRoundedRect({14, 10, 332, 56}, 28, Hex(tops[t]));
        c.FillRoundedRect({40, 18, 280, 26}, 13, Color(1, 1, 1, 0.3f));
        return ArtKit::ToSprite(c, keys[t], 1.0f);
    });
}

std::shared_ptr<lp::Sprite> MenuArt::Glow() {
    // A radius of 126 around the centre leaves 2 pixels on each side, so the light is not cut off
    // at the canvas edge.
    return Make("menu-glow", 256, 256, [](PixelCanvas& c) { c.Glow({128, 128}, 126, Hex(0xffe9a0, 0.5f), 1.6f); });
}

std::shared_ptr<lp::Sprite> MenuArt::SadFace() {
    return Make("menu-sad-face", 160, 160, [](PixelCanvas& c) {
        c.FillCircle({82, 86}, 66, Color(0, 0, 0, 0.3f));
        c.FillShadedCircle({80, 80}, 66, Hex(0xffd9a8), 0.35f);
        c.FillCircle({56, 72}, 8, Hex(0x2a2233));
        c.FillCircle({104, 72}, 8, Hex(0x2a2233));
        // Both glints sit 3 pixels right of and above their pupils, so the eyes look lit from the
        // same side.
        c.FillCircle({59, 69}, 2.5f, Color(1, 1, 1, 0.9f));
        c.FillCircle({107, 69}, 2.5f, Color(1, 1, 1, 0.9f));
        c.Polyline(ArtKit::Arc({80, 122}, 22, 14, 30, 150, 12), 5, Hex(0x7a3a3a));
        c.FillCircle({46, 96}, 9, Hex(0xff8a8a, 0.5f));
        c.FillCircle({114, 96}, 9, Hex(0xff8a8a, 0.5f));
        // A tear.
        c.FillTriangle({60, 92}, 6, 0, Hex(0x7fc8ff));
        c.FillCircle({60, 96}, 5, Hex(0x7fc8ff));
    });
}
