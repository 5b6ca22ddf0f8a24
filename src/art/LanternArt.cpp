/*
 * Paints the lantern pictures on small pixel canvases and turns each into a sprite. The index is
 * clamped before use, so the cache key and the colours come from the same lantern, and
 * ArtKit::Cached receives a painter that captures that clamped index. The frame, glass and water
 * are separate sprites meant to be stacked: the body outline in the frame has the same 84 x 98
 * size as the other two canvases. The symbol painters above the class methods serve only the icon.
 */
#include "art/LanternArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;

// The three tables share one index and must keep the same order and length. Clamp allows 0 to 3,
// so a fifth lantern needs a row in each table and a wider Clamp.
constexpr uint32_t kColours[] = {0xff4a3a, 0x3a9bff, 0x4cd964, 0xffd23a};
constexpr uint32_t kDeep[] = {0x8a1208, 0x0b3f8a, 0x145a22, 0x8a5a00};
const char* const kNames[] = {"red", "blue", "green", "yellow"};

// Out-of-range values fall back to 0 rather than to the nearest end: both -1 and 7 give red.
int Clamp(int i) { return i < 0 || i > 3 ? 0 : i; }

// Key("glass", 2) gives "lantern_glass_green". Each picture kind needs its own word, or two kinds
// would share one cache entry.
std::string Key(const char* what, int i) { return std::string("lantern_") + what + "_" + kNames[Clamp(i)]; }

void Flame(PixelCanvas& c, Vector2 o, float s, Color col) {
    // A round foot and two tongues curling up to their tips (canvas y grows down).
    const Vector2 foot{o.x, o.y + s * 0.35f};
    c.FillCircle(foot, s * 0.45f, col);
    // Builds one closed outline, up the left side and back down the right. The sine narrows it
    // from full width at the foot to nothing at the tip, while t * t delays the sideways drift: at
    // t = 0.5 the tongue is half way up but only a quarter of the way across, which makes it curl.
    auto tongue = [&](Vector2 tip, float width) {
        std::vector<Vector2> pts;
        for (int k = 0; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10.0f;
            const float w = width * std::sin((1 - t) * 3.14159265f * 0.5f);
            pts.push_back({foot.x - w + (tip.x - foot.x) * t * t, foot.y + (tip.y - foot.y) * t});
        }
        for (int k = 10; k >= 0; --k) {
            const float t = static_cast<float>(k) / 10.0f;
            const float w = width * std::sin((1 - t) * 3.14159265f * 0.5f);
            pts.push_back({foot.x + w + (tip.x - foot.x) * t * t, foot.y + (tip.y - foot.y) * t});
        }
        c.FillPolygon(pts, col);
    };
    // The middle tongue is the tallest. For the icon (s 34, centre y 50) its tip reaches y 10.9,
    // inside the 96 pixel canvas.
    tongue({o.x + s * 0.05f, o.y - s * 1.15f}, s * 0.42f);
    tongue({o.x - s * 0.68f, o.y - s * 0.62f}, s * 0.26f);
    tongue({o.x + s * 0.7f, o.y - s * 0.5f}, s * 0.24f);
}

void Drop(PixelCanvas& c, Vector2 o, float s, Color col) {
    c.FillCircle({o.x, o.y + s * 0.25f}, s * 0.55f, col);
    // The point's base corners sit 0.5 s to each side at a height where the disc is about 0.51 s
    // wide to each side, so the disc hides them and the outline has no step.
    c.FillPolygon({{o.x, o.y - s * 0.85f}, {o.x + s * 0.5f, o.y + s * 0.05f}, {o.x - s * 0.5f, o.y + s * 0.05f}}, col);
}

