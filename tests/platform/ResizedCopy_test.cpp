// The resized copies the software path draws scaled, flipped and turned
// quads from. The copy maker skips work (transparent borders, columns and
// rows worked out once, texels converted once); its pixels must be those of
// the plain filter written here tap by tap: area-averaged bilinear taps in
// premultiplied form, transparent outside a turned quad, clamped to the
// region's edge otherwise.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlPrescaler.h"

using namespace lp;

namespace {

// Returns outW x outH pixels, alpha in the top byte and colour not premultiplied. w and h are the
// quad's size before turning, outW and outH the copy's. Results are compared bit for bit with the
// copy maker's, so even reordering the float sums here can make a case fail.
std::vector<uint32_t> PlainFilter(const std::vector<uint8_t>& rgba, int texW, int texH, const SDL_Rect& src, int w,
                                  int h, int flip, bool grey, bool smooth, float rotation, int outW, int outH) {
    std::vector<uint32_t> out(static_cast<size_t>(outW) * static_cast<size_t>(outH), 0);
    const float sx = static_cast<float>(src.w) / static_cast<float>(w);
    const float sy = static_cast<float>(src.h) / static_cast<float>(h);
    const bool turned = rotation != 0;
    const float rad = rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // One tap for each started texel that an output pixel spans: 128 to 40 gives 3.2 texels and so
    // 4 taps, 64 to 44 gives 2, and growing gives 1. Nearest sampling takes a single tap.
    const int tx = smooth ? std::max(1, static_cast<int>(std::ceil(sx))) : 1;
    const int ty = smooth ? std::max(1, static_cast<int>(std::ceil(sy))) : 1;
    // Adds one weighted texel, with x and y counted from the region's corner. Outside a turned
    // quad it adds nothing, so the edge fades out; otherwise the nearest edge texel is repeated.
    auto texel = [&](int x, int y, float* acc, float weight) {
        if (turned) {
            if (x < 0 || y < 0 || x >= src.w || y >= src.h) return;
        } else {
            x = std::clamp(x, 0, src.w - 1);
            y = std::clamp(y, 0, src.h - 1);
        }
        // A region may reach past the texture itself: with src.x = 24 in a 40-wide texture, x = 20
        // would be column 44 and becomes 39.
        x = std::clamp(src.x + x, 0, texW - 1);
        y = std::clamp(src.y + y, 0, texH - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(texW) + static_cast<size_t>(x)) * 4];
        // Colours are weighted by alpha, so the colour stored in a transparent texel cannot bleed
        // into its neighbours.
        const float a = p[3] * weight;
        acc[0] += p[0] * a;
        acc[1] += p[1] * a;
        acc[2] += p[2] * a;
        acc[3] += a;
    };
    // The copy and the quad share their centre, so taps are measured from there, and a box larger
    // than the quad gets an even margin.
    const float ocx = static_cast<float>(outW) * 0.5f, ocy = static_cast<float>(outH) * 0.5f;
    const float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < ty; ++j)
                for (int i = 0; i < tx; ++i) {
                    // Taps sit at the middle of equal parts of the pixel: two of them fall at 0.25
                    // and 0.75.
                    float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(tx) - ocx;
                    float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ty) - ocy;
                    // Turns the tap back into the quad's unturned axes. At 90 degrees a point
                    // below the centre maps to the quad's right side, so positive angles turn
                    // clockwise on screen.
                    float qx = turned ? px * cs + py * sn : px;
                    float qy = turned ? -px * sn + py * cs : py;
                    // Mirrored after the turn is undone, so flips act along the quad's own axes
                    // and not the screen's.
                    if (flip & SDL_FLIP_HORIZONTAL) qx = -qx;
                    if (flip & SDL_FLIP_VERTICAL) qy = -qy;
                    float u = (qx + hw) * sx, v = (qy + hh) * sy;
                    if (!smooth) {
                        texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)), acc, 1);
                        continue;
                    }
                    // Texel centres lie at half coordinates. u = 3.25 becomes 2.75, which gives
                    // texel 2 a weight of 0.25 and texel 3 a weight of 0.75. Floor, unlike a cast,
                    // also sends -0.3 to texel -1.
                    u -= 0.5f;
                    v -= 0.5f;
                    const float fu = std::floor(u), fv = std::floor(v);
                    const float du = u - fu, dv = v - fv;
                    const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
                    texel(iu, iv, acc, (1 - du) * (1 - dv));
                    texel(iu + 1, iv, acc, du * (1 - dv));
                    texel(iu, iv + 1, acc, (1 - du) * dv);
                    texel(iu + 1, iv + 1, acc, du * dv);
                }
            // Alpha is averaged over all taps, including those that hit nothing, while colour is
            // divided by the gathered alpha. One opaque red tap in four gives alpha 64 with red
            // still at 255.
            const float a = acc[3] / static_cast<float>(tx * ty);
            uint32_t r = 0, g = 0, b = 0;
            // Avoids dividing by zero; a pixel without any alpha stays 0 in all four channels.
            if (acc[3] > 0) {
                const float inv = 1.0f / acc[3];
                r = static_cast<uint32_t>(std::min(255.0f, acc[0] * inv) + 0.5f);
                g = static_cast<uint32_t>(std::min(255.0f, acc[1] * inv) + 0.5f);
                b = static_cast<uint32_t>(std::min(255.0f, acc[2] * inv) + 0.5f);
            }
            // The weights add up to 256, so white stays 255, and the 128 rounds the shift. Pure
            // red gives 77.
            if (grey) r = g = b = (r * 77 + g * 150 + b * 29 + 128) >> 8;
            const uint32_t ai = static_cast<uint32_t>(std::min(255.0f, a) + 0.5f);
            out[static_cast<size_t>(y) * static_cast<size_t>(outW) + static_cast<size_t>(x)] =
                (ai << 24) | (r << 16) | (g << 8) | b;
        }
    return out;
}

