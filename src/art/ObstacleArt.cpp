/*
 * Paints the special bubbles and some of their effects, one SpecialArt function per picture. Each
 * hands Draw a key and a painter; Draw runs the painter on a cache miss and returns the shared
 * sprite. Unless a function asks otherwise, the canvas and world size are those of a bubble.
 * Shapes are laid from back to front with y growing downwards, so the order of calls inside a
 * painter decides what stays visible.
 */
#include "art/ObstacleArt.h"

#include <cmath>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;
constexpr float C = ArtKit::C;
constexpr float PI = 3.14159265f;

// The key alone decides whether the painter runs: a second picture under a used key would get the
// first one back. Size and world come last so that SmokeCloud can override them.
std::shared_ptr<lp::Sprite> Draw(const char* key, const std::function<void(PixelCanvas&)>& paint,
                                 int size = ArtKit::CANVAS, float world = ArtKit::BUBBLE_WORLD) {
    return ArtKit::Cached(key, [&] {
        PixelCanvas c(size, size);
        paint(c);
        return ArtKit::ToSprite(c, key, world);
    });
}

// Two passes: all rims go down before the first fill, so the fills hide the rims between puffs and
// an outline is left around the whole cloud. Scale also applies to the 3 pixel rim: at 2.3 the
// first puff has radius 50.6 and its rim disc 57.5.
void Puffs(PixelCanvas& c, float cx, float cy, float scale, Color fill, Color rim) {
    const float puffs[][3] = {{-26, 6, 22}, {-8, -12, 26}, {16, -6, 24}, {28, 10, 18}, {0, 14, 24}};
    for (auto& p : puffs) c.FillCircle({cx + p[0] * scale, cy + p[1] * scale}, (p[2] + 3) * scale, rim);
    for (auto& p : puffs) c.FillCircle({cx + p[0] * scale, cy + p[1] * scale}, p[2] * scale, fill);
}

}  // namespace

