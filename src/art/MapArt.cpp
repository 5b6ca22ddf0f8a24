/*
 * Paints the pictures of a scrolling level map: the land and path of its pages, level buttons with
 * stars, locks, clouds, boosters, icons and the top bar. Most functions hand ArtKit::Drawn a key,
 * a canvas size and a painter, and put into the key whatever makes one variant differ from
 * another. LandAt decides the ground colour for both Ground and LandColour, and PathX gives the
 * curve that Path strokes. Pages meet without a seam because both are worked out so that one
 * page's top edge agrees with the next page's bottom edge.
 */
#include "art/MapArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/ArtKit.h"
#include "art/MenuArt.h"
#include "art/PowerArt.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Rect;
using lp::Vector2;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

// Ground colours of each scenery, at the bottom and the top of its pages.
struct Land {
    // Colours are 0xRRGGBB. The ground runs from low to high over the pages of a scenery, while
    // path is handed out by PathTint for the whole scenery.
    uint32_t low, high, path;
};
constexpr Land kLands[] = {
    {0x7cc75a, 0x9ad86c, 0xf1d39a},  // meadow
    {0x3f8a45, 0x2f7340, 0xc9a173},  // forest
    {0x9fd7c9, 0xe9d9a6, 0xfff2cf},  // lake shore
    {0xd9925a, 0xc7673f, 0xf7d2a2},  // canyon
    {0xdfeaf6, 0xc9dcf0, 0xffffff},  // snow
    {0x2e3470, 0x1c1f4d, 0x9fb0ff},  // night sky
};
// Must equal the number of rows in kLands and of names in BiomeName, which also share their order.
// A new scenery needs a change in each of these places.
constexpr int kBiomes = 6;
constexpr int kPagesPerBiome = 7;

Color Mix(uint32_t a, uint32_t b, float t) { return Color::Lerp(Hex(a), Hex(b), t); }

// The land colour at a height given in pages (page p spans p - 0.5 .. p + 0.5).
// Each scenery lasts seven pages and melts into the next over the last one.
Color LandAt(float pageY) {
    const float span = static_cast<float>(kPagesPerBiome);
    // Adding 0.5 makes a page's bottom edge a whole number, so page 7 starts exactly at 1.0, the
    // second scenery. The upper clamp stays just under kBiomes to keep b a valid index; heights
    // past the last scenery hold its top colour, and heights below the first hold its bottom
    // colour.
    const float f = std::clamp((pageY + 0.5f) / span, 0.0f, kBiomes - 0.001f);
    const int b = static_cast<int>(f);
    const float frac = f - static_cast<float>(b);
    Color here = Mix(kLands[b].low, kLands[b].high, frac);
    const float blendFrom = 1.0f - 1.0f / span;
    // The middle of page 6 gives f = 6.5 / 7 = 0.929. The blend starts at 6 / 7 = 0.857, so t is
    // 0.5 and the colour is half meadow, half the forest's low. At t = 1 the result is the next
    // scenery's low, exactly where that scenery begins, so there is no jump. The last scenery has
    // no successor, and the test on b keeps the lookup inside the table.
    if (b + 1 < kBiomes && frac > blendFrom) {
        const float t = (frac - blendFrom) / (1.0f - blendFrom);
        here = Color::Lerp(here, Hex(kLands[b + 1].low), t * t * (3 - 2 * t));
    }
    return here;
}

// Layers go from back to front: shadow, darker rim, smaller face, and for an earned star a glint.
// The inner radius stays half the outer one in each layer, so the rim follows the star's outline.
void StarShape(PixelCanvas& c, Vector2 at, float r, bool earned) {
    c.FillStar({at.x + 1.5f, at.y + 2.5f}, r, r * 0.5f, 5, 0, Color(0, 0, 0, 0.35f));
    if (earned) {
        c.FillStar(at, r, r * 0.5f, 5, 0, Hex(0xd9880f));
        c.FillStar({at.x, at.y - r * 0.05f}, r * 0.82f, r * 0.41f, 5, 0, Hex(0xffcf3f));
        c.FillCircle({at.x - r * 0.2f, at.y - r * 0.28f}, r * 0.12f, Color(1, 1, 1, 0.85f));
    } else {
        c.FillStar(at, r, r * 0.5f, 5, 0, Hex(0x4a4f6e, 0.9f));
        c.FillStar(at, r * 0.78f, r * 0.39f, 5, 0, Hex(0x7d84a8, 0.9f));
    }
}

