/*
 * Turns an endless bubble kind into a picture and into a template that builds its game object.
 * TemplateFor asks Sprite for the body, picks a ring or acorn for changing and squirrel bubbles,
 * and returns a function that makes a new object under a given parent. Colours 1 to 6 borrow the
 * puzzle's sprites, while 7 to 9, thunder, plasma and bomb are drawn here. Drawn pictures go
 * through ArtKit::Cached by name, so two pictures must not share one.
 */
#include "endless/EndlessLooks.h"

#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/BubbleArt.h"
#include "art/BubbleClips.h"
#include "art/ObstacleArt.h"
#include "art/PowerArt.h"
#include "endless/EndlessKinds.h"
#include "platform/Animator.h"

namespace K = EndlessKind;

namespace {

// Colours 1 to 6 are the puzzle's six; 7 to 9 are chocolate, mint and
// pearl, picked where the six leave room: each stands at least as far from its
// nearest neighbour on screen as the closest two of the six do. (Orange sat
// between red and yellow, teal beside blue.)
constexpr int kPuzzleCodes[] = {0, 1, 2, 3, 69, 70};
// Indexed by colour - 7, like the ink table below, so a further colour needs an entry in both.
constexpr uint32_t kExtra[] = {0x6d4122, 0x00e5b0, 0xf4f4f0};
// Symbol ink: white on the darker two, slate on pearl.
constexpr uint32_t kExtraInk[] = {0xffffff, 0xffffff, 0x4a5060};

// The offset o moves the whole symbol, so WithShadow can run the same drawing at different offsets
// and inks.
void DrawExtraSymbol(lp::PixelCanvas& c, int colour, lp::Color ink, lp::Vector2 o) {
    const float x = ArtKit::C + o.x, y = ArtKit::C + o.y;
    switch (colour) {
        case 7:  // cross
            c.FillRoundedRect({x - 7, y - 22, 14, 44}, 4, ink);
            c.FillRoundedRect({x - 22, y - 7, 44, 14}, 4, ink);
            break;
        case 8:  // hexagon
            // Notches at 19 between points at 22 pass for straight sides: a regular hexagon's
            // edges lie 22 x cos 30 = 19.05 from the centre.
            c.FillStar({x, y}, 22, 19, 6, 0, ink);
            break;
        default:  // crescent: a disc with a bite
            c.FillCircle({x, y}, 21, ink);
            // The bite is painted in the pearl body colour, not cut out, so it has to follow
            // kExtra[2].
            c.FillCircle({x + 11, y - 7}, 17, ArtKit::Hex(kExtra[2]));
            break;
    }
}

// Expects a colour from 7 to 9, since colour - 7 indexes the ink table.
std::shared_ptr<lp::Sprite> ExtraColour(int colour) {
    return ArtKit::Cached("endless_colour_" + std::to_string(colour), [colour] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.FillShadedCircle({ArtKit::C, ArtKit::C}, ArtKit::BODY, EndlessLooks::BaseColour(colour), 0.65f);
        c.Ring({ArtKit::C, ArtKit::C}, ArtKit::BODY - 1.5f, 3, lp::Color(0, 0, 0, 0.25f));
        if (BubbleArt::SymbolsShown()) {
            lp::Color ink = ArtKit::Hex(kExtraInk[colour - 7]);
            ink.a = 0.92f;
            ArtKit::WithShadow([&](lp::Vector2 o, lp::Color i) { DrawExtraSymbol(c, colour, i, o); }, ink);
        }
        return ArtKit::ToSprite(c, "endless_colour_" + std::to_string(colour));
    });
}

std::shared_ptr<lp::Sprite> ColourSprite(int colour) {
    // The table starts at 0, so colour 5 reads entry 4 and gets puzzle code 69.
    if (colour >= 1 && colour <= 6) return BubbleArt::Colour(kPuzzleCodes[colour - 1]);
    return ExtraColour(colour);
}

std::shared_ptr<lp::Sprite> Thunder() {
    return ArtKit::Cached("endless_thunder", [] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.FillShadedCircle({ArtKit::C, ArtKit::C}, ArtKit::BODY, ArtKit::Hex(0x2a2f6e), 0.6f);
        c.Glow({ArtKit::C, ArtKit::C}, 40, lp::Color(1, 0.95f, 0.5f, 0.35f));
        const float x = ArtKit::C, y = ArtKit::C;
        c.FillPolygon({{x + 6, y - 38}, {x - 20, y + 6}, {x - 2, y + 6}, {x - 10, y + 38}, {x + 20, y - 8}, {x + 2, y - 8}},
                      ArtKit::Hex(0xffe14a));
        return ArtKit::ToSprite(c, "endless_thunder");
    });
}

std::shared_ptr<lp::Sprite> Plasma() {
    return ArtKit::Cached("endless_plasma", [] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        c.FillShadedCircle({ArtKit::C, ArtKit::C}, ArtKit::BODY, ArtKit::Hex(0xb52bd6), 0.7f);
        c.Glow({ArtKit::C, ArtKit::C}, 46, lp::Color(1, 0.8f, 1, 0.6f));
        c.Ring({ArtKit::C, ArtKit::C}, 30, 5, lp::Color(1, 1, 1, 0.85f));
        c.Ring({ArtKit::C, ArtKit::C}, 16, 4, lp::Color(1, 1, 1, 0.7f));
        return ArtKit::ToSprite(c, "endless_plasma");
    });
}

