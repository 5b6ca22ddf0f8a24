/*
 * Paints the sprites for the power effects: fire, water, earth, sun, plants, a dragon and birds.
 * Each public method gives ArtKit::Cached a key and a lambda that paints glows and large shapes
 * first and details last, because later shapes cover earlier ones. Most finish through
 * ArtKit::ToSprite; LeafBurst uses Standing instead, so that its plants grow from the sprite's
 * bottom edge. Leaf is the building block of Stalk, and Stalk that of LeafBurst. Positions are
 * fixed pixel numbers that fit the canvas size chosen in the same method, so resizing a canvas
 * means reworking them.
 */
#include "art/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtKit.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;
constexpr float kPi = 3.14159265f;

// A canvas as a sprite standing on its bottom edge, worldWidth wide.
std::shared_ptr<lp::Sprite> Standing(const PixelCanvas& c, const std::string& name, float worldWidth) {
    std::shared_ptr<lp::Texture> tex = c.ToTexture(2);
    // The pivot is the middle of the bottom edge, and the last argument is pixels per unit. Height
    // follows from the canvas shape: 160 by 384 pixels at a width of 1.1 units stands 2.64 units
    // tall.
    auto s = lp::Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                                {0.5f, 0.0f}, static_cast<float>(tex->width()) / worldWidth);
    s->name = name;
    return s;
}

// A leaf: two arcs meeting at tip and stem, turned by angle (radians) about base.
void Leaf(PixelCanvas& c, Vector2 base, float len, float angle, Color col) {
    std::vector<Vector2> pts;
    const float w = len * 0.38f;
    // The outline runs out along one side and back along the other, which keeps the points in
    // order around the shape. The sine is zero at both ends, so the sides meet at stem and tip.
    // The second side is 0.8 as wide, giving a slightly lopsided leaf.
    for (int k = 0; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0f;
        pts.push_back({t * len, std::sin(t * kPi) * w});
    }
    for (int k = 12; k >= 0; --k) {
        const float t = static_cast<float>(k) / 12.0f;
        pts.push_back({t * len, -std::sin(t * kPi) * w * 0.8f});
    }
    for (Vector2& p : pts) {
        const float x = p.x * std::cos(angle) - p.y * std::sin(angle);
        const float y = p.x * std::sin(angle) + p.y * std::cos(angle);
        // Subtracting y flips the leaf into canvas space, where y grows down, so a positive angle
        // points upwards. With len 34 and angle 0.45 the tip lands about 31 pixels right of the
        // base and 15 above it.
        p = {base.x + x, base.y - y};
    }
    c.FillPolygon(pts, col);
    c.Line(base, {base.x + std::cos(angle) * len * 0.85f, base.y - std::sin(angle) * len * 0.85f}, 1.5f,
           Color(0, 0, 0, 0.25f));
}

// A wavy stalk from bottom to top with leaves every few pixels.
void Stalk(PixelCanvas& c, float x0, float bottom, float top, float sway, Color stem, Color leaf, float leafLen,
           int seed) {
    std::vector<Vector2> pts;
    const int n = 24;
    for (int k = 0; k <= n; ++k) {
        const float t = static_cast<float>(k) / n;
        // The seed is a phase in radians, so stalks with different seeds sway differently. It
        // shifts the foot as well: the stalk starts at x0 + sway * sin(seed), which is x0 itself
        // only for seed 0.
        pts.push_back({x0 + sway * std::sin(t * 3.2f * kPi + static_cast<float>(seed)), bottom + (top - bottom) * t});
    }
    c.Polyline(pts, 7, stem);
    c.Polyline(pts, 3, Color::Lerp(stem, Color::White(), 0.25f));
    // Leaves sit on every second point, leaving out the foot and the tip, which gets a bud
    // instead. The sides alternate, and an odd seed swaps them: with seed 0 the leaf at k = 2 goes
    // left and the one at k = 4 right.
    for (int k = 2; k < n; k += 2) {
        const float side = (k / 2 + seed) % 2 == 0 ? 1.0f : -1.0f;
        const float a = side > 0 ? 0.45f : kPi - 0.45f;
        // The k % 3 term varies the size: k = 2, 4 and 6 give 1.2, 1.0 and 0.8 times leafLen, so a
        // leaf can be longer than leafLen.
        Leaf(c, pts[static_cast<size_t>(k)], leafLen * (0.8f + 0.2f * static_cast<float>(k % 3)), a, leaf);
    }
    c.FillCircle(pts.back(), 6, Color::Lerp(leaf, Color::White(), 0.3f));
}

}  // namespace

