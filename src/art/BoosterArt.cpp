/*
 * Paints the booster icons, the round slot, the two badges and the queue tray, each from layered
 * shape calls on a pixel canvas. The drawing helpers only paint on a canvas they are given. Anti
 * and the public methods pass ArtKit::Cached a key together with a lambda that makes the canvas,
 * paints it back to front and converts it with ArtKit::ToSprite under that same key. Icon hands
 * kinds 0 and 3 on to PowerArt, so those two looks are not painted here.
 */
#include "art/BoosterArt.h"

#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/PowerArt.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;

namespace {

constexpr float C = ArtKit::C;

// A crosshair on a shaded disc. Later shapes cover earlier ones, so the arms have to follow the
// rings and the centre dot comes last.
void SuperAim(PixelCanvas& c) {
    c.Glow({C, C}, 62, ArtKit::Hex(0x7cf0ff, 0.5f));
    c.FillShadedCircle({C, C}, 50, ArtKit::Hex(0x2a4fb8), 0.6f);
    c.Ring({C, C}, 34, 6, ArtKit::Hex(0xe8fbff));
    c.Ring({C, C}, 16, 5, ArtKit::Hex(0xe8fbff));
    for (int i = 0; i < 4; ++i) {
        // Quarter turns in radians. For i = 1 the direction is (0, 1), so the arm runs from 22 to
        // 46 pixels below the centre, crossing the ring of radius 34 and ending inside the disc of
        // radius 50.
        const float a = static_cast<float>(i) * 1.5707964f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        c.Line({C + dir.x * 22, C + dir.y * 22}, {C + dir.x * 46, C + dir.y * 46}, 6, ArtKit::Hex(0xe8fbff));
    }
    c.FillCircle({C, C}, 6, ArtKit::Hex(0xff5a5a));
}

void SuperSwap(PixelCanvas& c) {
    c.Glow({C, C}, 62, ArtKit::Hex(0xffd76a, 0.5f));
    c.FillShadedCircle({C, C}, 50, ArtKit::Hex(0x6b3fa0), 0.6f);
    // The colours and positions are paired by index, and the loop below has its count of 3 written
    // out, so a further ball needs a change in all three places.
    const Color colours[] = {ArtKit::Hex(0x3f8cff), ArtKit::Hex(0xff4f5e), ArtKit::Hex(0x46c35a)};
    const Vector2 at[] = {{C - 24, C + 12}, {C, C - 18}, {C + 24, C + 12}};
    for (int i = 0; i < 3; ++i) c.FillShadedCircle(at[i], 14, colours[i], 0.7f);
    std::vector<Vector2> arc = ArtKit::Arc({C, C + 4}, 34, 30, 200, 340, 14);
    c.Polyline(arc, 4, ArtKit::Hex(0xfff2b0));
    // The arrowhead sits on the last point of the arc, so swapping the arc's start and end angles
    // would move it to the other end.
    c.FillTriangle(arc.back(), 8, 30, ArtKit::Hex(0xfff2b0));
}

// A shield with the bad bubble it guards against drawn small inside it.
void Shield(PixelCanvas& c, Color tint) {
    std::vector<Vector2> shield = {{C - 46, C - 44}, {C + 46, C - 44}, {C + 44, C + 6},
                                   {C + 24, C + 38}, {C, C + 54},      {C - 24, C + 38}, {C - 44, C + 6}};
    c.FillPolygon(shield, ArtKit::Hex(0x18204a));
    std::vector<Vector2> inner;
    // Shrinks the outline towards the canvas centre rather than by a fixed margin, so the dark rim
    // is wider where the outline lies further out: the bottom tip moves from 54 to about 44.3
    // pixels below the centre, the top edge from 44 to about 36.1 above it.
    for (const Vector2& p : shield) inner.push_back({C + (p.x - C) * 0.82f, C + (p.y - C) * 0.82f});
    c.FillPolygon(inner, tint);
    c.Polyline(shield, 5, ArtKit::Hex(0xffe9a8), true);
}

// The key serves as cache key and sprite name, but the tint is not part of it, so each key has to
// stay tied to one tint. The lambda holds both by reference and therefore has to run before this
// function returns.
std::shared_ptr<lp::Sprite> Anti(const std::string& key, Color tint) {
    return ArtKit::Cached("booster_" + key, [&] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        Shield(c, tint);
        c.Line({C - 26, C - 26}, {C + 26, C + 26}, 9, ArtKit::Hex(0xff5050));
        return ArtKit::ToSprite(c, "booster_" + key);
    });
}

}  // namespace

