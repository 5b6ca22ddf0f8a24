// The cradle and pointer of the launcher: brass, lit at the tip, sized so
// a loaded bubble (about 0.45 world units across) sits inside the ring.

#include <cmath>
#include <vector>

#include "art/ArtKit.h"
#include "art/LauncherArt.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::Vector2;

namespace {

constexpr int S = 256;        // canvas side; the shot starts at its centre
constexpr float M = S / 2.0f;
constexpr float RING = 58;    // ring radius, just outside a bubble's 50
constexpr float RING_W = 12;

const Color kBrass = ArtKit::Hex(0xc98a2e);
const Color kBrassDark = ArtKit::Hex(0x6b4114);
const Color kBrassLight = ArtKit::Hex(0xffe1a0);
const Color kLamp = ArtKit::Hex(0xffd76a);

}  // namespace

std::shared_ptr<lp::Sprite> LauncherArt::Cradle() {
    return ArtKit::Cached("launcher-cradle", [] {
        lp::PixelCanvas c(S, S);
        // The stand, from under the ring down to the launcher row.
        c.FillPolygon({{M - 26, M + RING}, {M + 26, M + RING}, {M + 44, S - 22}, {M - 44, S - 22}}, kBrassDark);
        c.FillPolygon({{M - 18, M + RING}, {M + 18, M + RING}, {M + 32, S - 24}, {M - 32, S - 24}}, kBrass);
        c.FillRoundedRect({M - 62, S - 30, 124, 22}, 10, kBrassDark);
        c.FillRoundedRect({M - 58, S - 28, 116, 10}, 5, ArtKit::WithAlpha(kBrassLight, 0.55f));
        // The socket the bubble sits in, and the ring round it.
        c.FillCircle({M, M}, RING - RING_W / 2, Color(0.02f, 0.03f, 0.1f, 0.45f));
        c.Ring({M, M}, RING + RING_W / 2 + 1, 3, kBrassDark);
        c.Ring({M, M}, RING, RING_W, kBrass);
        c.Ring({M, M}, RING - RING_W / 2 + 1, 2, kBrassLight);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f + 0.3927f;
            c.FillCircle({M + std::cos(a) * RING, M + std::sin(a) * RING}, 2.6f, kBrassLight);
        }
        return ArtKit::ToSprite(c, "launcher-cradle", CRADLE_WIDTH);
    });
}

std::shared_ptr<lp::Sprite> LauncherArt::Pointer() {
    return ArtKit::Cached("launcher-pointer", [] {
        lp::PixelCanvas c(S, S);
        // The barrel rises out of the ring (its root hides behind the ring).
        const float root = RING - 8, muzzle = RING + 42;
        c.FillPolygon({{M - 24, M - root}, {M + 24, M - root}, {M + 15, M - muzzle}, {M - 15, M - muzzle}},
                      kBrassDark);
        c.FillPolygon({{M - 19, M - root}, {M + 19, M - root}, {M + 11, M - muzzle + 2}, {M - 11, M - muzzle + 2}},
                      kBrass);
        c.Line({M - 7, M - root - 2}, {M - 4, M - muzzle + 6}, 4, ArtKit::WithAlpha(kBrassLight, 0.7f));
        c.FillRoundedRect({M - 19, M - muzzle - 4, 38, 10}, 4, kBrassDark);
        // The lit tip: the direction the shot will leave in.
        const float tip = muzzle + 26;
        c.Glow({M, M - muzzle - 12}, 26, ArtKit::WithAlpha(kLamp, 0.55f));
        c.FillPolygon({{M - 16, M - muzzle - 6}, {M + 16, M - muzzle - 6}, {M, M - tip}}, kLamp);
        c.FillPolygon({{M - 7, M - muzzle - 8}, {M + 7, M - muzzle - 8}, {M, M - tip + 9}}, kBrassLight);
        return ArtKit::ToSprite(c, "launcher-pointer", CRADLE_WIDTH);
    });
}
