/*
 * Draws the burst, flash and shatter pictures and supplies the clips that animate them. The
 * pictures go through Draw, which paints a square canvas on a cache miss and gives the sprite its
 * world size. Clip is separate: it finds a clip by name, and the caller joins it to the matching
 * sprite. Each clip grows its picture and fades it to nothing at its end.
 */
#include "art/MomentArt.h"

#include <cmath>
#include <vector>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;
constexpr float PI = 3.14159265f;

// The key is both the cache entry and the name given to the sprite. World is passed on to ToSprite
// and does not affect the painting.
std::shared_ptr<lp::Sprite> Draw(const char* key, int size, float world, const std::function<void(PixelCanvas&)>& paint) {
    return ArtKit::Cached(key, [&] {
        PixelCanvas c(size, size);
        paint(c);
        return ArtKit::ToSprite(c, key, world);
    });
}

// Subtracts the sine because canvas y grows downwards, so angles run counter-clockwise: radius 50
// at 90 degrees from (128, 128) gives (128, 78).
Vector2 Polar(Vector2 centre, float radius, float degrees) {
    const float a = degrees * PI / 180;
    return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

}  // namespace

std::shared_ptr<lp::Sprite> MomentArt::GiftBurst() {
    // Twice a bubble wide: the burst reaches over the neighbours.
    return Draw("gift_burst", 256, 1.2f, [](PixelCanvas& c) {
        const Vector2 o{128, 128};
        c.Glow(o, 70, ArtKit::Hex(0xfff59d, 0.75f));
        // Ribbons in the gift's colours, curling outwards.
        const uint32_t ribbon[] = {0xd81b60, 0xffca28, 0xec407a, 0xffd54f};
        for (int i = 0; i < 8; ++i) {
            std::vector<Vector2> curl;
            for (int k = 0; k <= 12; ++k) {
                const float t = static_cast<float>(k) / 12;
                // The sine swings the ribbon out by up to 28 degrees and back. Ribbon 0 leaves at
                // 22 degrees and radius 26, reaches 50 degrees at radius 66 and ends at 22 degrees
                // and radius 106.
                curl.push_back(Polar(o, 26 + 80 * t, i * 45.0f + 22 + 28 * std::sin(t * PI)));
            }
            c.Polyline(curl, 7, ArtKit::Hex(ribbon[i % 4]));
        }
        // Confetti and sparkles between the ribbons.
        const uint32_t confetti[] = {0x42a5f5, 0x66bb6a, 0xffee58, 0xef5350, 0xab47bc};
        for (int i = 0; i < 16; ++i) {
            // Radii cycle through 48, 70 and 92 while the angle steps by 22.5 degrees, so
            // neighbours do not line up in a ring.
            const Vector2 p = Polar(o, 48 + (i % 3) * 22.0f, i * 22.5f + 5);
            if (i % 2)
                c.FillDiamond(p, 6, 9, ArtKit::Hex(confetti[i % 5]));
            else
                c.FillStar(p, 10, 4, 4, i * 11.0f, ArtKit::Hex(0xffffff));
        }
        c.FillStar(o, 34, 14, 8, 0, ArtKit::Hex(0xfffde7));
    });
}

std::shared_ptr<lp::Sprite> MomentArt::CannonFlash() {
    // The sprite's centre sits at the mouth; the fire reaches out along +x.
    return Draw("cannon_flash", 256, 1.2f, [](PixelCanvas& c) {
        const Vector2 o{128, 128};
        c.Glow({150, 128}, 60, ArtKit::Hex(0xff9800, 0.7f));
        // Smoke puffs form a V that opens along +x: the middle one is at x 150 with radius 22, the
        // outer two at x 186 with radius 16.
        for (int i = -2; i <= 2; ++i) c.FillCircle({150.0f + 18 * std::abs(i), 128.0f + 22 * i}, 22 - 3 * std::abs(i), ArtKit::Hex(0x9e9e9e, 0.65f));
        c.FillStar({160, 128}, 56, 22, 7, 0, ArtKit::Hex(0xff6f00));
        c.FillStar({156, 128}, 38, 16, 7, 20, ArtKit::Hex(0xffca28));
        c.FillCircle(o + Vector2{22, 0}, 14, ArtKit::Hex(0xfffde7));
    });
}

std::shared_ptr<lp::Sprite> MomentArt::IceShatter() {
    // Wider than a bubble: the shards fly out over the neighbours.
    return Draw("ice_shatter", 256, 1.8f, [](PixelCanvas& c) {
        const Vector2 o{128, 128};
        c.Ring(o, 46, 5, ArtKit::Hex(0xe1f5fe, 0.8f));
        for (int i = 0; i < 10; ++i) {
            // Every second shard turns 12 degrees further, so the gaps alternate between 48 and 24
            // degrees. The reach cycles through 100, 88 and 76, which keeps the ring ragged.
            const float a = i * 36.0f + (i % 2) * 12;
            const float reach = 100 - (i % 3) * 12.0f;
            const Vector2 tip = Polar(o, reach, a);
            // A dark rim first so the shards read against the ice and the sky.
            c.FillPolygon({Polar(o, reach + 5, a), Polar(o, 56, a - 12), Polar(o, 56, a + 12)}, ArtKit::Hex(0x0277bd, 0.9f));
            c.FillPolygon({tip, Polar(o, 60, a - 9), Polar(o, 60, a + 9)}, ArtKit::Hex(0xe1f5fe));
            c.Line(tip, Polar(o, 64, a), 3, ArtKit::Hex(0xffffff));
        }
        for (int i = 0; i < 6; ++i) c.FillDiamond(Polar(o, 34, i * 60.0f + 30), 6, 9, ArtKit::Hex(0xffffff));
    });
}

// The first call builds all three clips, whatever the name; later calls return the same shared
// ones. Names must match exactly, including case.
std::shared_ptr<const lp::AnimClip> MomentArt::Clip(const std::string& name) {
    using lp::AnimClip;
    using lp::Ease;
    // The last keys sit at the clip's full length, here 0.7, so the fade reaches zero just as it
    // ends. Change the length and those keys together.
    static const auto gift = AnimClip::Make("GiftBurst", 0.7f)
                                 .Scale(0, 0.3f).Scale(0.25f, 1.1f, Ease::Out).Scale(0.7f, 1.35f)
                                 .Rotate(0, 0).Rotate(0.7f, 30)
                                 .Alpha(0, 1).Alpha(0.35f, 1).Alpha(0.7f, 0, Ease::In).Share();
    // Width and height scale separately: the flash ends at 1.4 by 0.8, stretching along the barrel
    // while it thins.
    static const auto flash = AnimClip::Make("CannonFlash", 0.3f)
                                  .Scale(0, {0.3f, 0.5f}).Scale(0.08f, {1.1f, 1.0f}, Ease::Out).Scale(0.3f, {1.4f, 0.8f})
                                  .Alpha(0, 1).Alpha(0.1f, 1).Alpha(0.3f, 0, Ease::In).Share();
    static const auto ice = AnimClip::Make("IceShatter", 0.45f)
                                .Scale(0, 0.55f).Scale(0.45f, 1.25f, Ease::Out).Rotate(0, 0).Rotate(0.45f, 20)
                                .Alpha(0, 1).Alpha(0.2f, 1).Alpha(0.45f, 0, Ease::In).Share();
    if (name == "GiftBurst") return gift;
    if (name == "CannonFlash") return flash;
    if (name == "IceShatter") return ice;
    return nullptr;
}