void Puff(PixelCanvas& c, Vector2 at, float r, Color body, Color shade) {
    // The shade circle goes first and sits lower; the slightly smaller body then hides its top and
    // leaves a shadow along the underside.
    c.FillCircle({at.x, at.y + r * 0.12f}, r, shade);
    c.FillCircle(at, r * 0.94f, body);
}

}  // namespace

// localY is measured from the page's centre, with -400 and 400 as its edges. Both sine terms
// complete whole turns over those 800 units, so x is the same at either edge, about 34.4, and the
// path runs on into the next page. Changing a frequency to a fraction would break that join. The
// offset stays within 165 + 48 = 213.
float MapArt::PathX(float localY) {
    const float t = (localY + 400.0f) / 800.0f;
    constexpr float kTau = 6.2831853f;
    return 165.0f * std::sin(kTau * t) + 48.0f * std::sin(2 * kTau * t + 0.8f);
}

lp::Color MapArt::LandColour(float pageY) { return LandAt(pageY); }

// Whole-number division puts pages 0 to 6 in biome 0 and page 7 in biome 1. The page that melts
// into the next scenery still counts as the old one, and pages past the last scenery stay in it.
int MapArt::Biome(int page) { return std::clamp(page / kPagesPerBiome, 0, kBiomes - 1); }

const char* MapArt::BiomeName(int biome) {
    static const char* names[] = {"meadow", "forest", "lake", "canyon", "snow", "night"};
    return names[std::clamp(biome, 0, kBiomes - 1)];
}

std::shared_ptr<lp::Sprite> MapArt::Ground(int page) {
    return ArtKit::Drawn("map-ground-" + std::to_string(page), 48, 128, [page](PixelCanvas& c) {
        for (int y = 0; y < c.height(); ++y) {
            // Row 0 is the top of the page.
            const float pageY = static_cast<float>(page) + 0.5f - (static_cast<float>(y) + 0.5f) / c.height();
            // The land changes with height alone, so one colour serves the whole row and the
            // ripple is added per pixel.
            const Color row = LandAt(pageY);
            // Counted over the whole map, so the ripple runs on across page edges.
            const float globalRow = static_cast<float>((page + 1) * c.height() - y);
            for (int x = 0; x < c.width(); ++x) {
                // A faint ripple across the land keeps it from looking flat.
                const float wave = 0.03f * std::sin(static_cast<float>(x) * 0.25f + globalRow * 0.11f);
                // The ripple adds at most 0.03 either way. The brightest land channel is 0xf6,
                // about 0.965, so the sum stays below 1; a lighter entry in kLands could leave the
                // range.
                c.Blend(x, y, Color(row.r + wave, row.g + wave, row.b + wave, 1));
            }
        }
    }, 1);
}

lp::Color MapArt::PathTint(int page) { return Hex(kLands[Biome(page)].path); }

