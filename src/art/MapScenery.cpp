// The scenery pieces of the level map and where they stand on each page.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "art/ArtKit.h"
#include "art/MapArt.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

// Drawn before the rest of a piece, so the body covers its middle. A half width of 50 gives a half
// height of 14.
void Shadow(PixelCanvas& c, float cx, float y, float rx) {
    c.FillPolygon(ArtKit::Arc({cx, y}, rx, rx * 0.28f, 0, 360, 24), Color(0, 0, 0, 0.22f));
}

void Ellipse(PixelCanvas& c, Vector2 at, float rx, float ry, Color col) {
    c.FillPolygon(ArtKit::Arc(at, rx, ry, 0, 360, 36), col);
}

// Lays three tiers from the top down, each 62 tall but starting only 42 lower, so the second tip
// at 62 covers the first skirt, which ends at 82. The light triangles stay left of the centre
// line, as if lit from there.
void Pine(PixelCanvas& c, uint32_t dark, uint32_t light, bool snow) {
    Shadow(c, 80, 186, 44);
    c.FillRoundedRect({72, 150, 16, 38}, 4, Hex(0x6b4223));
    for (int i = 0; i < 3; ++i) {
        const float top = 20.0f + 42.0f * static_cast<float>(i);
        const float half = 34.0f + 12.0f * static_cast<float>(i);
        c.FillPolygon({{80, top}, {80 + half, top + 62}, {80 - half, top + 62}}, Hex(dark));
        c.FillPolygon({{80, top + 4}, {80 - half + 10, top + 58}, {80, top + 58}}, Hex(light));
        if (snow) c.FillPolygon({{80, top}, {80 + half * 0.45f, top + 24}, {80 - half * 0.45f, top + 24}},
                                Hex(0xffffff));
    }
}

