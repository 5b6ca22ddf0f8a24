#include "art/PromoArt.h"

#include <string>

#include "art/ArtKit.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::PixelCanvas;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return ArtKit::Hex(rgb, a); }

// Drawn at twice the size it is shown at, so its edges stay clean.
std::shared_ptr<lp::Sprite> Make(const std::string& key, int w, int h, const std::function<void(PixelCanvas&, float, float)>& paint) {
    return ArtKit::Cached(key, [&] {
        PixelCanvas c(w * 2, h * 2);
        paint(c, static_cast<float>(w * 2), static_cast<float>(h * 2));
        return ArtKit::ToSprite(c, key, 1.0f);
    });
}

}  // namespace

std::shared_ptr<lp::Sprite> PromoArt::Panel(int w, int h) {
    return Make("promo-panel-" + std::to_string(w) + "x" + std::to_string(h), w, h, [](PixelCanvas& c, float W, float H) {
        c.FillRoundedRect({8, 14, W - 10, H - 16}, 48, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect({4, 4, W - 8, H - 12}, 48, Hex(0xf3b64b));
        c.FillGradientRect({18, 18, W - 36, H - 40}, Hex(0x2d3a78), Hex(0x19214a));
        c.StrokeRoundedRect({18, 18, W - 36, H - 40}, 38, 8, Hex(0xffe1a0));
        c.StrokeRoundedRect({4, 4, W - 8, H - 12}, 48, 14, Hex(0xf3b64b));
    });
}

std::shared_ptr<lp::Sprite> PromoArt::Close() {
    return Make("promo-close", 64, 64, [](PixelCanvas& c, float W, float) {
        const lp::Vector2 m{W / 2, W / 2};
        c.FillCircle({m.x + 2, m.y + 4}, W * 0.46f, Color(0, 0, 0, 0.35f));
        c.FillCircle(m, W * 0.46f, Hex(0xd9483b));
        c.Ring(m, W * 0.42f, 6, Hex(0xffd0b0));
        const float d = W * 0.17f;
        c.Line({m.x - d, m.y - d}, {m.x + d, m.y + d}, 12, Color::White());
        c.Line({m.x - d, m.y + d}, {m.x + d, m.y - d}, 12, Color::White());
    });
}

std::shared_ptr<lp::Sprite> PromoArt::Placeholder() {
    return Make("promo-placeholder", 128, 128, [](PixelCanvas& c, float W, float H) {
        c.FillRoundedRect({4, 4, W - 8, H - 8}, 28, Hex(0x5a6488));
        c.StrokeRoundedRect({4, 4, W - 8, H - 8}, 28, 6, Hex(0x8d97bd));
        const float cx = W / 2, top = H * 0.28f, bot = H * 0.72f, hw = W * 0.18f;
        c.FillPolygon({{cx - hw, top}, {cx + hw, top}, {cx, H / 2}}, Hex(0xd8def5));
        c.FillPolygon({{cx, H / 2}, {cx + hw, bot}, {cx - hw, bot}}, Hex(0xd8def5));
        c.Line({cx - hw - 8, top}, {cx + hw + 8, top}, 8, Hex(0xb7c0e4));
        c.Line({cx - hw - 8, bot}, {cx + hw + 8, bot}, 8, Hex(0xb7c0e4));
    });
}

std::shared_ptr<lp::Sprite> PromoArt::Tile(int w, int h) {
    return Make("promo-tile-" + std::to_string(w) + "x" + std::to_string(h), w, h, [](PixelCanvas& c, float W, float H) {
        c.FillRoundedRect({4, 8, W - 6, H - 10}, 30, Color(0, 0, 0, 0.3f));
        c.FillGradientRect({4, 4, W - 8, H - 12}, Hex(0x44528f), Hex(0x2a3566));
        c.StrokeRoundedRect({4, 4, W - 8, H - 12}, 30, 5, Hex(0x7d8cd0));
    });
}

std::shared_ptr<lp::Sprite> PromoArt::SmallStar() {
    return Make("promo-star", 24, 24, [](PixelCanvas& c, float W, float) {
        c.FillStar({W / 2, W / 2 + 2}, W * 0.48f, W * 0.22f, 5, 0, Hex(0xb86d0a));
        c.FillStar({W / 2, W / 2}, W * 0.44f, W * 0.2f, 5, 0, Hex(0xffcf3a));
    });
}