// Drawn in greys, which leaves the hue to a tint such as PathTint, so one picture can serve every
// scenery.
std::shared_ptr<lp::Sprite> MapArt::Path() {
    return ArtKit::Drawn("map-path", 600, 800, [](PixelCanvas& c) {
        std::vector<Vector2> pts;
        // The points run 40 units past both page edges, so the stroke ends fall outside the canvas
        // and the edge cuts the path at full width. 400 - y turns the upward page height into a
        // canvas row, and 300 is the middle column.
        for (float y = -440; y <= 440; y += 10) pts.push_back({300 + MapArt::PathX(y), 400 - y});
        // Opaque strokes segment by segment: each only touches the pixels near it.
        const auto stroke = [&](float width, Color col) {
            for (size_t i = 1; i < pts.size(); ++i) c.Line(pts[i - 1], pts[i], width, col);
        };
        // The wide grey stroke must be finished before the light one starts, or each new grey
        // segment would cover the light end of the one before. The difference in width leaves a
        // 7-pixel border on either side.
        stroke(76, Color(0.55f, 0.55f, 0.55f, 1));
        stroke(62, Color(0.97f, 0.97f, 0.97f, 1));
        // Stepping stones down the middle.
        for (float y = -420; y <= 420; y += 34) c.FillCircle({300 + MapArt::PathX(y), 400 - y}, 7, Color(0.8f, 0.8f, 0.8f, 1));
    }, 1);
}

// Both variants use the same centre, disc and ring sizes, so a button keeps its place and size
// when it becomes the current one. The current one adds a halo behind the disc and warmer colours.
std::shared_ptr<lp::Sprite> MapArt::LevelButton(bool current) {
    if (current)
        return ArtKit::Drawn("map-button-current", 160, 160, [](PixelCanvas& c) {
            c.Glow({80, 80}, 80, Hex(0xffe27a, 0.8f));
            c.FillCircle({82, 86}, 56, Color(0, 0, 0, 0.35f));
            c.FillShadedCircle({80, 80}, 56, Hex(0xff9d2e), 0.75f);
            c.Ring({80, 80}, 53, 6, Hex(0xfff1c0));
            c.Ring({80, 80}, 58, 3, Hex(0xa24d12));
        });
    return ArtKit::Drawn("map-button", 160, 160, [](PixelCanvas& c) {
        c.FillCircle({82, 86}, 56, Color(0, 0, 0, 0.35f));
        c.FillShadedCircle({80, 80}, 56, Hex(0x3d8fe0), 0.7f);
        c.Ring({80, 80}, 53, 6, Hex(0xe6f3ff));
        c.Ring({80, 80}, 58, 3, Hex(0x1c3f7a));
    });
}

std::shared_ptr<lp::Sprite> MapArt::ButtonStars(int n) {
    // Clamped before the key is made, so a count of 5 shares the three-star picture.
    n = std::clamp(n, 0, 3);
    return ArtKit::Drawn("map-stars-" + std::to_string(n), 200, 80, [n](PixelCanvas& c) {
        const Vector2 at[] = {{44, 36}, {100, 46}, {156, 36}};
        // Stars fill from the left: with n = 2 the left and middle ones are earned. The middle one
        // is larger and sits 10 pixels lower.
        for (int i = 0; i < 3; ++i) StarShape(c, at[i], i == 1 ? 30 : 25, i < n);
    });
}

std::shared_ptr<lp::Sprite> MapArt::Padlock() {
    return ArtKit::Drawn("map-padlock", 96, 112, [](PixelCanvas& c) {
        // The shackle is drawn as full rings, and the body painted afterwards hides the lower
        // part. Reversing the order would lay the rings across the lock.
        c.Ring({48, 44}, 22, 10, Hex(0x6b7280));
        c.Ring({48, 44}, 22, 5, Hex(0xb8c0cc));
        c.FillRoundedRect({18, 50, 60, 50}, 10, Hex(0x3b3f4c));
        c.FillRoundedRect({20, 48, 56, 48}, 9, Hex(0xf0b429));
        c.FillRoundedRect({24, 52, 48, 12}, 5, Color(1, 1, 1, 0.3f));
        c.FillCircle({48, 68}, 7, Hex(0x5a3a0a));
        c.FillRoundedRect({45, 68, 6, 16}, 3, Hex(0x5a3a0a));
    });
}