void Leaf(PixelCanvas& c, Vector2 o, float s, Color col) {
    std::vector<Vector2> a = ArtKit::Arc({o.x - s * 0.45f, o.y + s * 0.45f}, s * 1.1f, s * 1.1f, -10, 100, 12);
    // Mirrors the first arc through o: the centre offset is negated and the angles are shifted by
    // 180 degrees. Appending it to the first closes the outline.
    std::vector<Vector2> b = ArtKit::Arc({o.x + s * 0.45f, o.y - s * 0.45f}, s * 1.1f, s * 1.1f, 170, 280, 12);
    a.insert(a.end(), b.begin(), b.end());
    c.FillPolygon(a, col);
    c.Line({o.x - s * 0.6f, o.y + s * 0.6f}, {o.x + s * 0.35f, o.y - s * 0.35f}, s * 0.09f, Color(0, 0, 0, 0.25f));
}

void SunMark(PixelCanvas& c, Vector2 o, float s, Color col) {
    c.FillStar(o, s, s * 0.62f, 10, 0, col);
    c.FillCircle(o, s * 0.5f, col);
}

}  // namespace

lp::Color LanternArt::Colour(int lantern) { return ArtKit::Hex(kColours[Clamp(lantern)]); }

std::shared_ptr<lp::Sprite> LanternArt::Frame(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("frame", i), [i] {
        PixelCanvas c(128, 160);
        const Color brass = ArtKit::Hex(0xd9a441), dark = ArtKit::Hex(0x6b4a16), tint = ArtKit::Hex(kDeep[i]);
        c.Ring({64, 14}, 11, 4, dark);                                       // the handle
        c.FillRoundedRect({30, 20, 68, 16}, 6, dark);                        // top cap
        c.FillRoundedRect({32, 21, 64, 11}, 5, brass);
        c.FillRoundedRect({36, 130, 56, 14}, 5, dark);                       // bottom cap
        c.FillRoundedRect({38, 131, 52, 9}, 4, brass);
        c.FillCircle({64, 150}, 5, brass);                                   // the tassel knob
        c.Line({64, 152}, {64, 159}, 3, tint);
        // This rectangle is what BODY_X to BODY_H describe: 22 from the left and 160 - 36 - 98 =
        // 26 from the bottom. Moving it means changing those constants too.
        c.StrokeRoundedRect({22, 36, 84, 98}, 30, 5, dark);                  // body outline
        c.StrokeRoundedRect({23, 37, 82, 96}, 29, 2, brass);
        // Paper ribs: curved, so the body reads as round.
        for (float dx : {-22.0f, 0.0f, 22.0f}) {
            std::vector<Vector2> rib;
            for (int k = 0; k <= 10; ++k) {
                const float t = static_cast<float>(k) / 10.0f;
                // The ribs bulge: an outer one is 22 * 0.6 = 13.2 pixels from the middle at both
                // ends and the full 22 at half height.
                rib.push_back({64 + dx * (0.6f + 0.4f * std::sin(t * 3.14159265f)), 38 + 94 * t});
            }
            c.Polyline(rib, 2, ArtKit::WithAlpha(dark, 0.55f));
        }
        c.Glow({46, 60}, 14, Color(1, 1, 1, 0.35f));                        // glass sheen
        // The last argument is the world width. The body takes 0.6 * 84 / 128, about 0.39, of it,
        // which is why Glass and Water are made 0.4 wide.
        return ArtKit::ToSprite(c, Key("frame", i), 0.6f);
    });
}

std::shared_ptr<lp::Sprite> LanternArt::Glass(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("glass", i), [i] {
        PixelCanvas c(84, 98);
        c.FillRoundedRect({0, 0, 84, 98}, 30, ArtKit::WithAlpha(ArtKit::Hex(kDeep[i]), 0.55f));
        c.FillRoundedRect({4, 4, 76, 90}, 27, Color(0.05f, 0.06f, 0.12f, 0.55f));
        return ArtKit::ToSprite(c, Key("glass", i), 0.4f);
    });
}