// Kinds 4 to 6 share one drawing and differ only in key and tint. A kind outside 0 to 6 gives
// nullptr, which the caller has to handle.
std::shared_ptr<lp::Sprite> BoosterArt::Icon(int kind) {
    switch (kind) {
    case 0: return PowerArt::Rainbow();
    case 1:
        return ArtKit::Cached("booster_superaim", [] {
            PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
            SuperAim(c);
            return ArtKit::ToSprite(c, "booster_superaim");
        });
    case 2:
        return ArtKit::Cached("booster_superswap", [] {
            PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
            SuperSwap(c);
            return ArtKit::ToSprite(c, "booster_superswap");
        });
    case 3: return PowerArt::DragonEgg();
    case 4: return Anti("antibadboon", ArtKit::Hex(0x8a5a2a));
    case 5: return Anti("antideath", ArtKit::Hex(0x4a2a6a));
    case 6: return Anti("antilaterndrain", ArtKit::Hex(0x2a5a6a));
    default: return nullptr;
    }
}

std::shared_ptr<lp::Sprite> BoosterArt::Slot() {
    return ArtKit::Cached("booster_slot", [] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        // The shadow has the same radius as the slot but lies 3 pixels lower, so once the slot is
        // painted over it only a thin crescent shows along the bottom.
        c.FillCircle({C, C + 3}, 60, Color(0, 0, 0, 0.35f));
        c.FillCircle({C, C}, 60, ArtKit::Hex(0x1d2752));
        c.Ring({C, C}, 58, 5, ArtKit::Hex(0xd9a441));
        return ArtKit::ToSprite(c, "booster_slot");
    });
}

std::shared_ptr<lp::Sprite> BoosterArt::CountBadge() {
    return ArtKit::Cached("booster_count", [] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.FillShadedCircle({C, C}, 56, ArtKit::Hex(0xe0433a), 0.5f);
        c.Ring({C, C}, 56, 8, ArtKit::Hex(0xfff6dc));
        return ArtKit::ToSprite(c, "booster_count");
    });
}

// Uses the same disc and rim sizes as CountBadge. The plus is two crossing strokes that each reach
// 28 pixels either side of the centre, half the disc's radius.
std::shared_ptr<lp::Sprite> BoosterArt::BuyBadge() {
    return ArtKit::Cached("booster_buy", [] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.FillShadedCircle({C, C}, 56, ArtKit::Hex(0x3fa34d), 0.5f);
        c.Ring({C, C}, 56, 8, ArtKit::Hex(0xfff6dc));
        c.Line({C - 28, C}, {C + 28, C}, 14, ArtKit::Hex(0xffffff));
        c.Line({C, C - 28}, {C, C + 28}, 14, ArtKit::Hex(0xffffff));
        return ArtKit::ToSprite(c, "booster_buy");
    });
}

std::shared_ptr<lp::Sprite> BoosterArt::Barrel(bool threeSlots) {
    // The two states need separate keys, or the first one drawn would be handed out for both.
    const std::string key = threeSlots ? "barrel_three" : "barrel_two";
    return ArtKit::Cached(key, [threeSlots, key] {
        // A tray under the waiting bubbles: its right hole holds the waiting
        // bubble, the left one the third bubble once Super Swap opens it.
        PixelCanvas c(ArtKit::CANVAS * 2, ArtKit::CANVAS);
        const float w = ArtKit::CANVAS * 2.0f;
        c.FillRoundedRect({6, 40, w - 12, 60}, 28, ArtKit::Hex(0x5a3a1e));
        c.StrokeRoundedRect({6, 40, w - 12, 60}, 28, 5, ArtKit::Hex(0xd9a441));
        // The hole centres, x = 60 and x = 188, are fixed pixel positions and not worked out from
        // CANVAS. With radius 30 around y = 64 a hole reaches up to y = 34, 6 pixels above the
        // tray's top edge at 40.
        c.FillCircle({188, 64}, 30, ArtKit::Hex(0x2a1a0c));
        c.Ring({188, 64}, 30, 4, ArtKit::Hex(0xffd76a, 0.8f));
        if (threeSlots) {
            c.FillCircle({60, 64}, 30, ArtKit::Hex(0x2a1a0c));
            c.Ring({60, 64}, 30, 4, ArtKit::Hex(0xffd76a, 0.8f));
        } else {
            // The closed state fills the left position with a smaller plug and a bar from 40 to
            // 80, centred on the same x = 60 as the open hole.
            c.FillCircle({60, 64}, 26, ArtKit::Hex(0x8a5a2e));
            c.Line({40, 64}, {80, 64}, 5, ArtKit::Hex(0x3a2210));
        }
        return ArtKit::ToSprite(c, key, 1.5f);
    });
}
