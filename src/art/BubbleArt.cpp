/*
 * Draws the colour bubbles and keeps one sprite per look for the whole game to share. Colour()
 * reduces a code to a known one, draws it through DrawColour on first request and stores the
 * sprite in the map behind Made(). SetSymbolsShown() walks that same map and overwrites the pixels
 * of each stored texture, so sprites handed out earlier change without being fetched again.
 */
#include "art/BubbleArt.h"

#include <map>
#include <string>

#include "art/ArtKit.h"

namespace {

// The offset o moves the whole symbol. ArtKit::WithShadow supplies it along with the colour, so
// each shape has to be placed from x and y and not from ArtKit::C, or the shadow would not match
// its symbol.
void DrawSymbol(lp::PixelCanvas& c, int code, lp::Color colour, lp::Vector2 o) {
    const float x = ArtKit::C + o.x, y = ArtKit::C + o.y;
    switch (code) {
        case 0:  // drop
            c.FillCircle({x, y + 7}, 15, colour);
            c.FillTriangle({x, y - 10}, 15, 0, colour);
            break;
        case 1: c.FillHeart({x, y + 2}, 38, colour); break;
        case 2: c.FillStar({x, y + 2}, 23, 10, 5, 0, colour); break;
        case 3: c.FillTriangle({x, y + 4}, 23, 0, colour); break;
        case 69: c.FillDiamond({x, y}, 15, 23, colour); break;
        case 70: c.Ring({x, y}, 15, 8, colour); break;
        default: c.FillRoundedRect({x - 15, y - 15, 30, 30}, 5, colour); break;
    }
}

}  // namespace

// Unknown codes are not folded into 4 here as they are in Colour(): code 12 gives white, while
// Colour(12) gives the plain bubble. DrawColour only receives codes that are already folded.
lp::Color BubbleArt::BaseColour(int code) {
    switch (code) {
        case 0: return ArtKit::Hex(0x2f7fe8);
        case 1: return ArtKit::Hex(0xe53935);
        case 2: return ArtKit::Hex(0xf7c51e);
        case 3: return ArtKit::Hex(0x3fb548);
        case 4: return ArtKit::Hex(0xc9ced6);
        case 69: return ArtKit::Hex(0x8e44c9);
        case 70: return ArtKit::Hex(0xff7fc4);
        default: return lp::Color::White();
    }
}

namespace {

// Has to agree with what the stored sprites show, so it should change only through
// SetSymbolsShown(), which redraws them.
bool g_symbols = true;

std::shared_ptr<lp::Texture> DrawColour(int code, bool symbol) {
    lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
    c.FillShadedCircle({ArtKit::C, ArtKit::C}, ArtKit::BODY, BubbleArt::BaseColour(code), 0.65f);
    c.Ring({ArtKit::C, ArtKit::C}, ArtKit::BODY - 1.5f, 3, lp::Color(0, 0, 0, 0.25f));
    if (symbol)
        ArtKit::WithShadow([&](lp::Vector2 o, lp::Color col) { DrawSymbol(c, code, col, o); },
                           lp::Color(1, 1, 1, 0.92f));
    return c.ToTexture(2);
}

// The map is created on the first call and returned by reference, so Colour() and
// SetSymbolsShown() work on the same entries.
std::map<int, std::shared_ptr<lp::Sprite>>& Made() {
    static std::map<int, std::shared_ptr<lp::Sprite>> made;
    return made;
}

}  // namespace

std::shared_ptr<lp::Sprite> BubbleArt::Colour(int code) {
    // Folding comes before the lookup so that codes 4 and 9, for example, share one entry and one
    // texture.
    if (code != 0 && code != 1 && code != 2 && code != 3 && code != 69 && code != 70) code = 4;
    auto& made = Made();
    if (auto it = made.find(code); it != made.end()) return it->second;
    std::shared_ptr<lp::Texture> tex = DrawColour(code, g_symbols);
    // Dividing the texture width by the bubble's world width gives pixels per unit, so the bubble
    // keeps its size in the world if the canvas resolution changes.
    auto sprite = lp::Sprite::Whole(tex, static_cast<float>(tex->width()) / ArtKit::BUBBLE_WORLD);
    sprite->name = "bubble_" + std::to_string(code);
    made.emplace(code, sprite);
    return sprite;
}

bool BubbleArt::SymbolsShown() { return g_symbols; }

void BubbleArt::SetSymbolsShown(bool shown) {
    if (shown == g_symbols) return;
    // Codes not drawn yet pick up the new value in Colour(); the loop below deals with those
    // already made.
    g_symbols = shown;
    // Redraw in place: every bubble already on screen shares these textures.
    for (auto& [code, sprite] : Made()) sprite->texture->MutablePixels() = DrawColour(code, shown)->pixels();
}

std::shared_ptr<lp::Sprite> BubbleArt::Neutralised() {
    return ArtKit::Cached("neutralised", [] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.FillCircle({ArtKit::C, ArtKit::C}, ArtKit::BODY, lp::Color(0.85f, 0.9f, 1.0f, 0.16f));
        // A broken (dashed) rim reads as "switched off".
        for (int i = 0; i < 12; ++i) {
            // Twelve dashes start 30 degrees apart and cover 18, leaving gaps of 12: the second
            // runs from 30 to 48 and the third starts at 60.
            float from = static_cast<float>(i) * 30.0f;
            c.Polyline(ArtKit::Arc({ArtKit::C, ArtKit::C}, ArtKit::BODY - 3, ArtKit::BODY - 3, from, from + 18, 6), 4,
                       lp::Color(1, 1, 1, 0.55f));
        }
        c.Glow({ArtKit::C - 18, ArtKit::C - 20}, 14, lp::Color(1, 1, 1, 0.35f));
        return ArtKit::ToSprite(c, "bubble_neutralised");
    });
}
