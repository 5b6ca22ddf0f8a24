/*
 * Paints the backdrops, plaque, lantern and icons of the home and loading screens from plain
 * shapes. The public methods hand ArtKit::Drawn a name, a canvas size and a painting callback, and
 * the callbacks share the helpers for hills, stars and lanterns. Shapes are laid down from back to
 * front, so the order of the calls decides what hides what. Coordinates are canvas pixels with y
 * growing downwards, written for the size given in the same call, so a change of canvas size means
 * changing the numbers too.
 */
#include "art/HomeArt.h"

#include <cmath>
#include <functional>

#include "art/ArtKit.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

// A hill line across the canvas: the area under a gentle wave, filled one
// pixel column at a time (a polygon this wide costs far more to fill).
void Hill(PixelCanvas& c, float base, float amp, float freq, float phase, Color col) {
    // freq counts the waves across the canvas, whatever its width. With base 600 and amp 26 the
    // crest stays between 574 and 626.
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    for (int x = 0; x < c.width(); ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float top = base - amp * std::sin(fx / w * freq * 6.2832f + phase);
        // The column runs down to the canvas bottom, so a hill covers whatever was painted earlier
        // below its crest.
        c.FillRoundedRect({static_cast<float>(x), top, 1, h - top}, 0, col);
    }
}

void Stars(PixelCanvas& c, int count, float maxY, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // The sequence depends on the seed alone, so a sky comes out the same each time; unsigned
        // overflow simply wraps. Seed 7 becomes 1025555898, which on a 540 pixel canvas puts the
        // first star at x = 318. maxY must be at least 1, or the modulo below divides by zero.
        seed = seed * 1664525u + 1013904223u;
        const float x = static_cast<float>(seed % static_cast<uint32_t>(c.width()));
        seed = seed * 1664525u + 1013904223u;
        const float y = static_cast<float>(seed % static_cast<uint32_t>(maxY));
        // Size and brightness step together through three values: radius 0.8, 1.4, 2.0 with alpha
        // 0.5, 0.65, 0.8.
        const float r = 0.8f + static_cast<float>(i % 3) * 0.6f;
        c.FillCircle({x, y}, r, Color(1, 1, 0.9f, 0.5f + 0.15f * static_cast<float>(i % 3)));
    }
}

void Lantern(PixelCanvas& c, Vector2 at, float s, float glow) {
    // The glow goes first so that the paper body stays crisp on top of it.
    c.Glow(at, 46 * s, Hex(0xffb347, glow));
    c.FillRoundedRect({at.x - 14 * s, at.y - 18 * s, 28 * s, 36 * s}, 12 * s, Hex(0xff7a2a));
    c.FillRoundedRect({at.x - 9 * s, at.y - 14 * s, 9 * s, 28 * s}, 5 * s, Hex(0xffd27a, 0.8f));
    c.FillRoundedRect({at.x - 10 * s, at.y - 22 * s, 20 * s, 5 * s}, 2 * s, Hex(0x7a3a1a));
}

}  // namespace

std::shared_ptr<lp::Sprite> HomeArt::Background() {
    return ArtKit::Drawn("home-background", 540, 960, [](PixelCanvas& c) {
        c.FillGradientRect({0, 0, 540, 620}, Hex(0x1a1f5c), Hex(0xf08a5d));
        c.FillGradientRect({0, 620, 540, 340}, Hex(0xf6b26b), Hex(0xf6b26b));
        Stars(c, 90, 380, 7u);
        c.Glow({380, 600}, 260, Hex(0xffd27a, 0.55f));
        c.FillCircle({380, 600}, 70, Hex(0xffe6a8));
        // The hills go from far to near. This first one hides the lower half of the sun, whose
        // centre lies at the same height of 600.
        Hill(c, 600, 26, 1.3f, 0.4f, Hex(0x7d5aa8));
        Hill(c, 660, 34, 1.7f, 2.1f, Hex(0x5a4a9a));
        Hill(c, 730, 30, 1.1f, 4.0f, Hex(0x3f7a5a));
        Hill(c, 800, 40, 2.0f, 1.0f, Hex(0x2f6a4a));
        Hill(c, 880, 22, 1.4f, 3.0f, Hex(0x245a3d));
        const Vector2 lanterns[] = {{70, 300}, {150, 180}, {460, 250}, {240, 90}, {500, 420}, {40, 470}, {330, 140}};
        float s = 0.6f;
        for (Vector2 p : lanterns) {
            Lantern(c, p, s, 0.45f);
            // Varies the sizes without a table: 0.6, 0.75, 0.9, 1.05, then back to 0.55, 0.7,
            // 0.85.
            s = s >= 1.0f ? 0.55f : s + 0.15f;
        }
        // Little houses with lit windows on the far hill.
        for (int i = 0; i < 4; ++i) {
            const float x = 60.0f + 120.0f * static_cast<float>(i);
            const float y = 690.0f + 12.0f * static_cast<float>(i % 2);
            c.FillRoundedRect({x, y, 34, 24}, 3, Hex(0x3a2f5a));
            c.FillPolygon({{x - 4, y}, {x + 17, y - 16}, {x + 38, y}}, Hex(0x2a2046));
            c.FillRoundedRect({x + 12, y + 8, 9, 9}, 2, Hex(0xffd27a));
        }
    });
}