std::shared_ptr<lp::Sprite> Bomb() {
    return ArtKit::Cached("endless_bomb", [] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        // The body is 8 smaller and shifted by 6 to leave room for the cap, fuse and spark, which
        // reaches C - 70.
        c.FillShadedCircle({ArtKit::C, ArtKit::C + 6}, ArtKit::BODY - 8, ArtKit::Hex(0x26262e), 0.5f);
        c.FillRoundedRect({ArtKit::C - 9, ArtKit::C - 52, 18, 14}, 3, ArtKit::Hex(0x8a8f99));
        c.Line({ArtKit::C, ArtKit::C - 50}, {ArtKit::C + 16, ArtKit::C - 60}, 4, ArtKit::Hex(0xc9a25a));
        c.FillStar({ArtKit::C + 18, ArtKit::C - 60}, 10, 4, 6, 0, ArtKit::Hex(0xffc83a));
        return ArtKit::ToSprite(c, "endless_bomb");
    });
}

// The overlays: a changing bubble's dashed ring, a squirrel's acorn.
std::shared_ptr<lp::Sprite> ChangingRing() {
    return ArtKit::Cached("endless_changing_ring", [] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        for (int i = 0; i < 8; ++i) {
            // Dashes start 45 degrees apart and span 28, leaving gaps of 17: the second runs from
            // 45 to 73, the third starts at 90.
            const float from = static_cast<float>(i) * 45.0f;
            c.Polyline(ArtKit::Arc({ArtKit::C, ArtKit::C}, ArtKit::BODY - 4, ArtKit::BODY - 4, from, from + 28, 6), 6,
                       lp::Color(1, 1, 1, 0.9f));
        }
        return ArtKit::ToSprite(c, "endless_changing_ring");
    });
}

std::shared_ptr<lp::Sprite> Acorn() {
    return ArtKit::Cached("endless_acorn", [] {
        lp::PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        // The acorn sits 30 off centre on a canvas of the body's size, so the overlay needs no
        // sideways shift of its own.
        const float x = ArtKit::C + 30, y = ArtKit::C + 30;
        c.FillCircle({x, y + 4}, 15, ArtKit::Hex(0xb7763a));
        c.FillRoundedRect({x - 17, y - 14, 34, 14}, 6, ArtKit::Hex(0x6b4424));
        c.Line({x, y - 14}, {x + 4, y - 22}, 4, ArtKit::Hex(0x6b4424));
        return ArtKit::ToSprite(c, "endless_acorn");
    });
}

lp::GameObject* MakeLook(const std::string& name, const std::shared_ptr<lp::Sprite>& sprite, lp::Transform* parent,
                         int order = 0) {
    lp::GameObject* g = lp::GameObject::Create(name, parent);
    auto* r = g->AddComponent<lp::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    BubbleClips::AddBubbleStates(*g->AddComponent<lp::Animator>());
    return g;
}

}  // namespace

// Codes outside 1 to 9 give white instead of reading past the tables.
lp::Color EndlessLooks::BaseColour(int colour) {
    if (colour >= 1 && colour <= 6) return BubbleArt::BaseColour(kPuzzleCodes[colour - 1]);
    if (colour >= 7 && colour <= 9) return ArtKit::Hex(kExtra[colour - 7]);
    return lp::Color::White();
}

std::shared_ptr<lp::Sprite> EndlessLooks::Sprite(int kind) {
    if (K::IsColour(kind)) return ColourSprite(kind);
    // Both show their plain colour, 3005 as 5 and 701 as 7; TemplateFor adds the overlay that
    // tells them apart.
    if (K::IsChanging(kind) || K::IsSquirrel(kind)) return ColourSprite(K::ColourOf(kind));
    switch (kind) {
        case K::Iron: return SpecialArt::Metal();
        case K::Thunder: return Thunder();
        case K::Plasma: return Plasma();
        case K::Chameleon: return PowerArt::Rainbow();
        case K::Bomb: return Bomb();
        default: return nullptr;
    }
}

lp::Template EndlessLooks::TemplateFor(int kind) {
    std::shared_ptr<lp::Sprite> body = Sprite(kind);
    // A kind without a picture, such as Anchor or a resource, gives an empty template, so check it
    // before calling.
    if (!body) return {};
    std::shared_ptr<lp::Sprite> overlay = K::IsChanging(kind) ? ChangingRing() : K::IsSquirrel(kind) ? Acorn() : nullptr;
    // The sprites are captured by value, which keeps them alive with the template and lets its
    // objects share them.
    return [kind, body, overlay](lp::Transform* parent) {
        lp::GameObject* g = MakeLook("Endless_" + std::to_string(kind), body, parent);
        // As a child of the body the overlay moves with it, and sorting order 1 against the body's
        // 0 draws it on top.
        if (overlay) MakeLook("Overlay", overlay, g->transform(), 1)->transform()->localPosition = {0, 0, -0.1f};
        return g;
    };
}
