/*
 * Draws a textured quad into a software surface pixel by pixel, and supplies the axis, tint and
 * row helpers that kept copies are built from. StretchQuad cuts the quad down to the visible pixel
 * rectangle, works out per output column and row which two texels to read and their weight, mixes
 * the two texel rows into one line, and then mixes along that line to get the shade blended over
 * each pixel. The row blenders take four pixels at a time with SSE2 and finish with scalar code,
 * so both forms have to give identical results. The tap and line buffers are thread-local and are
 * overwritten by the next call on the same thread.
 */
#include "platform/sdl/SdlStretch.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lp {
namespace {

using stretch::Premul;
using stretch::Shade;
using stretch::Tap;

// Sample positions along one axis for output pixels first..last-1: the
// pixel centre mapped into the region, clamped to its edge texels.
void Taps(int first, int last, float dstStart, float dstSize, float srcStart, float srcSize, int texSize, bool mirror,
          bool smooth, std::vector<Tap>& out) {
    // An empty or reversed pixel range gives no taps. dstSize must not be zero, since the scale
    // divides by it.
    out.resize(static_cast<size_t>(std::max(0, last - first)));
    const float scale = srcSize / dstSize;
    // The texels the region touches: srcStart 2.5 with srcSize 3 gives lo 2 and hi 5. Taps never
    // leave lo..hi, so bilinear mixing does not pull in neighbouring texels from outside the
    // region.
    const int lo = std::clamp(static_cast<int>(std::floor(srcStart)), 0, texSize - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(srcStart + srcSize)) - 1, lo, texSize - 1);
    for (int p = first; p < last; ++p) {
        // Uses the pixel's own number, not its distance from first, so clipping cannot shift the
        // sampling. With two texels over four pixels from 0, scale is 0.5 and the pixels get t =
        // 0.25, 0.75, 1.25 and 1.75.
        float t = (static_cast<float>(p) + 0.5f - dstStart) * scale;  // 0..srcSize
        // Mirroring runs the same positions backwards: 0.25 of 2 becomes 1.75.
        if (mirror) t = srcSize - t;
        Tap& tap = out[static_cast<size_t>(p - first)];
        if (!smooth) {
            // Nearest sampling is a tap with both texels equal and no weight on the second, so the
            // mixing code needs no separate path.
            tap.i0 = tap.i1 = std::clamp(static_cast<int>(std::floor(srcStart + t)), lo, hi);
            tap.f = 0;
            continue;
        }
        // Texel centres sit at half positions, hence the 0.5. For a two-texel region from 0, t =
        // 0.75 gives c = 0.25, which is texels 0 and 1 with weight 0.25 on 1; t = 1.75 gives 1.25,
        // clamped to 1, so both taps are texel 1.
        const float c = std::clamp(srcStart + t - 0.5f, static_cast<float>(lo), static_cast<float>(hi));
        tap.i0 = static_cast<int>(std::floor(c));
        tap.i1 = std::min(tap.i0 + 1, hi);
        tap.f = c - static_cast<float>(tap.i0);
    }
}

}  // namespace

