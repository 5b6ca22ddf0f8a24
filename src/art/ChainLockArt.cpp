/*
 * Paints the chain, padlock and bumper overlays, one cached sprite per kind and look. Chain, Lock
 * and Bumper clamp the look first, then use it for the cache key, the sprite name and the drawing.
 * Chain and Lock both lay their links with Links and take their colour from LookMetal, so a chain
 * and a lock of the same look match.
 */
#include "art/ChainLockArt.h"

#include <algorithm>
#include <string>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
constexpr float C = ArtKit::C;

// Pulls any look into 0 to 2, so -1 becomes 0 and 5 becomes 2. This keeps the index into the
// bumper's rims array in range and limits the cache to three keys per kind.
int ClampLook(int look) { return std::clamp(look, 0, 2); }

// Links along the x axis from x0 to x1 through the centre row.
void Links(PixelCanvas& c, float x0, float x1, Color metal) {
    bool flat = true;
    // Wide links alternate with narrow ones seen edge on, 22 pixels apart. From x0 = 0 they cover
    // 0 to 28, 26 to 46, then 44 to 72, so neighbours overlap by 2 pixels and read as joined. No
    // link starts within 4 pixels of x1, but the last one may reach past it.
    for (float x = x0; x < x1 - 4; x += 22, flat = !flat) {
        lp::Rect link = flat ? lp::Rect{x, C - 9, 28, 18} : lp::Rect{x + 4, C - 4, 20, 8};
        c.StrokeRoundedRect({link.x + 1.5f, link.y + 2, link.w, link.h}, link.h / 2, 5, Color(0, 0, 0, 0.4f));
        c.StrokeRoundedRect(link, link.h / 2, 5, metal);
    }
}

}  // namespace

// Clamps for itself because it is public and may get a raw look.
lp::Color ChainLockArt::LookMetal(int look) {
    switch (ClampLook(look)) {
        case 1: return ArtKit::Hex(0xc47a3a);
        case 2: return ArtKit::Hex(0xf2c94c);
        default: return ArtKit::Hex(0xb8c2cc);
    }
}

std::shared_ptr<lp::Sprite> ChainLockArt::Chain(int look) {
    look = ClampLook(look);
    return ArtKit::Cached("chain_" + std::to_string(look), [look] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        Color metal = LookMetal(look);
        Links(c, 0, ArtKit::CANVAS, metal);
        // B and C point the way to the lock that holds them.
        if (look == 1) c.FillTriangle({C + 30, C + 26}, 10, 90, metal);
        if (look == 2) c.FillTriangle({C - 30, C + 26}, 10, -90, metal);
        return ArtKit::ToSprite(c, "chain_" + std::to_string(look));
    });
}

std::shared_ptr<lp::Sprite> ChainLockArt::Lock(int look) {
    look = ClampLook(look);
    return ArtKit::Cached("lock_" + std::to_string(look), [look] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        Color metal = LookMetal(look);
        // Look 0 passes both tests and gets chains on both sides, look 1 only the left run and
        // look 2 only the right. Each run keeps 10 pixels away from the centre.
        if (look != 2) Links(c, 0, C - 10, metal);
        if (look != 1) Links(c, C + 10, ArtKit::CANVAS, metal);
        // The padlock hangs below the centre so the inner colour's symbol stays readable.
        c.Ring({C, C + 12}, 11, 6, ArtKit::Hex(0x455a64));
        // The shadow is the lock body shifted 2 pixels right and down, so it has to be painted
        // before the body.
        c.FillRoundedRect({C - 16, C + 16, 36, 26}, 6, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect({C - 18, C + 14, 36, 26}, 6, metal);
        c.FillCircle({C, C + 24}, 4, ArtKit::Hex(0x263238));
        c.FillTriangle({C, C + 31}, 5, 180, ArtKit::Hex(0x263238));
        return ArtKit::ToSprite(c, "lock_" + std::to_string(look));
    });
}

std::shared_ptr<lp::Sprite> ChainLockArt::Bumper(int look) {
    look = ClampLook(look);
    return ArtKit::Cached("bumper_" + std::to_string(look), [look] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        const uint32_t rims[] = {0xff7043, 0x26a69a, 0xec407a};
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(rims[look]), 0.6f);
        c.FillCircle({C, C}, 38, ArtKit::Hex(0x212121));
        c.FillRoundedRect({C - 52, C - 7, 104, 14}, 7, ArtKit::Hex(0xffffff));
        // Look marks: one, two or three studs on the bar.
        for (int i = 0; i <= look; ++i) {
            // Centres the row of studs whatever their number: look 1 puts them at -8 and +8, look
            // 2 at -16, 0 and +16. Dividing by 2.0f matters, since integer division would turn
            // look 1 into an offset of 0 and push its studs to the right.
            float x = C + (static_cast<float>(i) - look / 2.0f) * 16.0f;
            c.FillCircle({x, C}, 4.5f, ArtKit::Hex(rims[look]));
        }
        c.FillTriangle({C, C - 22}, 9, 0, ArtKit::Hex(0xffffff, 0.8f));
        c.FillTriangle({C, C + 22}, 9, 180, ArtKit::Hex(0xffffff, 0.8f));
        return ArtKit::ToSprite(c, "bumper_" + std::to_string(look));
    });
}
