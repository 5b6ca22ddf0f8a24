/*
 * Paints small looks from layered shapes and hands them out as shared sprites. Each public method
 * gives Draw a key and a paint lambda, which runs only if the cache has no sprite under that key.
 * Later shapes cover earlier ones, so the order of calls is part of each picture. Positions are
 * offsets from the canvas centre C with y growing downwards, so a minus moves a shape up.
 */
#include "art/AccessoryArt.h"

#include <cmath>
#include <functional>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
constexpr float C = ArtKit::C;

// The key is both cache key and sprite name. It must be unique among all users of ArtKit::Cached,
// or the earlier look comes back and paint never runs.
std::shared_ptr<lp::Sprite> Draw(const char* key, const std::function<void(PixelCanvas&)>& paint) {
    return ArtKit::Cached(key, [&] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        paint(c);
        return ArtKit::ToSprite(c, key);
    });
}

void Smile(PixelCanvas& c, float cx, float cy, float r, float width, Color colour) {
    // From 200 to 340 degrees the arc passes 270, its lowest point, so the ends turn up. With r =
    // 10 it dips to cy + 8.
    c.Polyline(ArtKit::Arc({cx, cy}, r, r * 0.8f, 200, 340, 10), width, colour);
}

}  // namespace

std::shared_ptr<lp::Sprite> AccessoryArt::Kit() {
    return Draw("kit", [](PixelCanvas& c) {
        const Color skin = ArtKit::Hex(0xffd7b5), dark = ArtKit::Hex(0x3e2723);
        // Radius 33 under the skin's 30 leaves a 3 pixel rim.
        c.FillCircle({C, C + 4}, 33, ArtKit::Hex(0x8d6e63));
        c.FillCircle({C, C + 4}, 30, skin);
        // A curl of hair on top.
        c.Polyline(ArtKit::Arc({C + 4, C - 26}, 7, 7, 180, 450, 12), 4, dark);
        c.FillCircle({C - 11, C}, 5, dark);
        c.FillCircle({C + 11, C}, 5, dark);
        c.FillCircle({C - 9.5f, C - 1.5f}, 1.8f, Color::White());
        c.FillCircle({C + 12.5f, C - 1.5f}, 1.8f, Color::White());
        c.FillCircle({C - 20, C + 11}, 5, ArtKit::Hex(0xff8a80, 0.7f));
        c.FillCircle({C + 20, C + 11}, 5, ArtKit::Hex(0xff8a80, 0.7f));
        Smile(c, C, C + 8, 10, 3.5f, dark);
    });
}

std::shared_ptr<lp::Sprite> AccessoryArt::Badboon() {
    return Draw("badboon", [](PixelCanvas& c) {
        const Color fur = ArtKit::Hex(0x6d4c41), face = ArtKit::Hex(0xd7a98c), dark = ArtKit::Hex(0x1b0f0a);
        c.FillCircle({C - 30, C - 6}, 12, fur);
        c.FillCircle({C + 30, C - 6}, 12, fur);
        c.FillCircle({C, C}, 32, fur);
        c.FillCircle({C, C + 10}, 21, face);
        c.FillCircle({C - 10, C - 8}, 9, face);
        c.FillCircle({C + 10, C - 8}, 9, face);
        c.FillCircle({C - 10, C - 7}, 4, ArtKit::Hex(0xff1744));
        c.FillCircle({C + 10, C - 7}, 4, ArtKit::Hex(0xff1744));
        // Angry brows meeting in a V.
        c.Line({C - 20, C - 20}, {C - 4, C - 13}, 4, dark);
        c.Line({C + 20, C - 20}, {C + 4, C - 13}, 4, dark);
        c.FillCircle({C - 4, C + 6}, 2.5f, dark);
        c.FillCircle({C + 4, C + 6}, 2.5f, dark);
        // From 20 to 160 degrees the arc passes 90, its highest point, so the mouth turns down;
        // its top lies at C + 19.
        c.Polyline(ArtKit::Arc({C, C + 26}, 10, 7, 20, 160, 10), 3.5f, dark);
    });
}

std::shared_ptr<lp::Sprite> AccessoryArt::Plus() {
    return Draw("plus", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, 26, ArtKit::Hex(0x00c853), 0.6f);
        c.Ring({C, C}, 26, 4, ArtKit::Hex(0xffffff));
        // Two bars of 30 by 10 pixels, both centred on C, cross to form the plus.
        c.FillRoundedRect({C - 15, C - 5, 30, 10}, 3, ArtKit::Hex(0xffffff));
        c.FillRoundedRect({C - 5, C - 15, 10, 30}, 3, ArtKit::Hex(0xffffff));
    });
}

std::shared_ptr<lp::Sprite> AccessoryArt::LanternFiller() {
    return Draw("lantern_filler", [](PixelCanvas& c) {
        c.Glow({C, C}, 34, ArtKit::Hex(0xffeb3b, 0.8f));
        c.FillRoundedRect({C - 14, C - 18, 28, 36}, 9, ArtKit::Hex(0xff8f00));
        c.FillRoundedRect({C - 9, C - 12, 18, 24}, 6, ArtKit::Hex(0xfff176));
        // Cap and base meet the body's edges exactly, at C - 18 and C + 18; change the body's
        // height and these must move too.
        c.FillRoundedRect({C - 10, C - 25, 20, 7}, 2, ArtKit::Hex(0x5d4037));
        c.FillRoundedRect({C - 10, C + 18, 20, 7}, 2, ArtKit::Hex(0x5d4037));
        c.Ring({C, C - 29}, 5, 3, ArtKit::Hex(0x5d4037));
    });
}
