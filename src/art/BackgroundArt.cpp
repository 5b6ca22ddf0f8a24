#include "art/BackgroundArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Rect;
using lp::Vector2;

namespace {

constexpr int W = 432, H = 768;  // canvas pixels, the texture's size

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

// The scenery is the same in every run: its scatter comes from a fixed little
// generator of its own, not from the game's seeded source.
struct Scatter {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float In(float a, float b) { return a + (b - a) * Next(); }
};

void Sky(PixelCanvas& c, uint32_t top, uint32_t middle, uint32_t bottom) {
    c.FillGradientRect({0, 0, W, H * 0.55f}, Hex(top), Hex(middle));
    c.FillGradientRect({0, H * 0.55f - 1, W, H * 0.45f + 1}, Hex(middle), Hex(bottom));  // no seam
}

void Stars(PixelCanvas& c, Scatter& rnd, int count, float maxY, Color colour) {
    for (int i = 0; i < count; ++i) {
        const Vector2 at{rnd.In(0, W), rnd.In(0, maxY)};
        const float r = rnd.In(0.8f, 2.2f);
        const float a = rnd.In(0.35f, 1.0f);
        if (r > 1.9f) c.Glow(at, r * 4, ArtKit::WithAlpha(colour, 0.25f * a));
        c.FillCircle(at, r, ArtKit::WithAlpha(colour, a));
    }
}

// A ridge of hills or mountains across the canvas: points along the top edge,
// closed along the bottom.
void Ridge(PixelCanvas& c, Scatter& rnd, float baseY, float height, int peaks, bool sharp, Color colour) {
    std::vector<Vector2> pts;
    pts.push_back({-10, H + 10.0f});
    const float step = (W + 20.0f) / static_cast<float>(peaks * 2);
    for (int i = 0; i <= peaks * 2; ++i) {
        const float x = -10 + step * static_cast<float>(i);
        const bool top = i % 2 == 1;
        const float y = baseY - (top ? height * rnd.In(0.6f, 1.0f) : height * rnd.In(0.0f, 0.3f));
        if (sharp || !top) {
            pts.push_back({x, y});
        } else {
            // Round tops: a few points on an arc.
            for (int k = -2; k <= 2; ++k)
                pts.push_back({x + step * 0.25f * static_cast<float>(k),
                               y + height * 0.06f * static_cast<float>(k * k)});
        }
    }
    pts.push_back({W + 10.0f, H + 10.0f});
    c.FillPolygon(pts, colour);
}

// A paper lantern drifting up: a warm glow, the body and its little frame.
void Lantern(PixelCanvas& c, Vector2 at, float size, Color glow) {
    c.Glow(at, size * 3.2f, ArtKit::WithAlpha(glow, 0.35f));
    c.FillRoundedRect({at.x - size * 0.55f, at.y - size * 0.7f, size * 1.1f, size * 1.4f}, size * 0.45f, glow);
    c.FillRoundedRect({at.x - size * 0.3f, at.y - size * 0.45f, size * 0.6f, size * 0.9f}, size * 0.3f,
                      Hex(0xfff4c2, 0.85f));
    c.Line({at.x - size * 0.4f, at.y - size * 0.72f}, {at.x + size * 0.4f, at.y - size * 0.72f}, size * 0.16f,
           Hex(0x5a2a10));
    c.Line({at.x - size * 0.4f, at.y + size * 0.72f}, {at.x + size * 0.4f, at.y + size * 0.72f}, size * 0.16f,
           Hex(0x5a2a10));
}

// A pine: three stacked triangles on a short trunk.
void Pine(PixelCanvas& c, float x, float groundY, float h, Color colour) {
    c.FillRoundedRect({x - h * 0.04f, groundY - h * 0.2f, h * 0.08f, h * 0.22f}, 1, colour);
    for (int k = 0; k < 3; ++k) {
        const float w = h * (0.34f - 0.08f * static_cast<float>(k));
        const float top = groundY - h * (0.55f + 0.2f * static_cast<float>(k));
        const float bot = groundY - h * (0.12f + 0.2f * static_cast<float>(k));
        c.FillPolygon({{x, top}, {x + w, bot}, {x - w, bot}}, colour);
    }
}

// Lantern night: a deep blue sky with a moon, lanterns rising over a lake.
void PaintLanternNight(PixelCanvas& c) {
    Scatter rnd{17};
    Sky(c, 0x070b24, 0x1a2458, 0x2e3f7a);
    Stars(c, rnd, 140, H * 0.7f, Hex(0xfff6dc));
    const Vector2 moon{W * 0.74f, H * 0.16f};
    c.Glow(moon, 120, Hex(0xcfe0ff, 0.35f));
    c.FillCircle(moon, 42, Hex(0xf4f1dc));
    c.FillCircle({moon.x + 16, moon.y - 10}, 36, Hex(0x141c48, 0.9f));
    Ridge(c, rnd, H * 0.8f, 90, 3, false, Hex(0x1b2450));
    // The lake with the moon's path on it.
    c.FillGradientRect({0, H * 0.84f, W, H * 0.16f}, Hex(0x223066), Hex(0x10173a));
    for (int i = 0; i < 9; ++i) {
        const float y = H * 0.86f + static_cast<float>(i) * 11;
        const float w = 60 - static_cast<float>(i) * 4;
        c.Line({moon.x - w, y}, {moon.x + w, y}, 3, Hex(0xf4f1dc, 0.35f));
    }
    const uint32_t warm[] = {0xffa640, 0xff7a3a, 0xffc75a};
    for (int i = 0; i < 9; ++i) {
        const Vector2 at{rnd.In(20, W - 20), rnd.In(H * 0.25f, H * 0.78f)};
        const float t = (at.y - H * 0.25f) / (H * 0.53f);  // nearer ones lower and bigger
        Lantern(c, at, 6 + 10 * t, Hex(warm[i % 3]));
    }
}

// Twilight woods: a violet-to-amber dusk behind rows of pines, with fireflies.
void PaintTwilightWoods(PixelCanvas& c) {
    Scatter rnd{42};
    Sky(c, 0x2a1650, 0x7a3c74, 0xf0a05a);
    Stars(c, rnd, 60, H * 0.3f, Hex(0xffe8f4));
    c.Glow({W * 0.5f, H * 0.7f}, 260, Hex(0xffd27a, 0.45f));
    Ridge(c, rnd, H * 0.72f, 80, 2, false, Hex(0x4a2a5e));
    const uint32_t rows[] = {0x3a1f4c, 0x28143a, 0x170a24};
    for (int r = 0; r < 3; ++r) {
        const float ground = H * (0.8f + 0.08f * static_cast<float>(r));
        c.FillRoundedRect({-10, ground - 6, W + 20, H - ground + 16}, 6, Hex(rows[r]));
        const int trees = 7 + r * 2;
        for (int i = 0; i < trees; ++i) {
            const float x = (static_cast<float>(i) + rnd.In(0.1f, 0.9f)) * W / static_cast<float>(trees);
            Pine(c, x, ground, rnd.In(90, 150) + 40.0f * static_cast<float>(r), Hex(rows[r]));
        }
    }
    for (int i = 0; i < 26; ++i) {
        const Vector2 at{rnd.In(10, W - 10), rnd.In(H * 0.45f, H * 0.95f)};
        c.Glow(at, 10, Hex(0xe8ff8a, 0.55f));
        c.FillCircle(at, 1.8f, Hex(0xf8ffc8));
    }
}

// Aurora peaks: green and teal curtains over snowy mountains.
void PaintAuroraPeaks(PixelCanvas& c) {
    Scatter rnd{7};
    Sky(c, 0x04121e, 0x0b2a3e, 0x1c4a5a);
    Stars(c, rnd, 110, H * 0.6f, Hex(0xe6fbff));
    const uint32_t bands[] = {0x3cf0a0, 0x36c8e8, 0x9a7aff};
    for (int b = 0; b < 3; ++b) {
        std::vector<Vector2> wave;
        const float baseY = H * (0.18f + 0.09f * static_cast<float>(b));
        const float phase = rnd.In(0, 6.28f);
        for (int i = 0; i <= 24; ++i) {
            const float x = W * static_cast<float>(i) / 24.0f;
            wave.push_back({x, baseY + 26 * std::sin(x / 70.0f + phase)});
        }
        for (float k = 0; k < 1.0f; k += 0.12f) {
            std::vector<Vector2> lifted = wave;
            for (Vector2& p : lifted) p.y += k * 70;
            c.Polyline(lifted, 16, Hex(bands[b], 0.16f * (1.0f - k)));
        }
    }
    // Far peaks pale with snow, nearer ones dark.
    Ridge(c, rnd, H * 0.76f, 150, 3, true, Hex(0x3d5f74));
    Ridge(c, rnd, H * 0.8f, 120, 3, true, Hex(0x1a3346));
    Ridge(c, rnd, H * 0.88f, 80, 4, true, Hex(0x0f2232));
    c.FillGradientRect({0, H * 0.9f, W, H * 0.1f}, Hex(0x183044), Hex(0x0a1622));
    for (int i = 0; i < 30; ++i) c.FillCircle({rnd.In(0, W), rnd.In(H * 0.9f, H)}, rnd.In(1, 2.5f), Hex(0xdff6ff, 0.5f));
}

}  // namespace

int BackgroundArt::Count() { return 3; }

std::shared_ptr<lp::Sprite> BackgroundArt::Background(int index) {
    static void (*const painters[])(PixelCanvas&) = {PaintLanternNight, PaintTwilightWoods, PaintAuroraPeaks};
    static const char* const names[] = {"LanternNight", "TwilightWoods", "AuroraPeaks"};
    const int i = index < 0 ? 0 : index % Count();
    const std::string key = std::string("Background") + names[i];
    return ArtKit::Cached(key, [&] {
        PixelCanvas c(W, H);
        painters[i](c);
        // Drawn at about the size it is shown, without the shrink the small looks get.
        auto sprite = lp::Sprite::Whole(c.ToTexture(1), static_cast<float>(W) / WORLD_WIDTH);
        sprite->name = key;
        return sprite;
    });
}
