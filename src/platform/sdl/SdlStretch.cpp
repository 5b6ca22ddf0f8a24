/*
 * Stretches a texture region into the pixels of a 32-bit surface on the CPU, without using the
 * renderer. StretchQuad limits the output rectangle to the clip and surface, then Taps works out
 * which two texels each output column and row mixes, and with what weight. For each row it blends
 * two texel rows into one premultiplied line, mixes across that line and combines the result with
 * the surface. Check CanStretchInto first, because StretchQuad does not test the pixel format
 * itself.
 */
#include "platform/sdl/SdlStretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lp {
namespace {

// The sample is i0 weighted by 1 - f plus i1 weighted by f.
struct Tap {
    int i0, i1;  // texel columns (or rows) within the texture
    float f;     // weight of i1
};

// Sample positions along one axis for output pixels first..last-1: the
// pixel centre mapped into the region, clamped to its edge texels.
void Taps(int first, int last, float dstStart, float dstSize, float srcStart, float srcSize, int texSize, bool mirror,
          bool smooth, std::vector<Tap>& out) {
    out.resize(static_cast<size_t>(std::max(0, last - first)));
    const float scale = srcSize / dstSize;
    // Limits sampling to texels the region touches, so neighbouring images in the texture do not
    // bleed in: 2.5..5.5 gives texels 2 to 5.
    const int lo = std::clamp(static_cast<int>(std::floor(srcStart)), 0, texSize - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(srcStart + srcSize)) - 1, lo, texSize - 1);
    for (int p = first; p < last; ++p) {
        float t = (static_cast<float>(p) + 0.5f - dstStart) * scale;  // 0..srcSize
        if (mirror) t = srcSize - t;
        Tap& tap = out[static_cast<size_t>(p - first)];
        if (!smooth) {
            // Both taps name the same texel with weight 0, so the blending loops need no separate
            // case for nearest sampling.
            tap.i0 = tap.i1 = std::clamp(static_cast<int>(std::floor(srcStart + t)), lo, hi);
            tap.f = 0;
            continue;
        }
        // Texel centres lie at half positions, hence the 0.5. Four texels over eight pixels from
        // 0: pixel 3 gives t 1.75 and c 1.25, so texels 1 and 2 with weight 0.25 on the second.
        const float c = std::clamp(srcStart + t - 0.5f, static_cast<float>(lo), static_cast<float>(hi));
        tap.i0 = static_cast<int>(std::floor(c));
        tap.i1 = std::min(tap.i0 + 1, hi);
        tap.f = c - static_cast<float>(tap.i0);
    }
}

}  // namespace