std::shared_ptr<lp::Sprite> EffectArt::Fireball() {
    return ArtKit::Cached("fx_fireball", [] {
        PixelCanvas c(128, 128);
        c.Glow({64, 70}, 62, ArtKit::Hex(0xff5a00, 0.75f), 1.4f);
        // The tongue licks upwards (canvas y grows down).
        std::vector<Vector2> flame;
        // Walks once round a circle whose radius swings between 22 and 38 in five bulges. Since y
        // grows down, a negative sine means the upper half, which is narrowed to 0.8 and stretched
        // by 1.9. At the very top the radius is 22, so the tongue reaches y = 74 - 22 * 1.9, about
        // 32.
        for (int k = 0; k <= 32; ++k) {
            const float t = static_cast<float>(k) / 32.0f * 2 * kPi;
            const float r = 30 + 8 * std::sin(t * 5);
            const float stretch = std::sin(t) < 0 ? 1.9f : 1.0f;  // top half stretched into a tongue
            flame.push_back({64 + r * std::cos(t) * (std::sin(t) < 0 ? 0.8f : 1.0f), 74 + r * std::sin(t) * stretch});
        }
        c.FillPolygon(flame, ArtKit::Hex(0xff3d00, 0.95f));
        // From here each layer is paler than the one before and is painted over it, which makes
        // the core look hottest.
        c.FillCircle({64, 78}, 24, ArtKit::Hex(0xff9100));
        c.FillPolygon({{64, 30}, {78, 66}, {64, 84}, {50, 66}}, ArtKit::Hex(0xffc400));
        c.FillCircle({64, 80}, 13, ArtKit::Hex(0xfff59d));
        c.Glow({64, 80}, 12, Color::White(), 1);
        return ArtKit::ToSprite(c, "fx_fireball", 0.75f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::WaterWave() {
    return ArtKit::Cached("fx_water_wave", [] {
        // A breaking wave travelling right: a deep body fading out below, a
        // curling crest with foam, spray thrown ahead of it.
        PixelCanvas body(128, 128);
        std::vector<Vector2> shape = {{0, 118}};
        for (int k = 0; k <= 24; ++k) {
            const float t = static_cast<float>(k) / 24.0f;
            // The squared sine lifts the surface to a crest just past the middle, at about y = 38.
            // The 0.92 stops the curve short of a full half wave and the last term tilts it, so
            // the right end finishes near y = 66 while the left starts at 76. The points at y =
            // 118 close the shape with a flat base.
            shape.push_back({128 * t, 76 - 34 * std::pow(std::sin(t * kPi * 0.92f), 2.0f) - 8 * t});
        }
        shape.push_back({128, 118});
        body.FillPolygon(shape, ArtKit::Hex(0x1976d2));
        PixelCanvas c(128, 128);
        c.Glow({64, 76}, 60, ArtKit::Hex(0x29b6f6, 0.45f));
        for (int y = 0; y < 128; ++y) {
            // Full strength down to row 60, then a linear fall over 64 rows: row 92 gives 0.5, so
            // its pixels are blended at 0.35 + 0.3 = 0.65 of their alpha. The 0.35 keeps the foot
            // of the wave faintly visible.
            const float fade = y < 60 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(y - 60) / 64.0f);
            for (int x = 0; x < 128; ++x) {
                Color px = body.Get(x, y);
                // Pixels outside the wave are skipped so that the glow on c stays as it is there.
                // Multiplying by px.a in the blend carries soft edges over.
                if (px.a <= 0) continue;
                const float light = std::max(0.0f, 1.0f - static_cast<float>(y - 40) / 80.0f);
                px = Color::Lerp(px, ArtKit::Hex(0x4fc3f7), light * 0.7f);
                c.Blend(x, y, px, px.a * (0.35f + 0.6f * fade));
            }
        }
        // Follows the same curve as the body, started 4 pixels higher and drawn in from the sides.
        // If the body's height or tilt changes, these numbers have to change with it or the foam
        // leaves the crest.
        std::vector<Vector2> crest;
        for (int k = 0; k <= 20; ++k) {
            const float t = static_cast<float>(k) / 20.0f;
            crest.push_back({8 + 104 * t, 72 - 34 * std::pow(std::sin(t * kPi * 0.92f), 2.0f) - 8 * t});
        }
        c.Polyline(crest, 8, ArtKit::Hex(0xb3e5fc, 0.95f));
        c.Polyline(crest, 3, Color(1, 1, 1, 0.95f));
        // The curl at the front and its spray.
        c.Ring({96, 46}, 12, 5, Color(1, 1, 1, 0.9f));
        // The drops step 4 pixels to the right, from x = 100 to 124, and shrink from 3.5 to 1.7 as
        // they go.
        for (int k = 0; k < 7; ++k)
            c.FillCircle({100.0f + 4 * static_cast<float>(k), 30.0f - 3 * static_cast<float>(k % 3)}, 3.5f - 0.3f * k,
                         Color(0.9f, 0.98f, 1, 0.9f));
        for (int k = 0; k < 5; ++k) c.FillCircle({20.0f + 18 * k, 96.0f - 5 * (k % 2)}, 3, Color(1, 1, 1, 0.45f));
        return ArtKit::ToSprite(c, "fx_water_wave", 0.75f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::WaterSplash() {
    return ArtKit::Cached("fx_water_splash", [] {
        PixelCanvas c(128, 128);
        c.Glow({64, 64}, 62, ArtKit::Hex(0x4fc3f7, 0.6f));
        c.Ring({64, 64}, 34, 8, ArtKit::Hex(0x81d4fa, 0.9f));
        // Ten drops 36 degrees apart, outside the ring. At distance 48 with radius 7 they reach 55
        // pixels from the centre, which fits the canvas half of 64. The small white dot up and to
        // the left of each centre is its highlight.
        for (int k = 0; k < 10; ++k) {
            const float a = static_cast<float>(k) / 10.0f * 2 * kPi;
            const Vector2 p{64 + 48 * std::cos(a), 64 + 48 * std::sin(a)};
            c.FillCircle(p, 7, ArtKit::Hex(0x29b6f6));
            c.FillCircle({p.x - 2, p.y - 2}, 2.5f, Color::White());
        }
        c.FillCircle({64, 64}, 16, Color(0.85f, 0.96f, 1, 0.9f));
        return ArtKit::ToSprite(c, "fx_water_splash", 0.75f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::EarthBall() {
    return ArtKit::Cached("fx_earth", [] {
        PixelCanvas c(128, 128);
        c.Glow({64, 64}, 64, ArtKit::Hex(0xffb300, 0.9f), 1.2f);
        c.FillStar({64, 64}, 60, 20, 10, 0, ArtKit::Hex(0xffd54f, 0.95f));
        // Ten points lie 36 degrees apart, so turning the smaller star by 18 places its points
        // midway between those of the larger one.
        c.FillStar({64, 64}, 44, 16, 10, 18, ArtKit::Hex(0xfff59d, 0.95f));
        c.FillCircle({64, 64}, 22, ArtKit::Hex(0xfff176));
        c.Glow({64, 64}, 20, Color::White(), 1);
        return ArtKit::ToSprite(c, "fx_earth", 1.0f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::SunRay() {
    return ArtKit::Cached("fx_sun_ray", [] {
        PixelCanvas c(128, 128);
        c.Glow({64, 64}, 64, ArtKit::Hex(0xfff59d, 0.9f), 1.2f);
        // Twelve rays 30 degrees apart, long and thick on even k, short and thin on odd k. The
        // disc painted afterwards hides where they meet.
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) / 12.0f * 2 * kPi;
            const float len = k % 2 == 0 ? 62.0f : 44.0f;
            c.Line({64, 64}, {64 + len * std::cos(a), 64 + len * std::sin(a)}, k % 2 == 0 ? 7.0f : 4.0f,
                   ArtKit::Hex(0xffe082, 0.9f));
        }
        c.FillCircle({64, 64}, 20, Color(1, 1, 0.92f, 1));
        return ArtKit::ToSprite(c, "fx_sun_ray", 0.8f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::LeafBurst(int type) {
    // Done before the key is built, so an unknown type shares the sprite of type 0 and adds no
    // cache entry.
    if (type < 0 || type > 3) type = 0;
    return ArtKit::Cached("fx_leaf_" + std::to_string(type), [type] {
        const Color stem = ArtKit::Hex(type == 3 ? 0x5d4037 : 0x2e7d32);
        const Color leaf = ArtKit::Hex(type == 3 ? 0xff7043 : 0x66bb6a);
        if (type == 2) {
            // A jungle: stalks across the whole field, trees among them.
            PixelCanvas c(512, 256);
            // Eleven stalks from x = 24 to x = 484. Their tops cycle through y = 30, 60 and 90,
            // and the index is also the seed, so neighbours differ in height, sway and leaf side.
            for (int k = 0; k < 11; ++k) {
                const float x = 24.0f + 46.0f * static_cast<float>(k);
                Stalk(c, x, 252, 30.0f + 30.0f * static_cast<float>(k % 3), 8, stem, k % 2 ? leaf : ArtKit::Hex(0x9ccc65),
                      14, k);
            }
            for (float x : {110.0f, 260.0f, 410.0f}) {
                // The trunk ends at y = 256, the canvas bottom, so the tree stands on the sprite's
                // pivot line. Trees are painted after the stalks and therefore stand in front of
                // them.
                c.FillRoundedRect({x - 8, 120, 16, 136}, 6, ArtKit::Hex(0x6d4c41));
                for (int k = 0; k < 5; ++k)
                    c.FillCircle({x - 36 + 18.0f * static_cast<float>(k), 100.0f - 14.0f * static_cast<float>(k % 2)}, 30,
                                 ArtKit::Hex(k % 2 ? 0x43a047 : 0x2e7d32, 0.95f));
                c.FillCircle({x, 70}, 28, ArtKit::Hex(0x66bb6a));
                for (int k = 0; k < 4; ++k)
                    c.FillCircle({x - 24 + 16.0f * static_cast<float>(k), 96.0f + 8.0f * static_cast<float>(k % 2)}, 5,
                                 ArtKit::Hex(0xffeb3b));
            }
            return Standing(c, "fx_leaf_2", 6.0f);
        }
        PixelCanvas c(160, 384);
        c.Glow({80, 200}, 80, ArtKit::WithAlpha(leaf, 0.35f), 1.2f);
        Stalk(c, 64, 380, 20, 16, stem, leaf, 34, type);
        // The second stalk is shorter and lighter. Its seed is one higher, which puts its leaves
        // on the opposite side from the first stalk's at the same k.
        Stalk(c, 96, 380, 60, 12, Color::Lerp(stem, Color::White(), 0.1f), Color::Lerp(leaf, Color::White(), 0.2f), 28,
              type + 1);
        // Type 1 adds blue drops climbing from y = 340 to y = 60; type 3 below adds glowing embers
        // from y = 330 to y = 50. Both come after the stalks so that the leaves do not hide them.
        if (type == 1)
            for (int k = 0; k < 5; ++k) c.FillCircle({30.0f + 10 * (k % 3), 340.0f - 70 * k}, 5, ArtKit::Hex(0x4fc3f7));
        if (type == 3)
            for (int k = 0; k < 6; ++k) {
                const Vector2 p{40.0f + 16 * (k % 2), 330.0f - 56 * k};
                c.Glow(p, 14, ArtKit::Hex(0xffab00, 0.9f));
                c.FillCircle(p, 5, ArtKit::Hex(0xfff59d));
            }
        return Standing(c, "fx_leaf_" + std::to_string(type), 1.1f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::Dragon() {
    return ArtKit::Cached("fx_dragon", [] {
        PixelCanvas c(256, 256);
        const Color body = ArtKit::Hex(0xc62828), belly = ArtKit::Hex(0xffb74d), wing = ArtKit::Hex(0x8e1b1b, 0.95f);
        const Color membrane = ArtKit::Hex(0xef5350, 0.96f);
        c.Glow({128, 128}, 128, ArtKit::Hex(0xffc107, 0.55f), 1.5f);
        // Wings: a ribbed fan on each side.
        for (float side : {-1.0f, 1.0f}) {
            // The wing starts at its root near the body, and side mirrors it about x = 128.
            std::vector<Vector2> w = {{128 + side * 20, 120}};
            for (int k = 0; k <= 4; ++k) {
                // Five fan points at -70, -48, -26, -4 and 18 degrees; negative angles lie above
                // the shoulder because y grows down. The first right-hand point is near (189, 35),
                // and the widest stays just short of x = 250 on the 256-pixel canvas.
                const float a = (-70.0f + 22.0f * static_cast<float>(k)) * kPi / 180;
                w.push_back({128 + side * (30 + 92 * std::cos(a)), 110 + 80 * std::sin(a)});
            }
            w.push_back({128 + side * 22, 150});
            c.FillPolygon(w, membrane);
            // Draws ribs from the root to the five fan points. The bound leaves out the last
            // point, the lower corner beside the body, which only closes the membrane.
            for (size_t k = 1; k + 1 < w.size(); ++k) c.Line(w[0], w[k], 4, wing);
        }
        // Tail curling down to the right, then the body and neck.
        std::vector<Vector2> tail;
        for (int k = 0; k <= 16; ++k) {
            const float t = static_cast<float>(k) / 16.0f;
            // The tail dips below its start at (128, 170) and rises again to end near (188, 158),
            // where the triangle below gives it a tip pointing right.
            tail.push_back({128 + 60 * t, 170 + 60 * std::sin(t * kPi * 0.9f) - 30 * t});
        }
        c.Polyline(tail, 14, body);
        c.FillTriangle(tail.back(), 12, 90, body);
        // The body covers the start of the tail; belly, neck and head then go on top in that
        // order, so moving one of these calls changes what hides what.
        c.FillCircle({128, 150}, 32, body);
        c.FillCircle({128, 158}, 20, belly);
        c.Polyline({{128, 130}, {122, 100}, {128, 76}}, 22, body);
        // The head, horns, eyes and a breath of fire.
        c.FillCircle({128, 70}, 22, body);
        c.FillPolygon({{112, 56}, {104, 28}, {120, 50}}, ArtKit::Hex(0xffe082));
        c.FillPolygon({{144, 56}, {152, 28}, {136, 50}}, ArtKit::Hex(0xffe082));
        c.FillCircle({119, 66}, 5, ArtKit::Hex(0xfff59d));
        c.FillCircle({137, 66}, 5, ArtKit::Hex(0xfff59d));
        c.FillCircle({119, 66}, 2, Color(0, 0, 0, 1));
        c.FillCircle({137, 66}, 2, Color(0, 0, 0, 1));
        c.FillRoundedRect({116, 78, 24, 14}, 6, ArtKit::Hex(0xb71c1c));
        // Painted last, so the fire glow falls over the lower edge of the muzzle and the neck.
        c.Glow({128, 100}, 20, ArtKit::Hex(0xffeb3b, 0.9f));
        return ArtKit::ToSprite(c, "fx_dragon", 2.4f);
    });
}

std::shared_ptr<lp::Sprite> EffectArt::Bird(int variant) {
    // Variants from 3 up wrap, so 5 becomes 2. Negative ones become 0, because % keeps the sign in
    // C++ and -1 % 3 would index before the start of colours.
    const int v = variant < 0 ? 0 : variant % 3;
    return ArtKit::Cached("fx_bird_" + std::to_string(v), [v] {
        static const uint32_t colours[] = {0xffffff, 0x4fc3f7, 0xffd54f};
        PixelCanvas c(128, 96);
        const Color col = ArtKit::Hex(colours[v]);
        c.Glow({64, 52}, 46, ArtKit::WithAlpha(col, 0.4f));
        // Two swept wings and a small body with a beak.
        c.FillPolygon({{64, 54}, {18, 18}, {8, 30}, {40, 52}}, col);
        // The right wing mirrors the left about x = 64: 18 becomes 110, 8 becomes 120 and 40
        // becomes 88. An edit to one wing has to be repeated in the other to keep the bird even.
        c.FillPolygon({{64, 54}, {110, 18}, {120, 30}, {88, 52}}, col);
        c.FillCircle({64, 56}, 11, col);
        c.FillTriangle({78, 56}, 6, 90, ArtKit::Hex(0xff9800));
        c.FillCircle({68, 52}, 2.5f, Color(0, 0, 0, 1));
        return ArtKit::ToSprite(c, "fx_bird_" + std::to_string(v), 0.55f);
    });
}