std::shared_ptr<lp::Sprite> SpecialArt::Metal() {
    return Draw("metal", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0x8d99a6), 0.9f);
        c.Ring({C, C}, 40, 5, ArtKit::Hex(0x4b5560));
        for (int i = 0; i < 4; ++i) {
            // Four rivets on the diagonals, at 45, 135, 225 and 315 degrees.
            float a = (45 + i * 90) * PI / 180;
            c.FillShadedCircle({C + 48 * std::cos(a), C + 48 * std::sin(a)}, 6, ArtKit::Hex(0xcfd8dc), 0.8f);
        }
        // A bolt head in the middle: steel, not a colour.
        std::vector<Vector2> hex;
        for (int i = 0; i < 6; ++i) hex.push_back({C + 16 * std::cos(i * PI / 3), C + 16 * std::sin(i * PI / 3)});
        c.FillPolygon(hex, ArtKit::Hex(0x5f6b77));
        c.Line({C - 9, C}, {C + 9, C}, 4, ArtKit::Hex(0xb0bec5));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::Spike() {
    return Draw("spike", [](PixelCanvas& c) {
        // Two stars of nearly equal size leave a dark edge around the spikes. The disc drawn next
        // has the lighter star's inner radius, 40, so of that star only the points show.
        c.FillStar({C, C}, 63, 42, 12, 0, ArtKit::Hex(0x37474f));
        c.FillStar({C, C}, 58, 40, 12, 0, ArtKit::Hex(0x90a4ae));
        c.FillShadedCircle({C, C}, 40, ArtKit::Hex(0x4a148c), 0.5f);
        c.FillStar({C, C}, 20, 8, 4, 45, ArtKit::Hex(0xe1bee7));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::Ice() {
    return Draw("ice", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0xb3e5fc, 0.85f), 0.9f);
        c.Ring({C, C}, ArtKit::BODY - 2, 4, ArtKit::Hex(0xffffff, 0.9f));
        // Three lines through the middle, at 90, 150 and 210 degrees, make the six arms of a
        // snowflake.
        for (int i = 0; i < 3; ++i) {
            float a = (90 + i * 60) * PI / 180, dx = 34 * std::cos(a), dy = 34 * std::sin(a);
            c.Line({C - dx, C - dy}, {C + dx, C + dy}, 4, ArtKit::Hex(0xffffff));
            // The sign picks one end of the line. It also flips the twigs, so on both ends they
            // lean outwards. They start 22.1 from the middle, 65% of the 34 long arm, and spread
            // 0.6 radians to either side.
            for (float s : {-1.0f, 1.0f}) {
                Vector2 tip{C + s * dx * 0.65f, C + s * dy * 0.65f};
                float b1 = a + 0.6f, b2 = a - 0.6f;
                c.Line(tip, {tip.x + s * 10 * std::cos(b1), tip.y + s * 10 * std::sin(b1)}, 3, ArtKit::Hex(0xffffff));
                c.Line(tip, {tip.x + s * 10 * std::cos(b2), tip.y + s * 10 * std::sin(b2)}, 3, ArtKit::Hex(0xffffff));
            }
        }
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::Death() {
    return Draw("death", [](PixelCanvas& c) {
        c.Glow({C, C}, 64, ArtKit::Hex(0xb71c1c, 0.55f));
        c.FillShadedCircle({C, C}, 54, ArtKit::Hex(0x1a1a1a), 0.35f);
        const Color bone = ArtKit::Hex(0xeeeeee);
        c.FillCircle({C, C - 6}, 26, bone);
        c.FillRoundedRect({C - 15, C + 10, 30, 16}, 4, bone);
        c.FillCircle({C - 10, C - 6}, 8, ArtKit::Hex(0x1a1a1a));
        c.FillCircle({C + 10, C - 6}, 8, ArtKit::Hex(0x1a1a1a));
        c.FillTriangle({C, C + 7}, 5, 0, ArtKit::Hex(0x1a1a1a));
        // The lines run from 16 to 25 below C, inside the jaw, which spans 10 to 26, and split it
        // into teeth.
        for (int i = -1; i <= 1; ++i) c.Line({C + i * 7.0f, C + 16}, {C + i * 7.0f, C + 25}, 2, ArtKit::Hex(0x1a1a1a));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::Cloud() {
    return Draw("cloud", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0x90caf9), 0.5f);
        Puffs(c, C, C + 2, 1.0f, ArtKit::Hex(0xffffff), ArtKit::Hex(0x64b5f6));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::CloudBurst() {
    return Draw("cloud_burst", [](PixelCanvas& c) {
        // Eight puffs of radius 14 on a circle of 40 have centres about 30.6 apart, so they just
        // miss touching. No body disc is drawn, so the burst stays open between them.
        for (int i = 0; i < 8; ++i) {
            float a = i * PI / 4;
            c.FillCircle({C + 40 * std::cos(a), C + 40 * std::sin(a)}, 14, ArtKit::Hex(0xffffff, 0.85f));
        }
        c.Glow({C, C}, 40, ArtKit::Hex(0xe3f2fd, 0.8f));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::LanternDrain() {
    return Draw("lantern_drain", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0x283593), 0.4f);
        // A swirl that pulls inwards.
        std::vector<Vector2> swirl;
        for (int i = 0; i <= 40; ++i) {
            // Two full turns while the radius shrinks from 54 to 6; halfway, at i = 20, one turn
            // is done and the radius is 30.
            float t = i / 40.0f, a = t * 4 * PI, r = 48 * (1 - t) + 6;
            swirl.push_back({C + r * std::cos(a), C + r * std::sin(a)});
        }
        c.Polyline(swirl, 3, ArtKit::Hex(0x7986cb, 0.9f));
        // An emptying lantern.
        c.StrokeRoundedRect({C - 14, C - 20, 28, 36}, 8, 4, ArtKit::Hex(0xffd54f));
        // The light fills only the bottom of the lantern: the outline runs from 20 above C to 16
        // below, the fill from 6 to 14 below.
        c.FillRoundedRect({C - 10, C + 6, 20, 8}, 3, ArtKit::Hex(0xffb300));
        c.Line({C - 8, C - 24}, {C + 8, C - 24}, 4, ArtKit::Hex(0xffd54f));
        c.FillTriangle({C, C + 30}, 9, 180, ArtKit::Hex(0xff5252));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::Gift() {
    return Draw("gift", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0xfff3e0), 0.6f);
        c.FillRoundedRect({C - 30, C - 14, 60, 44}, 5, ArtKit::Hex(0xd81b60));
        c.FillRoundedRect({C - 34, C - 24, 68, 14}, 4, ArtKit::Hex(0xec407a));
        // The band spans both lid and box, from C - 24 to C + 30, so it has to follow them. The
        // bow comes after it, with the knot on top.
        c.FillRoundedRect({C - 6, C - 24, 12, 54}, 2, ArtKit::Hex(0xffd54f));
        c.FillCircle({C - 11, C - 31}, 10, ArtKit::Hex(0xffca28));
        c.FillCircle({C + 11, C - 31}, 10, ArtKit::Hex(0xffca28));
        c.FillCircle({C, C - 27}, 6, ArtKit::Hex(0xffa000));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::SmokeBubble() {
    return Draw("smoke_bubble", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0x6d6875), 0.5f);
        for (int k = 0; k < 3; ++k) {
            std::vector<Vector2> wisp;
            for (int i = 0; i <= 14; ++i) {
                float x = C - 30 + i * 4.3f;
                // Each wisp lies 18 below the last and starts its wave one radian further on. The
                // waves swing by 6, so the lines cannot cross.
                wisp.push_back({x, C - 18 + k * 18 + 6 * std::sin(i * 0.7f + k)});
            }
            c.Polyline(wisp, 5, ArtKit::Hex(0xd6d1dc, 0.85f));
        }
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::SmokeCloud() {
    // Wider than a cell: it hides the bubbles around the smoke bubble.
    return Draw("smoke_cloud", [](PixelCanvas& c) {
        // Coordinates start from 128 because this canvas is 256 wide. At scale 2.3 the rims reach
        // from about 11 to 241 across, which leaves little room for a larger cloud. The second,
        // lighter group sits up and to the left as a highlight, and its rim has zero alpha so that
        // it adds no outline.
        Puffs(c, 128, 128, 2.3f, ArtKit::Hex(0x9e9aa6, 0.93f), ArtKit::Hex(0x5c5863, 0.8f));
        Puffs(c, 112, 114, 1.3f, ArtKit::Hex(0xbdb8c4, 0.9f), ArtKit::Hex(0x9e9aa6, 0.0f));
    }, 256, 1.6f);
}

std::shared_ptr<lp::Sprite> SpecialArt::Cannon() {
    return Draw("cannon", [](PixelCanvas& c) {
        c.FillShadedCircle({C, C}, ArtKit::BODY, ArtKit::Hex(0x5d4037), 0.4f);
        // The barrel points along +x, the same way the fire in MomentArt::CannonFlash is drawn, so
        // one rotation suits both.
        c.FillRoundedRect({C - 6, C - 14, 62, 28}, 6, ArtKit::Hex(0x263238));
        c.FillRoundedRect({C + 44, C - 18, 14, 36}, 4, ArtKit::Hex(0x455a64));
        c.FillShadedCircle({C - 4, C}, 26, ArtKit::Hex(0x37474f), 0.6f);
        c.FillCircle({C + 51, C}, 7, ArtKit::Hex(0x000000));
        c.Ring({C, C}, ArtKit::BODY - 2, 4, ArtKit::Hex(0xffb300));
    });
}

std::shared_ptr<lp::Sprite> SpecialArt::MorphMark() {
    return Draw("morph_mark", [](PixelCanvas& c) {
        // Two arcs half a turn apart, 20 to 150 and 200 to 330 degrees, leave gaps of 50 degrees
        // between them.
        for (float start : {20.0f, 200.0f}) {
            std::vector<Vector2> arc = ArtKit::Arc({C, C}, 30, 30, start, start + 130, 14);
            // The wider dark stroke goes under the white one and shows as an edge 2 pixels wide on
            // each side.
            c.Polyline(arc, 11, ArtKit::Hex(0x000000, 0.45f));
            c.Polyline(arc, 7, ArtKit::Hex(0xffffff));
            // The arc's end in radians, used to place the arrow head. Its sine is subtracted below
            // so that the point matches ArtKit::Arc, whose angles run upwards.
            float a = (start + 130) * PI / 180;
            // Arrow head at the arc's end, pointing along its travel.
            float rot = -(start + 130) - 90;
            c.FillTriangle({C + 30 * std::cos(a), C - 30 * std::sin(a)}, 11, rot + 180, ArtKit::Hex(0xffffff));
        }
    });
}