std::shared_ptr<lp::Sprite> LanternArt::Water(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("water", i), [i] {
        PixelCanvas c(84, 98);
        const Color hi = Color::Lerp(ArtKit::Hex(kColours[i]), Color::White(), 0.45f);
        PixelCanvas grad(84, 98);
        grad.FillGradientRect({0, 0, 84, 98}, hi, ArtKit::Hex(kDeep[i]));
        // The gradient, clipped to the rounded body.
        PixelCanvas mask(84, 98);
        mask.FillRoundedRect({2, 2, 80, 94}, 28, Color::White());
        // The mask's alpha serves as coverage, so partly covered edge pixels take only part of the
        // gradient and the corners stay clear.
        for (int y = 0; y < 98; ++y)
            for (int x = 0; x < 84; ++x) {
                const Color m = mask.Get(x, y);
                if (m.a > 0) c.Blend(x, y, grad.Get(x, y), m.a);
            }
        // Needs no clipping: it spans x 8 to 76 and y 6 to 74, within the rounded body.
        c.Glow({42, 40}, 34, ArtKit::WithAlpha(Color::Lerp(ArtKit::Hex(kColours[i]), Color::White(), 0.7f), 0.8f));
        for (int k = 0; k < 5; ++k)
            c.FillCircle({18.0f + 12 * k, 70.0f - 9 * (k % 3)}, 2.5f, Color(1, 1, 1, 0.5f));  // bubbles rising
        return ArtKit::ToSprite(c, Key("water", i), 0.4f);
    });
}

std::shared_ptr<lp::Sprite> LanternArt::Glow(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("glow", i), [i] {
        PixelCanvas c(128, 128);
        c.Glow({64, 64}, 64, ArtKit::WithAlpha(ArtKit::Hex(kColours[i]), 0.9f), 1.6f);
        c.Glow({64, 64}, 30, Color(1, 1, 0.9f, 0.5f), 2);
        return ArtKit::ToSprite(c, Key("glow", i), 1.2f);
    });
}

std::shared_ptr<lp::Sprite> LanternArt::Icon(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("icon", i), [i] {
        PixelCanvas c(96, 96);
        const Vector2 o{48, 50};
        auto draw = [&](Vector2 off, Color col) {
            const Vector2 p{o.x + off.x, o.y + off.y};
            if (i == 0) Flame(c, p, 34, col);
            if (i == 1) Drop(c, p, 34, col);
            if (i == 2) Leaf(c, p, 30, col);
            if (i == 3) SunMark(c, p, 34, col);
        };
        // The shadow goes first, so the white symbol covers all but its lower right edge.
        draw({2.5f, 3}, Color(0, 0, 0, 0.35f));
        draw({0, 0}, Color(1, 1, 1, 0.95f));
        return ArtKit::ToSprite(c, Key("icon", i), 0.4f);
    });
}

std::shared_ptr<lp::Sprite> LanternArt::Spark(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("spark", i), [i] {
        PixelCanvas c(64, 64);
        c.Glow({32, 32}, 32, ArtKit::WithAlpha(ArtKit::Hex(kColours[i]), 1), 1.4f);
        c.FillStar({32, 32}, 20, 5, 4, 0, Color(1, 1, 0.95f, 0.95f));
        c.FillCircle({32, 32}, 6, Color::White());
        return ArtKit::ToSprite(c, Key("spark", i), 0.3f);
    });
}

std::shared_ptr<lp::Sprite> LanternArt::Flash(int lantern) {
    const int i = Clamp(lantern);
    return ArtKit::Cached(Key("flash", i), [i] {
        PixelCanvas c(128, 128);
        c.Glow({64, 64}, 64, ArtKit::WithAlpha(ArtKit::Hex(kColours[i]), 0.85f), 1.3f);
        c.FillStar({64, 64}, 60, 12, 8, 0, ArtKit::WithAlpha(Color::Lerp(ArtKit::Hex(kColours[i]), Color::White(), 0.5f), 0.9f));
        // Turned by 22.5 degrees, half the 45 between the points of an eight-pointed star, so
        // these points fall between those of the larger star.
        c.FillStar({64, 64}, 40, 10, 8, 22.5f, Color(1, 1, 1, 0.9f));
        c.Glow({64, 64}, 20, Color::White(), 1);
        return ArtKit::ToSprite(c, Key("flash", i), 1.0f);
    });
}