// Coordinates assume the 160 x 200 canvas that Piece asks for, with y growing downwards. Later
// shapes cover earlier ones, so each branch goes from back to front. A name without a branch
// leaves the canvas untouched.
void Paint(const std::string& name, PixelCanvas& c) {
    if (name == "tree") {
        Shadow(c, 80, 186, 50);
        c.FillRoundedRect({70, 110, 20, 76}, 6, Hex(0x7a4a26));
        for (Vector2 p : {Vector2{52, 96}, Vector2{108, 96}, Vector2{80, 60}})
            c.FillShadedCircle(p, 44, Hex(0x3fa34a), 0.35f);
        c.FillCircle({96, 70}, 6, Hex(0xe8433a));
        c.FillCircle({58, 100}, 6, Hex(0xe8433a));
    } else if (name == "bush") {
        Shadow(c, 80, 150, 60);
        for (Vector2 p : {Vector2{50, 120}, Vector2{110, 120}, Vector2{80, 100}})
            c.FillShadedCircle(p, 36, Hex(0x4bb552), 0.3f);
    } else if (name == "fern") {
        Shadow(c, 80, 150, 56);
        for (Vector2 p : {Vector2{50, 122}, Vector2{110, 122}, Vector2{80, 104}})
            c.FillShadedCircle(p, 34, Hex(0x2c6e36), 0.25f);
        c.FillCircle({66, 110}, 5, Hex(0xf5e36a));
    } else if (name == "flowers") {
        for (int i = 0; i < 9; ++i) {
            // The remainders scatter the flowers in a fixed pattern: i = 4 gives 148 % 112 = 36
            // and 92 % 70 = 22, so x is 60 and y is 92.
            const float x = 24.0f + static_cast<float>((i * 37) % 112);
            const float y = 70.0f + static_cast<float>((i * 23) % 70);
            c.Line({x, y + 24}, {x, y}, 4, Hex(0x2f8a36));
            const uint32_t petals[] = {0xff6f91, 0xffd54a, 0xffffff, 0xb48cff};
            for (int k = 0; k < 5; ++k) {
                // 1.2566 radians is a fifth of a turn, so five petals close the ring.
                const float a = static_cast<float>(k) * 1.2566f;
                c.FillCircle({x + 7 * std::cos(a), y + 7 * std::sin(a)}, 5, Hex(petals[i % 4]));
            }
            c.FillCircle({x, y}, 4, Hex(0xffa726));
        }
    } else if (name == "mushroom") {
        Shadow(c, 80, 150, 40);
        c.FillRoundedRect({64, 88, 32, 62}, 12, Hex(0xf6ecd8));
        c.FillPolygon(ArtKit::Arc({80, 92}, 56, 50, 0, 180, 24), Hex(0xd9342b));
        for (Vector2 p : {Vector2{60, 70}, Vector2{96, 62}, Vector2{80, 82}, Vector2{112, 84}})
            c.FillCircle(p, 7, Color::White());
    } else if (name == "pine") {
        Pine(c, 0x1f5e33, 0x2f7d45, false);
    } else if (name == "snowpine") {
        Pine(c, 0x2a5e55, 0x3f7d72, true);
    } else if (name == "log") {
        Shadow(c, 80, 126, 62);
        c.FillRoundedRect({20, 90, 120, 36}, 18, Hex(0x7a4a26));
        c.FillCircle({122, 108}, 18, Hex(0xd8a86a));
        c.Ring({122, 108}, 10, 3, Hex(0x9a6a3a));
    } else if (name == "pond") {
        Ellipse(c, {80, 84}, 76, 44, Hex(0x2e86c8));
        Ellipse(c, {80, 80}, 70, 38, Hex(0x5cb8f0));
        Ellipse(c, {62, 72}, 30, 10, Color(1, 1, 1, 0.35f));
        c.FillCircle({112, 94}, 12, Hex(0x3f9a4a));
        c.FillCircle({108, 90}, 4, Hex(0xff8fb0));
    } else if (name == "reeds") {
        for (int i = 0; i < 6; ++i) {
            const float x = 40.0f + 16.0f * static_cast<float>(i);
            const float top = 40.0f + static_cast<float>((i * 29) % 40);
            c.Line({x, 150}, {x + 4, top}, 4, Hex(0x5a8f3a));
            c.FillRoundedRect({x - 1, top, 10, 30}, 5, Hex(0x7a4a26));
        }
    } else if (name == "rock" || name == "snowrock") {
        Shadow(c, 80, 140, 60);
        c.FillPolygon({{22, 140}, {36, 92}, {72, 70}, {118, 84}, {140, 140}}, Hex(0x7b8494));
        c.FillPolygon({{40, 96}, {72, 76}, {100, 84}, {70, 104}}, Hex(0xa4adbb));
        // The cap shares three points with the rock's outline, so the snow ends at its silhouette;
        // move them together.
        if (name == "snowrock") c.FillPolygon({{36, 92}, {72, 70}, {118, 84}, {90, 96}, {60, 90}}, Hex(0xffffff));
    } else if (name == "shell") {
        c.FillPolygon(ArtKit::Arc({80, 110}, 36, 30, 0, 180, 20), Hex(0xffb3a7));
        for (int k = 0; k < 5; ++k) {
            const float a = 3.14159f * (0.15f + 0.175f * static_cast<float>(k));
            c.Line({80, 110}, {80 + 32 * std::cos(a), 110 - 28 * std::sin(a)}, 3, Hex(0xe07a6a));
        }
    } else if (name == "palm") {
        Shadow(c, 80, 188, 40);
        c.Polyline({{84, 188}, {78, 140}, {82, 96}, {92, 62}}, 14, Hex(0x9a6a3a));
        // Sine is added here, so 200 to 340 degrees point up the canvas and 20 droops to the
        // right. Raising the middle by 10 and lowering the end by 10 makes each frond arch.
        for (float a : {200.0f, 240.0f, 300.0f, 340.0f, 20.0f}) {
            const float r = a * 3.14159f / 180.0f;
            c.Polyline({{92, 60}, {92 + 34 * std::cos(r), 60 + 16 * std::sin(r) - 10},
                        {92 + 62 * std::cos(r), 60 + 40 * std::sin(r) + 10}}, 10, Hex(0x2f9a48));
        }
        c.FillCircle({88, 70}, 8, Hex(0x6b4223));
    } else if (name == "cactus") {
        Shadow(c, 80, 184, 36);
        c.FillRoundedRect({66, 40, 28, 146}, 14, Hex(0x3f9a4a));
        c.FillRoundedRect({36, 84, 20, 54}, 10, Hex(0x3f9a4a));
        c.FillRoundedRect({36, 128, 40, 16}, 8, Hex(0x3f9a4a));
        c.FillRoundedRect({104, 64, 20, 50}, 10, Hex(0x3f9a4a));
        c.FillRoundedRect({86, 104, 38, 16}, 8, Hex(0x3f9a4a));
        c.Line({80, 48}, {80, 178}, 3, Hex(0x2c7a3a));
        c.FillCircle({80, 40}, 7, Hex(0xff6f91));
    } else if (name == "mesa") {
        Shadow(c, 80, 150, 74);
        c.FillPolygon({{6, 150}, {30, 60}, {130, 60}, {154, 150}}, Hex(0xb5532f));
        c.FillPolygon({{30, 60}, {130, 60}, {136, 78}, {24, 78}}, Hex(0xe0865a));
        c.FillRoundedRect({18, 104, 124, 8}, 4, Hex(0x9a4226));
    } else if (name == "drybush") {
        for (int i = 0; i < 7; ++i) {
            const float a = 3.14159f * (0.1f + 0.13f * static_cast<float>(i));
            c.Line({80, 150}, {80 + 56 * std::cos(a), 150 - 60 * std::sin(a)}, 4, Hex(0x8a5a2a));
        }
    } else if (name == "snowman") {
        Shadow(c, 80, 184, 40);
        c.FillShadedCircle({80, 140}, 40, Hex(0xf4f8ff), 0.2f);
        c.FillShadedCircle({80, 80}, 28, Hex(0xf4f8ff), 0.2f);
        c.FillCircle({70, 74}, 4, Hex(0x222222));
        c.FillCircle({90, 74}, 4, Hex(0x222222));
        c.FillPolygon({{80, 82}, {104, 86}, {80, 90}}, Hex(0xff8a2a));
        c.FillRoundedRect({52, 100, 56, 10}, 5, Hex(0xd9342b));
    } else if (name == "crystal") {
        c.FillDiamond({60, 110}, 18, 44, Hex(0x8fd3ff, 0.9f));
        c.FillDiamond({96, 96}, 22, 58, Hex(0xbfe8ff, 0.9f));
        c.FillDiamond({96, 90}, 8, 30, Color(1, 1, 1, 0.7f));
    } else if (name == "lantern") {
        c.Glow({80, 80}, 74, Hex(0xffb347, 0.55f));
        c.FillRoundedRect({54, 46, 52, 70}, 22, Hex(0xff7a2a));
        c.FillRoundedRect({62, 52, 20, 58}, 10, Hex(0xffd27a, 0.8f));
        c.FillRoundedRect({60, 38, 40, 10}, 4, Hex(0x7a3a1a));
        c.FillRoundedRect({60, 114, 40, 8}, 4, Hex(0x7a3a1a));
    } else if (name == "stars") {
        for (int i = 0; i < 6; ++i) {
            const Vector2 p{20.0f + static_cast<float>((i * 53) % 120), 20.0f + static_cast<float>((i * 71) % 120)};
            c.Glow(p, 14, Hex(0xfff6c0, 0.7f));
            c.FillStar(p, 8.0f + static_cast<float>(i % 3) * 3, 3, 4, 0, Hex(0xfffbe0));
        }
    } else if (name == "moon") {
        c.Glow({80, 80}, 78, Hex(0xfff3c0, 0.45f));
        c.FillShadedCircle({80, 80}, 48, Hex(0xfff0b8), 0.3f);
        c.FillCircle({66, 70}, 9, Hex(0xe8d49a));
        c.FillCircle({96, 96}, 7, Hex(0xe8d49a));
    } else if (name == "nightcloud") {
        for (Vector2 p : {Vector2{50, 96}, Vector2{84, 80}, Vector2{116, 96}})
            c.FillCircle(p, 30, Hex(0x6a6fb8, 0.85f));
    } else if (name == "house") {
        Shadow(c, 80, 186, 70);
        c.FillRoundedRect({30, 100, 100, 86}, 6, Hex(0xf3e0b8));
        c.FillPolygon({{16, 106}, {80, 42}, {144, 106}}, Hex(0xd9463a));
        c.FillRoundedRect({66, 132, 28, 54}, 6, Hex(0x7a4a26));
        c.FillRoundedRect({38, 118, 22, 22}, 4, Hex(0xffd54a));
        c.FillRoundedRect({100, 118, 22, 22}, 4, Hex(0xffd54a));
        c.Glow({80, 150}, 40, Hex(0xffd54a, 0.25f));
    }
}