std::shared_ptr<lp::Sprite> MapArt::Unavailable() {
    return ArtKit::Drawn("map-unavailable", 112, 112, [](PixelCanvas& c) {
        c.FillCircle({58, 60}, 46, Color(0, 0, 0, 0.3f));
        c.FillCircle({56, 56}, 46, Hex(0xd9463a));
        c.Ring({56, 56}, 43, 5, Hex(0xffe0da));
        c.FillRoundedRect({26, 48, 60, 16}, 7, Color::White());
    });
}

std::shared_ptr<lp::Sprite> MapArt::Shine() {
    return ArtKit::Drawn("map-shine", 200, 120, [](PixelCanvas& c) {
        // The glows share a centre with radii 96, about 69 and about 42, so their light adds up
        // towards the middle.
        for (int i = 0; i < 3; ++i) {
            const float k = 1.0f - 0.28f * static_cast<float>(i);
            c.Glow({100, 60}, 96 * k, Hex(0xfff0a0, 0.45f));
        }
        c.Ring({100, 60}, 40, 4, Hex(0xffffff, 0.5f));
    });
}

std::shared_ptr<lp::Sprite> MapArt::CloudTop() {
    // Solid above, puffy along the bottom edge where the last page ends.
    return ArtKit::Drawn("map-cloud-top", 640, 900, [](PixelCanvas& c) {
        const Color body = Hex(0xfbfdff), shade = Hex(0xc8d6ee);
        // The multiplied index cycles the height through 810, 738 and 774 while the radius cycles
        // through 70, 82 and 94, which makes the edge look irregular. The lowest shade ends near
        // row 888, inside the 900-row canvas.
        for (int i = 0; i < 9; ++i) {
            const float x = 20.0f + 75.0f * static_cast<float>(i);
            const float y = 810.0f - 36.0f * static_cast<float>((i * 5) % 3);
            Puff(c, {x, y}, 70.0f + 12.0f * static_cast<float>(i % 3), body, shade);
        }
        // Painted after the puffs to cover their upper parts down to row 780, so just the rounded
        // undersides hang below the solid cloud.
        c.FillRoundedRect({0, 0, 640, 780}, 0, body);
        for (int i = 0; i < 7; ++i) {
            const float x = 60.0f + 90.0f * static_cast<float>(i);
            c.FillCircle({x, 700.0f - 70.0f * static_cast<float>(i % 2)}, 40, Hex(0xe9f1fc, 0.8f));
        }
    });
}

std::shared_ptr<lp::Sprite> MapArt::CloudCover() {
    return ArtKit::Drawn("map-cloud-cover", 270, 480, [](PixelCanvas& c) {
        c.FillGradientRect({0, 0, 270, 480}, Hex(0xeaf2ff), Hex(0xd5e3f7));
        // The remainders scatter the puffs without a random source, so the cover looks the same
        // each time it is drawn. Puff 5 lands at x = 335 % 300 - 15 = 20 and y = 655 % 520 - 20 =
        // 115, with radius 26 + 15 = 41. Some centres lie outside the canvas, so the edges are
        // filled too.
        for (int i = 0; i < 40; ++i) {
            const float x = static_cast<float>((i * 67) % 300) - 15;
            const float y = static_cast<float>((i * 131) % 520) - 20;
            Puff(c, {x, y}, 26.0f + static_cast<float>((i * 7) % 20), Hex(0xffffff), Hex(0xc5d4ec));
        }
    }, 1);
}

