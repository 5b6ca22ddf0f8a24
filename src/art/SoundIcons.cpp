/*
 * Draws the sound and music switch buttons in their on and off states. Speaker and Note work
 * alike: the state picks a name that serves as both cache key and sprite name, Face lays down the
 * button, white shapes go on top, and Slash comes last when off so that it crosses the symbol.
 */
#include "art/SoundIcons.h"

#include <string>

#include "art/ArtKit.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;

namespace {

constexpr int kSize = 128;

// The round face; off is a cool grey so the state reads at a glance.
void Face(PixelCanvas& c, bool on) {
    const float mid = kSize / 2.0f;
    // The shadow reaches 64 + 4 + 58 = 126, just inside the 128 canvas.
    c.FillCircle({mid, mid + 4}, 58, Color(0, 0, 0, 0.3f));
    c.FillShadedCircle({mid, mid}, 56, on ? ArtKit::Hex(0xf2a93b) : ArtKit::Hex(0x8d96a8), 0.6f);
    c.Ring({mid, mid}, 56, 5, on ? ArtKit::Hex(0x8a4b12) : ArtKit::Hex(0x4b5263));
}

void Slash(PixelCanvas& c) {
    c.Line({30, 30}, {98, 98}, 12, ArtKit::Hex(0x4b5263));
    // The narrower red line leaves a dark edge 2.5 wide on each side of the slash.
    c.Line({30, 30}, {98, 98}, 7, ArtKit::Hex(0xe0493f));
}

std::shared_ptr<lp::Sprite> Finish(const PixelCanvas& c, const std::string& name) {
    return ArtKit::ToSprite(c, name, 1.0f);
}

}  // namespace

std::shared_ptr<lp::Sprite> SoundIcons::Speaker(bool on) {
    const std::string name = on ? "switch_sound_on" : "switch_sound_off";
    return ArtKit::Cached(name, [on, name] {
        PixelCanvas c(kSize, kSize);
        Face(c, on);
        const Color ink = Color::White();
        c.FillRoundedRect({34, 52, 16, 24}, 3, ink);
        // The cone starts at x 46 while the box ends at 50, so the overlap hides the seam.
        c.FillPolygon({Vector2{46, 54}, Vector2{66, 36}, Vector2{66, 92}, Vector2{46, 74}}, ink);
        if (on) {
            c.Polyline(ArtKit::Arc({68, 64}, 14, 14, -50, 50, 12), 5, ink);
            c.Polyline(ArtKit::Arc({68, 64}, 26, 26, -50, 50, 16), 5, ink);
        } else {
            Slash(c);
        }
        return Finish(c, name);
    });
}

std::shared_ptr<lp::Sprite> SoundIcons::Note(bool on) {
    const std::string name = on ? "switch_music_on" : "switch_music_off";
    return ArtKit::Cached(name, [on, name] {
        PixelCanvas c(kSize, kSize);
        Face(c, on);
        const Color ink = Color::White();
        // Two beamed quavers.
        c.FillCircle({48, 84}, 11, ink);
        c.FillCircle({84, 76}, 11, ink);
        c.Line({57, 84}, {57, 40}, 6, ink);
        c.Line({93, 76}, {93, 32}, 6, ink);
        // The beam spans 54 to 96, the outer edges of the two stems, and rises by 8 just as the
        // second note does.
        c.FillPolygon({Vector2{54, 36}, Vector2{96, 28}, Vector2{96, 40}, Vector2{54, 48}}, ink);
        if (!on) Slash(c);
        return Finish(c, name);
    });
}