struct Kind {
    // Needs a branch of the same name in Paint, or the piece comes out empty.
    const char* name;
    // Width in map units before the random scale. The height is 1.25 times it, the ratio of the
    // 160 x 200 canvas.
    float w;
    // Share of the table's sum: the meadow has 4 + 3 + 4 + 2 = 13, so a tree comes up about 4
    // times in 13.
    int weight;
};

// Which pieces grow in each scenery, how big, and how often.
const std::vector<Kind>& KindsOf(int biome) {
    // Tables follow the numbers of MapArt::Biome. The house and the moon are absent because
    // Scenery places them itself. Reordering or reweighting rows changes the look of existing
    // pages.
    static const std::vector<Kind> kinds[] = {
        {{"tree", 120, 4}, {"bush", 90, 3}, {"flowers", 90, 4}, {"mushroom", 60, 2}},
        {{"pine", 110, 6}, {"fern", 90, 3}, {"log", 90, 2}, {"mushroom", 56, 2}},
        {{"pond", 180, 5}, {"palm", 110, 3}, {"reeds", 80, 3}, {"shell", 50, 2}, {"rock", 70, 1}},
        {{"mesa", 150, 3}, {"cactus", 80, 4}, {"rock", 70, 3}, {"drybush", 70, 2}},
        {{"snowpine", 110, 5}, {"snowman", 80, 2}, {"crystal", 70, 3}, {"snowrock", 80, 2}},
        {{"lantern", 70, 5}, {"stars", 100, 4}, {"nightcloud", 120, 3}},
    };
    return kinds[std::clamp(biome, 0, 5)];
}

