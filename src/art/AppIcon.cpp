#include "art/AppIcon.h"

#include <algorithm>

#include "platform/PixelCanvas.h"

std::shared_ptr<lp::Texture> AppIcon::Draw(int size) {
    size = std::max(size, 16);
    const int n = size * 2;
    const float u = static_cast<float>(n) / 256.0f;  // drawing units: a 256 grid
    auto P = [u](float x, float y) { return lp::Vector2{x * u, y * u}; };
    lp::PixelCanvas c(n, n);
    using lp::Color;
    // A night-blue tile with rounded corners, so the icon reads on any panel.
    c.FillRoundedRect({8 * u, 8 * u, 240 * u, 240 * u}, 48 * u, Color::Hex(0x1b2a55));
    // Bubbles behind the lantern: blue, red and green, each with a highlight.
    c.FillShadedCircle(P(62, 176), 38 * u, Color::Hex(0x2f8cff), 0.8f);
    c.FillShadedCircle(P(196, 170), 36 * u, Color::Hex(0xff4a5c), 0.8f);
    c.FillShadedCircle(P(130, 206), 30 * u, Color::Hex(0x3fcf5a), 0.8f);
    // The lantern: handle, cap, glowing body with ribs, and its light.
    c.Glow(P(128, 118), 118 * u, Color::Hex(0xffb347, 150), 1.6f);
    c.Ring(P(128, 40), 18 * u, 7 * u, Color::Hex(0x5a3414));
    c.FillRoundedRect({102 * u, 44 * u, 52 * u, 20 * u}, 7 * u, Color::Hex(0x5a3414));
    c.FillShadedCircle(P(128, 122), 62 * u, Color::Hex(0xff8a1e), 0.85f);
    c.Ring(P(128, 122), 62 * u, 6 * u, Color::Hex(0x8a3d0a));
    c.Line(P(128, 64), P(128, 180), 4 * u, Color::Hex(0xc0561a, 150));
    c.Line(P(96, 72), P(92, 172), 3 * u, Color::Hex(0xc0561a, 110));
    c.Line(P(160, 72), P(164, 172), 3 * u, Color::Hex(0xc0561a, 110));
    c.FillRoundedRect({106 * u, 180 * u, 44 * u, 16 * u}, 6 * u, Color::Hex(0x5a3414));
    c.Glow(P(128, 122), 30 * u, Color::Hex(0xfff3b0, 230), 1.4f);
    return c.ToTexture(2);
}
