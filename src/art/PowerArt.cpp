/*
 * Draws the power bubbles, the rainbow bubble, the dragon egg and its burst in code. Every public
 * method gives ArtKit::Cached a key and a lambda that paints a square canvas around its centre C
 * and turns it into a named sprite. Power turns away kinds outside 5 to 8, then picks one of four
 * painters. Later shapes cover earlier ones, so the drawing order, from glow to body to detail,
 * matters.
 */
#include "art/PowerArt.h"

#include <cmath>
#include <string>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;
constexpr float C = ArtKit::C;

// The glow reaches 64 against the body's 50, which leaves a halo 14 wide; Water and Vine use the
// same radii.
void Fire(PixelCanvas& c) {
    c.Glow({C, C}, 64, ArtKit::Hex(0xff6a00, 0.6f));
    c.FillShadedCircle({C, C}, 50, ArtKit::Hex(0xd8340f), 0.5f);
    std::vector<Vector2> flame = {{C, C - 40}, {C + 14, C - 14}, {C + 26, C - 22}, {C + 26, C + 8},
                                  {C + 16, C + 30}, {C - 16, C + 30}, {C - 26, C + 8}, {C - 20, C - 18},
                                  {C - 10, C - 8}};
    c.FillPolygon(flame, ArtKit::Hex(0xffa31a));
    c.FillCircle({C, C + 14}, 13, ArtKit::Hex(0xfff176));
    c.FillTriangle({C, C + 2}, 12, 0, ArtKit::Hex(0xfff176));
}

void Water(PixelCanvas& c) {
    c.Glow({C, C}, 64, ArtKit::Hex(0x29b6f6, 0.6f));
    c.FillShadedCircle({C, C}, 50, ArtKit::Hex(0x0d63c9), 0.6f);
    for (int row = 0; row < 3; ++row) {
        std::vector<Vector2> wave;
        float y = C - 14 + row * 16.0f;
        for (int i = 0; i <= 16; ++i) {
            // Seventeen points 4.25 apart span C - 34 to C + 34, and 16 * 0.8 = 12.8 radians makes
            // about two full waves.
            float x = C - 34 + i * 4.25f;
            wave.push_back({x, y + 5 * std::sin(i * 0.8f)});
        }
        c.Polyline(wave, 5, Color(0.75f, 0.95f, 1.0f, 0.95f - row * 0.2f));
    }
}

void Vine(PixelCanvas& c) {
    c.Glow({C, C}, 64, ArtKit::Hex(0x76ff03, 0.5f));
    c.FillShadedCircle({C, C}, 50, ArtKit::Hex(0x1b7a2b), 0.5f);
    // Two arcs centred 22 to either side of the middle form a lens. The second starts at 215
    // degrees where the first stopped at 145, so the joined points go once round the outline;
    // reversing one would make the polygon cross itself.
    std::vector<Vector2> leaf = ArtKit::Arc({C, C + 22}, 34, 44, 35, 145, 10);
    std::vector<Vector2> other = ArtKit::Arc({C, C - 22}, 34, 44, 215, 325, 10);
    leaf.insert(leaf.end(), other.begin(), other.end());
    c.FillPolygon(leaf, ArtKit::Hex(0x9ccc3c));
    c.Line({C - 26, C + 2}, {C + 26, C - 2}, 3, ArtKit::Hex(0x33691e));
    for (int i = 0; i < 3; ++i) {
        float x = C - 12 + i * 12.0f;
        c.Line({x, C}, {x + 8, C - 11}, 2, ArtKit::Hex(0x33691e));
        c.Line({x, C}, {x + 8, C + 11}, 2, ArtKit::Hex(0x33691e));
    }
}

void Sun(PixelCanvas& c) {
    c.Glow({C, C}, 64, ArtKit::Hex(0xffeb3b, 0.7f));
    // The disc of radius 40 drawn next hides the star up to its inner radius, so just the rays
    // stick out.
    c.FillStar({C, C}, 62, 40, 12, 0, ArtKit::Hex(0xff9800));
    c.FillShadedCircle({C, C}, 40, ArtKit::Hex(0xffc400), 0.7f);
    c.FillCircle({C, C}, 17, ArtKit::Hex(0xfffde7));
}

}  // namespace