// A small deterministic generator, so a page's scenery is the same each time it loads.
struct PageRandom {
    // The whole state: equal seeds give equal sequences, so adding, dropping or moving a draw
    // changes what is drawn after it.
    uint32_t s;
    // A linear congruential step that wraps at 32 bits. The low 8 bits, the least random in such a
    // generator, are dropped; the other 24 fit a float exactly and give 0 up to, but not
    // including, 1.
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

// The name is part of the key, so each piece has its own cached picture and pages that repeat it
// share that one.
std::shared_ptr<lp::Sprite> MapArt::Piece(const std::string& name) {
    return ArtKit::Drawn("map-piece-" + name, 160, 200, [&](PixelCanvas& c) { Paint(name, c); });
}

// Climbs the page in rows with at most one piece in each: it shifts the height, picks a side of
// the path, then x, kind, size and mirroring. All random choices come from one generator seeded by
// the page number alone.
std::vector<MapArt::Decor> MapArt::Scenery(int page) {
    std::vector<Decor> out;
    const int biome = Biome(page);
    const std::vector<Kind>& kinds = KindsOf(biome);
    int total = 0;
    for (const Kind& k : kinds) total += k.weight;
    PageRandom rnd{static_cast<uint32_t>(page) * 7919u + 104729u};
    // House and moon use no random draws, so they leave the other choices alone, but they count
    // towards MAX_DECOR and take part in the sort.
    if (page == 0) out.push_back({Piece("house"), {-190, -300}, {150, 188}, false});
    // Now and then a moon, on the side the path leaves free.
    if (biome == 5 && page % 3 == 0) out.push_back({Piece("moon"), {PathX(150) < 0 ? 190.0f : -190.0f, 150}, {150, 188}, false});
    // Measured from the path's x to a piece's centre, not its edge: a piece 120 wide may come
    // within 40 of that x.
    const float margin = 100;
    // Rows run from -380 to 316, which makes 13, so even with a house or a moon the list stays
    // below the cap of 16.
    for (float y = -380; y < 330 && static_cast<int>(out.size()) < MAX_DECOR; y += 58) {
        // Rows are 58 apart and shift by at most 14, so neighbours stay at least 30 apart.
        const float at = y + rnd.Range(-14, 14);
        const float px = PathX(at);
        // Room for a piece's centre between the gap and 285, which is 15 short of the page's edge.
        // A path at x = 120 leaves 305 on the left and 65 on the right; at 200 the right gets -15,
        // meaning none.
        const float leftW = (px - margin) - -285.0f;
        const float rightW = 285.0f - (px + margin);
        if (leftW < 40 && rightW < 40) continue;
        // A side narrower than 40 is ruled out; otherwise the chance follows the width, 305 / 370
        // or about 82% left for a path at 120. The number is drawn only when both sides qualify,
        // so a change to PathX can alter later choices on the page.
        const bool left = rightW < 40 || (leftW >= 40 && rnd.Next() * (leftW + rightW) < leftW);
        const float x = left ? rnd.Range(-285, px - margin) : rnd.Range(px + margin, 285);
        // Weighted choice: the loop takes weights off until pick falls inside one. In the meadow a
        // draw of 0.5 gives 6, which is past the tree's 4 and leaves 2, inside the bush's 3.
        int pick = static_cast<int>(rnd.Next() * static_cast<float>(total));
        const Kind* kind = &kinds.front();
        for (const Kind& k : kinds) {
            if (pick < k.weight) {
                kind = &k;
                break;
            }
            pick -= k.weight;
        }
        const float scale = rnd.Range(0.8f, 1.15f);
        // Pieces stand on their base: the sprite's lower part is the ground line.
        const Vector2 size{kind->w * scale, kind->w * scale * 1.25f};
        // Nothing may reach over the page's top edge: the next page's land would cut it off.
        if (at + size.y * 0.8f > 396) continue;
        // The centre lies 0.3 of the height above the row, so the top is 0.8 above it and the
        // bottom 0.2 below. A tree at scale 1 is 150 tall, so it is left out of rows above 276.
        // Nothing replaces a piece left out, and its mirroring is not drawn.
        out.push_back({Piece(kind->name), {x, at + size.y * 0.3f}, size, rnd.Next() < 0.5f});
    }
    // Farther (higher) pieces first, so nearer ones stand in front of them.
    std::stable_sort(out.begin(), out.end(), [](const Decor& a, const Decor& b) { return a.pos.y > b.pos.y; });
    return out;
}