// The top byte's mask is not checked, as StretchQuad writes that byte back unchanged.
bool CanStretchInto(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = surface->format;
    return f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

bool StretchQuad(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, const Rect& src,
                 const SDL_FRect& dst, int flip, Color color, BlendMode blend, bool grey) {
    const int tw = tex.width(), th = tex.height();
    if (tw <= 0 || th <= 0 || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return false;
    // Four bytes per texel are read below, so a shorter pixel buffer is refused.
    if (tex.pixels().size() < static_cast<size_t>(tw) * static_cast<size_t>(th) * 4) return false;
    // Pixels whose centres lie inside dst, within the clip and the surface.
    int x0 = static_cast<int>(std::ceil(dst.x - 0.5f)), y0 = static_cast<int>(std::ceil(dst.y - 0.5f));
    // The end is exclusive and rounded like the start, so quads meeting at 10.5 both use 10 there:
    // one stops before pixel 10 and the other begins with it.
    int x1 = static_cast<int>(std::ceil(dst.x + dst.w - 0.5f)), y1 = static_cast<int>(std::ceil(dst.y + dst.h - 0.5f));
    x0 = std::max({x0, clip.x, 0});
    y0 = std::max({y0, clip.y, 0});
    x1 = std::min({x1, clip.x + clip.w, surface->w});
    y1 = std::min({y1, clip.y + clip.h, surface->h});
    // Being clipped away entirely still counts as drawn.
    if (x1 <= x0 || y1 <= y0) return true;

    static thread_local std::vector<Tap> columns, rows;
    Taps(x0, x1, dst.x, dst.w, src.x, src.w, tw, (flip & SDL_FLIP_HORIZONTAL) != 0, tex.smooth, columns);
    Taps(y0, y1, dst.y, dst.h, src.y, src.h, th, (flip & SDL_FLIP_VERTICAL) != 0, tex.smooth, rows);

    const float ca = Mathf::Clamp01(color.a);
    // Premultiplied tint: colour channels scale by the tint and its alpha, as SDL's colour and alpha modulation do.
    const float cr = Mathf::Clamp01(color.r) * ca, cg = Mathf::Clamp01(color.g) * ca, cb = Mathf::Clamp01(color.b) * ca;
    const bool add = blend == BlendMode::Additive;
    const uint8_t* px = tex.pixels().data();
    const size_t stride = static_cast<size_t>(tw) * 4;
    // The texel columns the taps reach.
    int c0 = tw, c1 = -1;
    // Only the texel columns in use are blended per row. Mirrored taps run backwards, so the range
    // comes from all of them rather than the first and last.
    for (const Tap& t : columns) {
        c0 = std::min(c0, t.i0);
        c1 = std::max(c1, t.i1);
    }
    struct Premul {
        float r, g, b, a;  // colour 0..255 premultiplied by alpha 0..1
    };
    static thread_local std::vector<Premul> line;
    line.resize(static_cast<size_t>(c1 - c0 + 1));

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = y0; y < y1; ++y) {
        // The two texel rows blended once for the whole output row, premultiplied
        // so that transparent texels do not darken edges.
        const Tap& ry = rows[static_cast<size_t>(y - y0)];
        const uint8_t* row0 = px + static_cast<size_t>(ry.i0) * stride;
        const uint8_t* row1 = px + static_cast<size_t>(ry.i1) * stride;
        for (int c = c0; c <= c1; ++c) {
            const uint8_t* p0 = row0 + static_cast<size_t>(c) * 4;
            const uint8_t* p1 = row1 + static_cast<size_t>(c) * 4;
            // Example: an opaque texel of value 200 over a transparent one with ry.f 0.25 gives
            // colour 150 and alpha 0.75, which is still 200 once divided by alpha.
            const float a0 = p0[3] * (1 - ry.f) * (1.0f / 255.0f), a1 = p1[3] * ry.f * (1.0f / 255.0f);
            line[static_cast<size_t>(c - c0)] = {p0[0] * a0 + p1[0] * a1, p0[1] * a0 + p1[1] * a1,
                                                 p0[2] * a0 + p1[2] * a1, a0 + a1};
        }
        // pitch counts bytes, so the row is found on a byte pointer; x0 is added after the cast,
        // in whole pixels.
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    static_cast<size_t>(y) * static_cast<size_t>(surface->pitch)) + x0;
        for (int x = x0; x < x1; ++x, ++out) {
            const Tap& cx = columns[static_cast<size_t>(x - x0)];
            const Premul& q0 = line[static_cast<size_t>(cx.i0 - c0)];
            const Premul& q1 = line[static_cast<size_t>(cx.i1 - c0)];
            const float u = 1 - cx.f;
            const float a = q0.a * u + q1.a * cx.f;
            if (a <= 0) continue;
            float r = q0.r * u + q1.r * cx.f, g = q0.g * u + q1.g * cx.f, b = q0.b * u + q1.b * cx.f;
            // Greying before the tint lets the tint still colour the result; the weighted sum
            // works on premultiplied values as they are.
            if (grey) r = g = b = r * 0.299f + g * 0.587f + b * 0.114f;
            r *= cr;
            g *= cg;
            b *= cb;
            // The share of the old pixel that remains: all of it when adding, otherwise 1 - a *
            // ca, so two alphas of 0.5 keep 0.75.
            const float keep = add ? 1.0f : 1 - a * ca;
            const uint32_t d = *out;
            if (keep > 0) {
                r += static_cast<float>((d >> 16) & 255) * keep;
                g += static_cast<float>((d >> 8) & 255) * keep;
                b += static_cast<float>(d & 255) * keep;
            }
            // Capped before packing, since a sum above 255 would carry into the next channel.
            const uint32_t ir = static_cast<uint32_t>(std::min(255.0f, r) + 0.5f);
            const uint32_t ig = static_cast<uint32_t>(std::min(255.0f, g) + 0.5f);
            const uint32_t ib = static_cast<uint32_t>(std::min(255.0f, b) + 0.5f);
            *out = (d & 0xFF000000u) | (ir << 16) | (ig << 8) | ib;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace lp