namespace stretch {

// Components outside 0..1 are clamped first, so an alpha above 1 counts as fully opaque. Additive
// is the one blend mode told apart here.
Tint TintOf(Color color, BlendMode blend, bool grey) {
    Tint t;
    t.ca = Mathf::Clamp01(color.a);
    // Premultiplied tint: colour channels scale by the tint and its alpha, as SDL's colour and alpha modulation do.
    t.cr = Mathf::Clamp01(color.r) * t.ca;
    t.cg = Mathf::Clamp01(color.g) * t.ca;
    t.cb = Mathf::Clamp01(color.b) * t.ca;
    t.add = blend == BlendMode::Additive;
    t.grey = grey;
    return t;
}

#if defined(__SSE2__)
namespace {

// Blend for four pixels: the same arithmetic in 16-bit lanes (products of
// two bytes fit), the sums saturated to a byte by the pack.
inline __m128i Blend4(__m128i w, __m128i d) {
    // There is no branch for a keep of 0 as in Blend: the scaled pixel then comes out as (0 + 128)
    // >> 8 = 0, leaving just w's colour, which is the same result.
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_srli_epi32(w, 24);
    const __m128i kk = _mm_or_si128(k, _mm_slli_epi32(k, 16));  // keep in both halves of each pixel
    const __m128i klo = _mm_unpacklo_epi32(kk, kk), khi = _mm_unpackhi_epi32(kk, kk);
    const __m128i half = _mm_set1_epi16(128);
    auto scale = [&](__m128i d16, __m128i k16) {
        // Stays within an unsigned 16-bit lane even at the top: 255 * 255 + 128 = 65153, plus 254
        // is 65407, and the shift gives 255.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, k16), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i lo = _mm_add_epi16(scale(_mm_unpacklo_epi8(d, zero), klo), _mm_unpacklo_epi8(w, zero));
    const __m128i hi = _mm_add_epi16(scale(_mm_unpackhi_epi8(d, zero), khi), _mm_unpackhi_epi8(w, zero));
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The sums reach 510 at most, so the signed input of the pack never looks negative and
    // anything past 255 saturates. The top byte is then put back from d.
    return _mm_or_si128(_mm_andnot_si128(top, _mm_packus_epi16(lo, hi)), _mm_and_si128(top, d));
}

// TintWord for four words.
inline __m128i Tint4(__m128i v, bool final, __m128i mul, __m128i ma, bool add) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    auto div255 = [&](__m128i x) {
        __m128i t = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
    // Colours: each byte times its multiplier (mul holds mb, mg, mr, 0 per pixel).
    const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), mul));
    const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), mul));
    const __m128i colour = _mm_and_si128(_mm_packus_epi16(lo, hi), low24);
    __m128i keep;
    if (add) {
        keep = _mm_set1_epi32(255);
    } else {
        // A soft word stores what stays below, so its coverage is 255 minus that. A keep of 55
        // means coverage 200; with ma 128 that becomes 100, and the new keep is 155.
        const __m128i alpha = final ? _mm_set1_epi32(255) : _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(v, 24));
        // alpha * ma fits 16 bits; in 32-bit lanes the high half stays zero.
        keep = _mm_sub_epi32(_mm_set1_epi32(255), div255(_mm_mullo_epi16(alpha, ma)));
    }
    return _mm_or_si128(colour, _mm_slli_epi32(keep, 24));
}

}  // namespace
#endif

void Fill(uint32_t* out, int n, uint32_t v) {
    // A negative count would turn into a huge size_t below.
    if (n <= 0) return;
    if constexpr (sizeof(wchar_t) == sizeof(uint32_t))
        std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(v), static_cast<size_t>(n));
    else
        std::fill(out, out + n, v);
}

// Neither row needs 16-byte alignment, as the loads and stores are the unaligned kind. The scalar
// loop carries on from the same i for the last n % 4 pixels, or for the whole row without SSE2.
void BlendRow(const uint32_t* w, uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i wv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Blend4(wv, dv));
    }
#endif
    for (; i < n; ++i) d[i] = Blend(w[i], d[i]);
}

// The multipliers must be bytes (0..255), or the 16-bit products overflow.
void BlendRowTinted(const uint32_t* w, uint32_t* d, int n, bool final, uint32_t mr, uint32_t mg, uint32_t mb,
                    uint32_t ma, bool add) {
    int i = 0;
#if defined(__SSE2__)
    // The arguments run from the highest lane down, so each pixel's lowest lane holds mb, matching
    // blue in the low byte of the word. The zero lane clears the top byte, which gets the keep
    // value later.
    const __m128i mul = _mm_set_epi16(0, static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb), 0,
                                      static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb));
    const __m128i mav = _mm_set1_epi32(static_cast<int>(ma));
    for (; i + 4 <= n; i += 4) {
        const __m128i wv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Blend4(Tint4(wv, final, mul, mav, add), dv));
    }
#endif
    for (; i < n; ++i) d[i] = Blend(TintWord(w[i], final, mr, mg, mb, ma, add), d[i]);
}

void AxisTaps(int first, int last, float dstStart, float dstSize, float srcStart, float srcSize, int texSize,
              bool mirror, bool smooth, std::vector<Tap>& out) {
    Taps(first, last, dstStart, dstSize, srcStart, srcSize, texSize, mirror, smooth, out);
}

}  // namespace stretch