// A texW x texH picture: a disc of changing colour on a transparent ground
// (so the copy has empty borders to skip), with a soft edge, a speckled
// half-transparent corner and one opaque texel far out in another corner.
std::vector<uint8_t> Picture(int texW, int texH) {
    std::vector<uint8_t> px(static_cast<size_t>(texW) * static_cast<size_t>(texH) * 4, 0);
    const float cx = static_cast<float>(texW) * 0.45f, cy = static_cast<float>(texH) * 0.55f;
    const float radius = static_cast<float>(std::min(texW, texH)) * 0.3f;
    for (int y = 0; y < texH; ++y)
        for (int x = 0; x < texW; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(texW) + static_cast<size_t>(x)) * 4];
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Coverage falls from 1 to 0 over one texel; at exactly the radius it is 0.5, an alpha
            // of 127.
            const float edge = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // Colour is written under transparent texels too, so a filter that forgets to weight
            // by alpha gives different pixels.
            p[0] = static_cast<uint8_t>(x * 255 / texW);
            p[1] = static_cast<uint8_t>(y * 255 / texH);
            p[2] = static_cast<uint8_t>((x * 7 + y * 13) & 255);
            p[3] = static_cast<uint8_t>(edge * 255);
            // Scattered alphas from 40 to 239, spread by a fixed formula so that each run sees the
            // same picture.
            if (x < texW / 4 && y < texH / 4 && (x * 31 + y * 17) % 5 == 0) p[3] = static_cast<uint8_t>(40 + (x * y) % 200);
        }
    // Lies at column texW - 3, row texH - 2, so the picture must be at least 3 x 2. Skipping the
    // empty border must not cut this texel off.
    uint8_t* far = &px[(static_cast<size_t>(texH - 2) * static_cast<size_t>(texW) + static_cast<size_t>(texW - 3)) * 4];
    far[0] = 250;
    far[3] = 255;
    return px;
}

struct Case {
    const char* what;
    int texW, texH;
    SDL_Rect src;
    int w, h;
    float rotation;  // degrees, as the copy maker gets them (a quarter-degree step)
    int flip;
    bool grey, smooth;
};

// The copy's size: the quad's, or the box around the turned quad, as the rasteriser asks for it.
void OutputSize(const Case& c, int& outW, int& outH) {
    outW = c.w;
    outH = c.h;
    if (c.rotation == 0) return;
    const float rad = c.rotation * kDeg2Rad, ac = std::fabs(std::cos(rad)), as = std::fabs(std::sin(rad));
    // The sum is the bounding box of the turned quad, rounded up, with two pixels to spare.
    outW = static_cast<int>(std::ceil(static_cast<float>(c.w) * ac + static_cast<float>(c.h) * as)) + 2;
    outH = static_cast<int>(std::ceil(static_cast<float>(c.w) * as + static_cast<float>(c.h) * ac)) + 2;
    // Keeps the difference from the quad's size even, so the margin is a whole number of pixels on
    // both sides. For 70 x 50 at 133.5 degrees the width comes to 87, which is 17 more than 70,
    // and so becomes 88.
    outW += (outW - c.w) & 1;
    outH += (outH - c.h) & 1;
}