std::shared_ptr<lp::Sprite> HomeArt::LoadingBackground() {
    return ArtKit::Drawn("loading-background", 270, 480, [](PixelCanvas& c) {
        c.FillGradientRect({0, 0, 270, 480}, Hex(0x0e1430), Hex(0x3a2f6e));
        Stars(c, 60, 300, 11u);
        // The glow's centre at y = 470 ends up behind the hill, which leaves just the light above
        // the crest.
        c.Glow({135, 470}, 200, Hex(0xffb347, 0.4f));
        Hill(c, 420, 14, 1.2f, 0.3f, Hex(0x241d4a));
        Lantern(c, {50, 120}, 0.5f, 0.4f);
        Lantern(c, {220, 80}, 0.6f, 0.4f);
        Lantern(c, {200, 330}, 0.45f, 0.4f);
    }, 1);
}

std::shared_ptr<lp::Sprite> HomeArt::TitlePlaque() {
    return ArtKit::Drawn("home-title-plaque", 520, 200, [](PixelCanvas& c) {
        // The shadow is the frame's shape moved 6 right and 10 down; the smaller plates that
        // follow leave rims of the colours beneath.
        c.FillRoundedRect({14, 22, 496, 170}, 60, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect({8, 12, 496, 168}, 60, Hex(0x8a4b12));
        c.FillRoundedRect({18, 20, 476, 150}, 52, Hex(0xf3b64b));
        c.FillRoundedRect({28, 28, 456, 132}, 46, Hex(0xc2561e));
        c.FillRoundedRect({40, 34, 432, 44}, 22, Color(1, 1, 1, 0.18f));
        for (Vector2 p : {Vector2{40, 96}, Vector2{472, 96}}) {
            c.FillCircle(p, 9, Hex(0x8a4b12));
            c.FillCircle({p.x - 2, p.y - 2}, 4, Hex(0xffe1a0));
        }
    });
}

std::shared_ptr<lp::Sprite> HomeArt::SkyLantern() {
    return ArtKit::Drawn("home-sky-lantern", 120, 120, [](PixelCanvas& c) { Lantern(c, {60, 62}, 1.3f, 0.6f); });
}

std::shared_ptr<lp::Sprite> HomeArt::Icon(const std::string& name) {
    return ArtKit::Drawn("home-icon-" + name, 140, 140, [name](PixelCanvas& c) {
        c.FillCircle({72, 76}, 60, Color(0, 0, 0, 0.35f));
        // A name other than "settings" or "rate" gets the purple disc and the endless ribbon.
        const uint32_t base = name == "settings" ? 0x4a6fd6 : name == "rate" ? 0xf0a020 : 0x9a4fd6;
        c.FillShadedCircle({70, 70}, 60, Hex(base), 0.6f);
        c.Ring({70, 70}, 57, 5, Color(1, 1, 1, 0.9f));
        const Color w = Color::White();
        if (name == "settings") {
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * 0.7854f;
                // Eight teeth, 45 degrees apart. They start at radius 18, under the hub of radius
                // 26, so no gap shows and 8 pixels stick out.
                c.Line({70 + 18 * std::cos(a), 70 + 18 * std::sin(a)}, {70 + 34 * std::cos(a), 70 + 34 * std::sin(a)},
                       13, w);
            }
            c.FillCircle({70, 70}, 26, w);
            // The hole is painted in the disc's base colour, not cut out.
            c.FillCircle({70, 70}, 11, Hex(base));
        } else if (name == "rate") {
            c.FillStar({70, 74}, 40, 18, 5, 0, w);
        } else {
            // Endless: a looping ribbon.
            c.Ring({50, 70}, 18, 9, w);
            c.Ring({90, 70}, 18, 9, w);
        }
    });
}