bool CanStretchInto(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = surface->format;
    // The alpha mask is not looked at: blending leaves the top byte of the destination as it was,
    // with or without an alpha channel.
    return f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

bool StretchQuad(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, const Rect& src,
                 const SDL_FRect& dst, int flip, Color color, BlendMode blend, bool grey) {
    const int tw = tex.width(), th = tex.height();
    if (tw <= 0 || th <= 0 || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return false;
    // The loops index four bytes per texel over the whole texture, so a shorter buffer would be
    // read past its end.
    if (tex.pixels().size() < static_cast<size_t>(tw) * static_cast<size_t>(th) * 4) return false;
    // Pixels whose centres lie inside dst, within the clip and the surface.
    int x0 = static_cast<int>(std::ceil(dst.x - 0.5f)), y0 = static_cast<int>(std::ceil(dst.y - 0.5f));
    // The range is half open: dst.x 10.5 with width 3 covers pixels 10, 11 and 12. Two quads
    // sharing that edge therefore neither overlap nor leave a gap.
    int x1 = static_cast<int>(std::ceil(dst.x + dst.w - 0.5f)), y1 = static_cast<int>(std::ceil(dst.y + dst.h - 0.5f));
    x0 = std::max({x0, clip.x, 0});
    y0 = std::max({y0, clip.y, 0});
    x1 = std::min({x1, clip.x + clip.w, surface->w});
    y1 = std::min({y1, clip.y + clip.h, surface->h});
    // Nothing visible is a success, unlike the empty inputs above.
    if (x1 <= x0 || y1 <= y0) return true;

    static thread_local std::vector<Tap> columns, rows;
    // The full dst goes in along with the clipped range, so a clip drops pixels without changing
    // the values of the others.
    Taps(x0, x1, dst.x, dst.w, src.x, src.w, tw, (flip & SDL_FLIP_HORIZONTAL) != 0, tex.smooth, columns);
    Taps(y0, y1, dst.y, dst.h, src.y, src.h, th, (flip & SDL_FLIP_VERTICAL) != 0, tex.smooth, rows);

    const stretch::Tint tint = stretch::TintOf(color, blend, grey);
    const uint8_t* px = tex.pixels().data();
    const size_t stride = static_cast<size_t>(tw) * 4;
    // The texel columns the taps reach.
    int c0 = tw, c1 = -1;
    // Looks at both ends of each tap because a mirrored quad walks the texels backwards. At least
    // one column exists here, so c1 ends up no less than c0.
    for (const Tap& t : columns) {
        c0 = std::min(c0, t.i0);
        c1 = std::max(c1, t.i1);
    }
    static thread_local std::vector<Premul> line;
    line.resize(static_cast<size_t>(c1 - c0 + 1));

    // A failed lock returns before any pixel is written. From here to the unlock there must be no
    // early return.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = y0; y < y1; ++y) {
        // The two texel rows blended once for the whole output row.
        const Tap& ry = rows[static_cast<size_t>(y - y0)];
        const uint8_t* row0 = px + static_cast<size_t>(ry.i0) * stride;
        const uint8_t* row1 = px + static_cast<size_t>(ry.i1) * stride;
        for (int c = c0; c <= c1; ++c)
            line[static_cast<size_t>(c - c0)] = stretch::RowMix(row0 + static_cast<size_t>(c) * 4, row1 + static_cast<size_t>(c) * 4, ry.f);
        // The pitch is in bytes and may be larger than the row's pixels, so the row offset is
        // added before the cast to words.
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    static_cast<size_t>(y) * static_cast<size_t>(surface->pitch)) + x0;
        for (int x = x0; x < x1; ++x, ++out) {
            const Tap& cx = columns[static_cast<size_t>(x - x0)];
            Shade sh;
            if (!stretch::ColumnMix(line[static_cast<size_t>(cx.i0 - c0)], line[static_cast<size_t>(cx.i1 - c0)], cx.f,
                                    tint, sh))
                continue;
            *out = stretch::Over(sh, tint, *out);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace lp
