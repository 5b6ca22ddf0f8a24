/*
 * Draws the tutorial's pictures in code: arrows, boxes, a burst and a cross. Each method hands
 * ArtKit::Drawn a name, a pixel size and a function that paints the canvas, and returns the
 * resulting sprite. Paint order matters, since later shapes cover earlier ones: glows and shadows
 * come first, outlines and highlights last.
 */
#include "art/TutorialArt.h"

#include <cmath>

#include "art/ArtKit.h"

using lp::Color;
using lp::PixelCanvas;
using lp::Rect;
using lp::Vector2;

std::shared_ptr<lp::Sprite> TutorialArt::Arrow() {
    return ArtKit::Drawn("tutorial-arrow", 96, 128, [](PixelCanvas& c) {
        const std::vector<Vector2> shape = {{48, 6}, {90, 56}, {64, 56}, {64, 122}, {32, 122}, {32, 56}, {6, 56}};
        c.Glow({48, 60}, 56, ArtKit::Hex(0xfff1a0, 0.35f));
        std::vector<Vector2> shadow;
        // Moved by (3, 4), the shadow's furthest points reach x 93 and y 126, still inside the 96
        // by 128 canvas.
        for (Vector2 p : shape) shadow.push_back({p.x + 3, p.y + 4});
        c.FillPolygon(shadow, Color(0, 0, 0, 0.35f));
        c.FillPolygon(shape, ArtKit::Hex(0xffc93c));
        c.Polyline(shape, 5, ArtKit::Hex(0x8a4b00), true);
        c.Line({48, 22}, {48, 110}, 6, ArtKit::Hex(0xfff4c2, 0.8f));
    });
}

std::shared_ptr<lp::Sprite> TutorialArt::HelpBox() {
    return ArtKit::Drawn("tutorial-helpbox", 440, 120, [](PixelCanvas& c) {
        c.FillRoundedRect(Rect{6, 8, 430, 108}, 30, Color(0, 0, 0, 0.3f));
        c.FillRoundedRect(Rect{3, 3, 430, 108}, 30, ArtKit::Hex(0x1d2453, 0.92f));
        c.StrokeRoundedRect(Rect{3, 3, 430, 108}, 30, 5, ArtKit::Hex(0xffd76a));
    });
}

std::shared_ptr<lp::Sprite> TutorialArt::Panel() {
    return ArtKit::Drawn("tutorial-panel", 256, 256, [](PixelCanvas& c) {
        c.FillRoundedRect(Rect{6, 10, 246, 242}, 30, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect(Rect{2, 2, 246, 242}, 30, ArtKit::Hex(0xfff3d6));
        // Inset by 8 on all four sides, which leaves the first fill showing as a rim inside the
        // border.
        c.FillRoundedRect(Rect{10, 10, 230, 226}, 24, ArtKit::Hex(0xffe2a8));
        c.StrokeRoundedRect(Rect{2, 2, 246, 242}, 30, 6, ArtKit::Hex(0xd08a22));
    });
}

std::shared_ptr<lp::Sprite> TutorialArt::PictureFrame() {
    return ArtKit::Drawn("tutorial-picture", 256, 160, [](PixelCanvas& c) {
        c.FillRoundedRect(Rect{0, 0, 256, 160}, 20, ArtKit::Hex(0x233066));
        c.FillGradientRect(Rect{8, 8, 240, 110}, ArtKit::Hex(0x131a3f), ArtKit::Hex(0x34418a));
        c.FillRoundedRect(Rect{8, 118, 240, 34}, 10, ArtKit::Hex(0x3b2a55));
        for (int i = 0; i < 9; ++i) {
            // The remainders scatter the dots the same way each time: i = 5 gives 265 % 220 = 45
            // and 185 % 80 = 25, so x 65, y 41. As y stays below 96, they keep clear of the strip
            // that starts at 118.
            const float x = 20.0f + static_cast<float>((i * 53) % 220), y = 16.0f + static_cast<float>((i * 37) % 80);
            c.FillCircle({x, y}, i % 3 == 0 ? 2.2f : 1.4f, ArtKit::Hex(0xfff6c8, 0.8f));
        }
        c.StrokeRoundedRect(Rect{2, 2, 252, 156}, 20, 4, ArtKit::Hex(0xd08a22));
    });
}

std::shared_ptr<lp::Sprite> TutorialArt::Becomes() {
    return ArtKit::Drawn("tutorial-becomes", 96, 64, [](PixelCanvas& c) {
        const std::vector<Vector2> shape = {{6, 22}, {54, 22}, {54, 6}, {90, 32}, {54, 58}, {54, 42}, {6, 42}};
        c.FillPolygon(shape, ArtKit::Hex(0xfff1a0));
        c.Polyline(shape, 4, ArtKit::Hex(0x8a4b00), true);
    });
}

std::shared_ptr<lp::Sprite> TutorialArt::Burst() {
    return ArtKit::Drawn("tutorial-burst", 128, 128, [](PixelCanvas& c) {
        c.Glow({64, 64}, 60, ArtKit::Hex(0xfff1a0, 0.6f));
        c.FillStar({64, 64}, 56, 22, 8, 0.2f, ArtKit::Hex(0xffd23c));
        c.FillStar({64, 64}, 30, 12, 8, 0.6f, ArtKit::Hex(0xfffbe6));
    });
}

std::shared_ptr<lp::Sprite> TutorialArt::Cross() {
    return ArtKit::Drawn("tutorial-cross", 96, 96, [](PixelCanvas& c) {
        c.Line({16, 16}, {80, 80}, 16, ArtKit::Hex(0x6b0d12));
        c.Line({80, 16}, {16, 80}, 16, ArtKit::Hex(0x6b0d12));
        // Both dark strokes come before the red ones, or the second would cut across the first red
        // bar at the centre. Widths 16 and 10 leave a dark rim of 3 on each side.
        c.Line({16, 16}, {80, 80}, 10, ArtKit::Hex(0xff3b3b));
        c.Line({80, 16}, {16, 80}, 10, ArtKit::Hex(0xff3b3b));
    });
}