TEST(ResizedCopy, GivesThePixelsOfThePlainFilter) {
    const Case cases[] = {
        {"shrunk a little", 64, 64, {0, 0, 64, 64}, 44, 45, 0, 0, false, true},
        {"shrunk to a third", 128, 128, {0, 0, 128, 128}, 40, 40, 0, 0, false, true},
        {"grown", 96, 96, {0, 0, 96, 96}, 144, 144, 0, 0, false, true},
        {"stretched one way, squeezed the other", 128, 128, {0, 0, 128, 128}, 150, 100, 0, 0, false, true},
        {"mirrored both ways", 64, 48, {0, 0, 64, 48}, 37, 29, 0, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, false, true},
        {"grey", 64, 64, {0, 0, 64, 64}, 50, 50, 0, 0, true, true},
        {"nearest, shrunk", 64, 64, {0, 0, 64, 64}, 23, 31, 0, 0, false, false},
        {"nearest, grown and mirrored", 16, 16, {0, 0, 16, 16}, 40, 24, 0, SDL_FLIP_HORIZONTAL, false, false},
        {"a region inside a sheet", 96, 80, {20, 10, 48, 40}, 30, 33, 0, 0, false, true},
        {"a region reaching past the texture", 40, 40, {24, 28, 32, 20}, 27, 19, 0, 0, false, true},
        {"turned a little", 64, 64, {0, 0, 64, 64}, 44, 45, 7.25f, 0, false, true},
        {"turned a quarter", 64, 64, {0, 0, 64, 64}, 44, 45, 90, 0, false, true},
        {"turned and stretched", 128, 128, {0, 0, 128, 128}, 150, 100, 60.25f, 0, false, true},
        {"turned and stretched the other way", 128, 128, {0, 0, 128, 128}, 150, 100, 240.25f, 0, false, true},
        {"turned, grown and mirrored", 32, 32, {0, 0, 32, 32}, 70, 50, 133.5f, SDL_FLIP_VERTICAL, false, true},
        {"turned, nearest", 32, 32, {0, 0, 32, 32}, 45, 45, 300, 0, false, false},
        {"turned, grey, a region of a sheet", 96, 80, {20, 10, 48, 40}, 30, 33, 359.75f, 0, true, true},
        {"turned, a region reaching past the texture", 40, 40, {24, 28, 32, 20}, 27, 19, 45, 0, false, true},
        {"a single pixel", 64, 64, {0, 0, 64, 64}, 1, 1, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> rgba = Picture(c.texW, c.texH);
        int outW = 0, outH = 0;
        OutputSize(c, outW, outH);
        std::vector<uint32_t> got;
        SdlPrescaler::Resample(rgba, c.texW, c.texH, c.src, c.w, c.h, c.flip, c.grey, c.smooth, c.rotation, outW, outH,
                               got);
        const std::vector<uint32_t> want =
            PlainFilter(rgba, c.texW, c.texH, c.src, c.w, c.h, c.flip, c.grey, c.smooth, c.rotation, outW, outH);
        ASSERT_EQ(got.size(), want.size());
        // Mismatches are counted and the first is remembered, which gives one message per case
        // with its column and row instead of one per pixel. seen guards against a case that passes
        // because both pictures are empty.
        size_t wrong = 0, first = want.size(), seen = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            seen += want[i] != 0;
            if (got[i] != want[i]) {
                if (wrong++ == 0) first = i;
            }
        }
        EXPECT_GT(seen, 0u) << "the case draws something";
        EXPECT_EQ(wrong, 0u) << "first at pixel " << first % static_cast<size_t>(outW) << ","
                             << first / static_cast<size_t>(outW) << " of " << outW << "x" << outH;
    }
}

TEST(ResizedCopy, OfATransparentRegionIsTransparent) {
    std::vector<uint8_t> rgba(32 * 32 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = 200;  // colour without alpha
    for (float rotation : {0.0f, 30.0f}) {
        // Starts with the wrong size and a non-zero filling, so the call has to resize the vector
        // and leave no old value behind.
        std::vector<uint32_t> out(5, 123u);
        SdlPrescaler::Resample(rgba, 32, 32, {0, 0, 32, 32}, 20, 20, 0, false, true, rotation, 24, 24, out);
        ASSERT_EQ(out.size(), 24u * 24u);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint32_t p) { return p == 0; })) << rotation;
    }
}

TEST(ResizedCopy, ATexelChangedInTheMiddleChangesTheCopy) {
    // The skipped borders are worked out from the texels each time: a texel
    // that becomes visible shows in the next copy.
    std::vector<uint8_t> rgba(32 * 32 * 4, 0);
    std::vector<uint32_t> before, after;
    SdlPrescaler::Resample(rgba, 32, 32, {0, 0, 32, 32}, 16, 16, 0, false, true, 0, 16, 16, before);
    // Column 9, row 20. Halving the picture brings it to column 4, row 10 of the copy, which is
    // the pixel checked below.
    uint8_t* p = &rgba[(20 * 32 + 9) * 4];
    p[0] = 255;
    p[3] = 255;
    SdlPrescaler::Resample(rgba, 32, 32, {0, 0, 32, 32}, 16, 16, 0, false, true, 0, 16, 16, after);
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](uint32_t v) { return v == 0; }));
    EXPECT_NE((after[10 * 16 + 4] >> 24), 0u) << "the copy holds the new texel where it lands";
    EXPECT_EQ(after[2 * 16 + 12], 0u) << "far from it the copy stays empty";
}

}  // namespace