// Kinds 0 and 3 reuse the pictures of PowerArt, and kind 1 is painted here as a crosshair. Any
// other value, 2 included, gets the swap picture, so an unknown kind still shows something.
std::shared_ptr<lp::Sprite> MapArt::Booster(int kind) {
    switch (kind) {
        case 0: return PowerArt::Rainbow();
        case 3: return PowerArt::DragonEgg();
        case 1:
            return ArtKit::Drawn("map-booster-aim", 160, 160, [](PixelCanvas& c) {
                c.FillShadedCircle({80, 80}, 70, Hex(0x2f6fd6), 0.6f);
                c.Ring({80, 80}, 46, 8, Color::White());
                c.Ring({80, 80}, 20, 6, Hex(0xffd24a));
                for (Vector2 d : {Vector2{0, -1}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{1, 0}})
                    c.Line({80 + d.x * 30, 80 + d.y * 30}, {80 + d.x * 62, 80 + d.y * 62}, 8, Color::White());
                c.FillCircle({80, 80}, 7, Hex(0xff5a4a));
            });
        default:
            return ArtKit::Drawn("map-booster-swap", 160, 160, [](PixelCanvas& c) {
                c.FillShadedCircle({80, 80}, 70, Hex(0x9a4fd6), 0.6f);
                c.FillShadedCircle({56, 92}, 24, Hex(0xff5a5a), 0.7f);
                c.FillShadedCircle({104, 68}, 24, Hex(0x4ad06a), 0.7f);
                // The two arcs span 90 degrees each and lie half a turn apart; 380 is 20 degrees
                // past a full turn. The arrowheads mirror each other through the centre in the
                // same way.
                c.Polyline(ArtKit::Arc({80, 80}, 44, 44, 110, 200, 12), 7, Color::White());
                c.Polyline(ArtKit::Arc({80, 80}, 44, 44, 290, 380, 12), 7, Color::White());
                c.FillTriangle({28, 64}, 12, 180, Color::White());
                c.FillTriangle({132, 96}, 12, 0, Color::White());
            });
    }
}

std::shared_ptr<lp::Sprite> MapArt::Icon(const std::string& name) {
    return ArtKit::Drawn("map-icon-" + name, 128, 128, [name](PixelCanvas& c) {
        c.FillCircle({66, 68}, 56, Color(0, 0, 0, 0.35f));
        // Red marks "back" and "close", purple "store", and green the rest, including names with
        // no branch below.
        const uint32_t base = name == "back" || name == "close" ? 0xe8503a : name == "store" ? 0x9a4fd6 : 0x35b04a;
        c.FillShadedCircle({64, 64}, 56, Hex(base), 0.6f);
        c.Ring({64, 64}, 53, 5, Color(1, 1, 1, 0.85f));
        const Color w = Color::White();
        if (name == "back") {
            c.Line({82, 64}, {42, 64}, 12, w);
            c.Polyline({{60, 42}, {40, 64}, {60, 86}}, 12, w);
        } else if (name == "store") {
            // A shopping bag with a coin on it: wider at its foot than at its
            // mouth, so it does not read as the padlock of a locked level.
            c.FillPolygon({{42, 52}, {86, 52}, {96, 98}, {32, 98}}, w);
            c.Polyline(ArtKit::Arc({64, 52}, 12, 16, 0, 180, 12), 6, w);
            c.FillCircle({64, 76}, 14, Hex(0xf3b64b));
            c.FillStar({64, 77}, 9, 4.5f, 5, 0, Hex(0xd9880f));
        } else if (name == "close") {
            c.Line({44, 44}, {84, 84}, 13, w);
            c.Line({84, 44}, {44, 84}, 13, w);
        } else if (name == "plus") {
            c.Line({64, 38}, {64, 90}, 14, w);
            c.Line({38, 64}, {90, 64}, 14, w);
        } else {
            // An unrecognised name ends here with a star on the green disc, under a key of its
            // own.
            StarShape(c, {64, 66}, 36, true);
        }
    });
}

std::shared_ptr<lp::Sprite> MapArt::TopBar() {
    return ArtKit::Drawn("map-top-bar", 540, 120, [](PixelCanvas& c) {
        c.FillGradientRect({0, 0, 540, 104}, Hex(0x1b2a5e, 0.92f), Hex(0x2c3f86, 0.92f));
        // The gold strip starts 8 rows above the panel's lower edge at 104, so it covers that edge
        // and no gap shows between them.
        c.FillRoundedRect({0, 96, 540, 14}, 7, Hex(0xf3b64b));
        c.FillRoundedRect({0, 100, 540, 20}, 0, Color(0, 0, 0, 0.0f));
    });
}