std::shared_ptr<lp::Sprite> PowerArt::Power(int kind) {
    // This check also keeps names[kind - 5] within its four entries.
    if (kind < 5 || kind > 8) return nullptr;
    return ArtKit::Cached("power_" + std::to_string(kind), [kind] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        if (kind == 5) Fire(c);
        if (kind == 6) Water(c);
        if (kind == 7) Vine(c);
        if (kind == 8) Sun(c);
        static const char* const names[] = {"power_fire", "power_water", "power_vine", "power_sun"};
        return ArtKit::ToSprite(c, names[kind - 5]);
    });
}

std::shared_ptr<lp::Sprite> PowerArt::Rainbow() {
    return ArtKit::Cached("rainbow", [] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        const uint32_t bands[] = {0xe53935, 0xff9800, 0xfdd835, 0x43a047, 0x1e88e5, 0x8e24aa};
        float r = ArtKit::BODY;
        // The largest disc goes first and each later one covers its middle, leaving rings 8 wide.
        // Six bands take 48 off BODY, and the white centre and star must fit in what remains.
        for (uint32_t band : bands) {
            c.FillCircle({C, C}, r, ArtKit::Hex(band));
            r -= 8;
        }
        c.FillCircle({C, C}, r, ArtKit::Hex(0xffffff, 0.9f));
        c.FillStar({C, C}, r - 2, (r - 2) * 0.45f, 4, 0, ArtKit::Hex(0xffd54f));
        c.Glow({C - 20, C - 22}, 16, Color(1, 1, 1, 0.6f));
        return ArtKit::ToSprite(c, "rainbow");
    });
}

std::shared_ptr<lp::Sprite> PowerArt::DragonEgg() {
    return ArtKit::Cached("dragon_egg", [] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.Glow({C, C}, 64, ArtKit::Hex(0xff5722, 0.45f));
        std::vector<Vector2> egg = ArtKit::Arc({C, C + 6}, 40, 50, 180, 360, 16);
        std::vector<Vector2> top = ArtKit::Arc({C, C + 6}, 40, 58, 0, 180, 16);
        // Both arcs share a centre and a width of 40, so they meet at 0 and 180 degrees; the
        // second drops its end points to avoid doubled corners.
        egg.insert(egg.end(), top.begin() + 1, top.end() - 1);
        c.FillPolygon(egg, ArtKit::Hex(0xf3e5ab));
        c.FillCircle({C - 14, C - 10}, 8, ArtKit::Hex(0x2e7d32));
        c.FillCircle({C + 16, C + 4}, 10, ArtKit::Hex(0x2e7d32));
        c.FillCircle({C - 6, C + 26}, 7, ArtKit::Hex(0x2e7d32));
        c.FillCircle({C + 8, C - 30}, 6, ArtKit::Hex(0x2e7d32));
        // A zigzag crack: the egg is about to hatch.
        c.Polyline({{C - 30, C + 2}, {C - 18, C - 6}, {C - 8, C + 4}, {C + 4, C - 6}, {C + 16, C + 4}, {C + 30, C - 4}},
                   3, ArtKit::Hex(0x6d4c41));
        c.Glow({C - 14, C - 28}, 14, Color(1, 1, 1, 0.6f));
        return ArtKit::ToSprite(c, "dragon_egg");
    });
}

std::shared_ptr<lp::Sprite> PowerArt::DragonBurst() {
    return ArtKit::Cached("dragon_burst", [] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.Glow({C, C}, 64, ArtKit::Hex(0xffc107, 0.9f), 1.5f);
        c.FillStar({C, C}, 50, 16, 8, 22.5f, ArtKit::Hex(0xfff59d, 0.9f));
        return ArtKit::ToSprite(c, "dragon_burst");
    });
}
