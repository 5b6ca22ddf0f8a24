/*
 * Builds the promotion pictures, with one cached sprite per look and size. Public methods give
 * Make a key, a size in canvas units and a painter; Make decides whether Paint runs at once at
 * double resolution or later at plain size. Painters take their measures from the canvas size and
 * u, so the same code gives the same proportions either way.
 */
#include "art/PromoArt.h"

#include <string>

#include "art/ArtKit.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

// Small looks are drawn at twice their size and shrunk, so their edges stay
// clean; panels and tiles are drawn at their size (their shapes are large
// and soft, and drawing them twice as big would cost a visible hitch), and
// only when first shown: most are cards of surfaces a visit never opens.
// paint gets the canvas size and u, the canvas pixels per half unit (1 when drawn at twice the size).
using Painter = void (*)(PixelCanvas&, float, float, float);

// k is the oversampling factor: the canvas is k times the wanted size and ToTexture(k) brings it
// back to w x h. With k = 2, u is 1; with k = 1 it is 0.5, so a corner of 48 * u is 24 canvas
// units in both cases.
std::vector<uint8_t> Paint(int w, int h, int k, Painter paint) {
    PixelCanvas c(w * k, h * k);
    c.Clear();
    paint(c, static_cast<float>(w * k), static_cast<float>(h * k), k / 2.0f);
    return std::move(c.ToTexture(k)->MutablePixels());
}

std::shared_ptr<lp::Sprite> Make(const std::string& key, int w, int h, Painter paint) {
    return ArtKit::Cached(key, [&] {
        // The limit is 16384 pixels of area, and exactly that much still counts as small: the 128
        // x 128 placeholder is painted at once on a 256 x 256 canvas, while a 200 x 100 panel is
        // deferred.
        const bool large = w * h > 128 * 128;
        // The inner lambda copies w, h and paint because it can run after Make has returned, when
        // references to them would dangle.
        auto tex = large ? lp::Texture::Deferred(w, h, [w, h, paint] { return Paint(w, h, 1, paint); })
                         : lp::Texture::FromPixels(w, h, Paint(w, h, 2, paint));
        auto sprite = lp::Sprite::Whole(tex, 1.0f);
        sprite->name = key;
        return sprite;
    });
}

}  // namespace

std::shared_ptr<lp::Sprite> PromoArt::Panel(int w, int h) {
    // The size belongs in the key, or a second panel would get the first one's dimensions.
    return Make("promo-panel-" + std::to_string(w) + "x" + std::to_string(h), w, h, [](PixelCanvas& c, float W, float H, float u) {
        c.FillRoundedRect({8 * u, 14 * u, W - 10 * u, H - 16 * u}, 48 * u, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect({4 * u, 4 * u, W - 8 * u, H - 12 * u}, 48 * u, Hex(0xf3b64b));
        // The gradient has square corners, so both strokes must follow it; the wide outer one
        // covers what sticks out.
        c.FillGradientRect({18 * u, 18 * u, W - 36 * u, H - 40 * u}, Hex(0x2d3a78), Hex(0x19214a));
        c.StrokeRoundedRect({18 * u, 18 * u, W - 36 * u, H - 40 * u}, 38 * u, 8 * u, Hex(0xffe1a0));
        c.StrokeRoundedRect({4 * u, 4 * u, W - 8 * u, H - 12 * u}, 48 * u, 14 * u, Hex(0xf3b64b));
    });
}

std::shared_ptr<lp::Sprite> PromoArt::Close() {
    return Make("promo-close", 64, 64, [](PixelCanvas& c, float W, float, float u) {
        // At double size W is 128, so the shadow's lowest point is 64 + 4 + 58.88 = 126.88, just
        // inside the canvas.
        const lp::Vector2 m{W / 2, W / 2};
        c.FillCircle({m.x + 2 * u, m.y + 4 * u}, W * 0.46f, Color(0, 0, 0, 0.35f));
        c.FillCircle(m, W * 0.46f, Hex(0xd9483b));
        c.Ring(m, W * 0.42f, 6 * u, Hex(0xffd0b0));
        const float d = W * 0.17f;
        c.Line({m.x - d, m.y - d}, {m.x + d, m.y + d}, 12 * u, Color::White());
        c.Line({m.x - d, m.y + d}, {m.x + d, m.y - d}, 12 * u, Color::White());
    });
}

std::shared_ptr<lp::Sprite> PromoArt::Placeholder() {
    return Make("promo-placeholder", 128, 128, [](PixelCanvas& c, float W, float H, float u) {
        c.FillRoundedRect({4 * u, 4 * u, W - 8 * u, H - 8 * u}, 28 * u, Hex(0x5a6488));
        c.StrokeRoundedRect({4 * u, 4 * u, W - 8 * u, H - 8 * u}, 28 * u, 6 * u, Hex(0x8d97bd));
        const float cx = W / 2, top = H * 0.28f, bot = H * 0.72f, hw = W * 0.18f;
        // The two bulbs meet in a point at the centre, and the bars below reach 8 * u past them on
        // either side.
        c.FillPolygon({{cx - hw, top}, {cx + hw, top}, {cx, H / 2}}, Hex(0xd8def5));
        c.FillPolygon({{cx, H / 2}, {cx + hw, bot}, {cx - hw, bot}}, Hex(0xd8def5));
        c.Line({cx - hw - 8 * u, top}, {cx + hw + 8 * u, top}, 8 * u, Hex(0xb7c0e4));
        c.Line({cx - hw - 8 * u, bot}, {cx + hw + 8 * u, bot}, 8 * u, Hex(0xb7c0e4));
    });
}

std::shared_ptr<lp::Sprite> PromoArt::Tile(int w, int h) {
    return Make("promo-tile-" + std::to_string(w) + "x" + std::to_string(h), w, h, [](PixelCanvas& c, float W, float H, float u) {
        // The shadow ends 6 * u lower and 2 * u further right than the face, which leaves a thin
        // edge showing.
        c.FillRoundedRect({4 * u, 8 * u, W - 6 * u, H - 10 * u}, 30 * u, Color(0, 0, 0, 0.3f));
        c.FillRoundedRect({4 * u, 4 * u, W - 8 * u, H - 12 * u}, 30 * u, Hex(0x38457c));
        c.StrokeRoundedRect({4 * u, 4 * u, W - 8 * u, H - 12 * u}, 30 * u, 5 * u, Hex(0x7d8cd0));
    });
}

std::shared_ptr<lp::Sprite> PromoArt::SmallStar() {
    return Make("promo-star", 24, 24, [](PixelCanvas& c, float W, float, float) {
        // The offset of 2 needs no u: this fixed 24 x 24 look is always drawn doubled, where u is
        // 1.
        c.FillStar({W / 2, W / 2 + 2}, W * 0.48f, W * 0.22f, 5, 0, Hex(0xb86d0a));
        c.FillStar({W / 2, W / 2}, W * 0.44f, W * 0.2f, 5, 0, Hex(0xffcf3a));
    });
}
