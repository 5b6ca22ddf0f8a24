#pragma once
// Large quads drawn straight into a software surface: a region of a texture
// stretched (bilinear, or nearest for textures that are not smooth) over an
// output rectangle, tinted and blended, clipped. Each pixel's value depends
// only on its own place, never on the clip, so redrawing part of the screen
// gives exactly what drawing all of it gives; and nothing is cached, so a
// screen-sized background costs no memory beyond its texture.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Render.h"

namespace lp {

// The per-pixel arithmetic, shared by the direct drawing and the kept copies
// (SdlStretchCache) so both give exactly the same pixels.
namespace stretch {

struct Tap {
    int i0, i1;  // texel columns (or rows) within the texture
    float f;     // weight of i1
};
struct Premul {
    float r, g, b, a;  // colour 0..255 premultiplied by alpha 0..1
};
struct Shade {
    float r, g, b, a;  // tinted colour and its coverage, before blending
};
struct Tint {
    float cr = 1, cg = 1, cb = 1, ca = 1;
    bool add = false, grey = false;
};
Tint TintOf(Color color, BlendMode blend, bool grey);

/// Sample positions along one axis for output pixels first..last-1.
void AxisTaps(int first, int last, float dstStart, float dstSize, float srcStart, float srcSize, int texSize,
              bool mirror, bool smooth, std::vector<Tap>& out);

/// Two texels of one column, rows apart, blended; premultiplied so that
/// transparent texels do not darken edges.
inline Premul RowMix(const uint8_t* p0, const uint8_t* p1, float fy) {
    const float a0 = p0[3] * (1 - fy) * (1.0f / 255.0f), a1 = p1[3] * fy * (1.0f / 255.0f);
    return {p0[0] * a0 + p1[0] * a1, p0[1] * a0 + p1[1] * a1, p0[2] * a0 + p1[2] * a1, a0 + a1};
}

/// Two row mixes blended across and tinted; false when nothing covers the pixel.
inline bool ColumnMix(const Premul& q0, const Premul& q1, float fx, const Tint& t, Shade& out) {
    const float u = 1 - fx;
    const float a = q0.a * u + q1.a * fx;
    if (a <= 0) return false;
    float r = q0.r * u + q1.r * fx, g = q0.g * u + q1.g * fx, b = q0.b * u + q1.b * fx;
    if (t.grey) r = g = b = r * 0.299f + g * 0.587f + b * 0.114f;
    out = {r * t.cr, g * t.cg, b * t.cb, a};
    return true;
}

/// How much of the pixel below stays under a shade.
inline float Keep(const Shade& s, const Tint& t) { return t.add ? 1.0f : 1 - s.a * t.ca; }

/// A shade as one pixel word: the colour it lays down (bytes, already
/// scaled by its coverage) in the low 24 bits, and how much of the pixel
/// below stays, 0..255, in the top byte (0: the shade hides it).
inline uint32_t Word(const Shade& s, const Tint& t) {
    const float keep = Keep(s, t);
    const uint32_t k = keep > 0 ? static_cast<uint32_t>(std::min(1.0f, keep) * 255.0f + 0.5f) : 0;
    const uint32_t ir = static_cast<uint32_t>(std::min(255.0f, s.r) + 0.5f);
    const uint32_t ig = static_cast<uint32_t>(std::min(255.0f, s.g) + 0.5f);
    const uint32_t ib = static_cast<uint32_t>(std::min(255.0f, s.b) + 0.5f);
    return (k << 24) | (ir << 16) | (ig << 8) | ib;
}

/// Shade word w laid over pixel d: each channel of d scaled by what stays
/// (rounded to the nearest byte), plus w's colour, at most 255. d's top byte
/// is kept. Red and blue go through together in 16-bit lanes, then green.
inline uint32_t Blend(uint32_t w, uint32_t d) {
    const uint32_t k = w >> 24;
    if (k == 0) return (d & 0xFF000000u) | (w & 0xFFFFFFu);
    // Exact rounding of x / 255 for x up to 255 * 255: t = x + 128, (t + t / 256) / 256.
    uint32_t rb = (d & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((d >> 8) & 0xFFu) * k + 0x80u;
    g = (g + (g >> 8)) >> 8;
    rb += w & 0x00FF00FFu;
    g += (w >> 8) & 0xFFu;
    // Sums reach 510 at most (adding blends): past 255 is 255.
    rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    g = g > 255 ? 255 : g;
    return (d & 0xFF000000u) | rb | (g << 8);
}

/// Final pixels of one colour at least this many in a row are kept as one
/// word (skies, flat paint): less to keep, and filling reads nothing.
constexpr int kMinFill = 16;
/// n copies of word v from out on (the C library's wide fill: as quick as its copy).
void Fill(uint32_t* out, int n, uint32_t v);

/// Blend(w[i], d[i]) for n pixels, into d; several at a time where the
/// processor can.
void BlendRow(const uint32_t* w, uint32_t* d, int n);
/// The same with each word tinted first (TintWord), the words all final
/// (opaque colours, top byte ignored) or all soft.
void BlendRowTinted(const uint32_t* w, uint32_t* d, int n, bool final, uint32_t mr, uint32_t mg, uint32_t mb,
                    uint32_t ma, bool add);

/// x / 255 rounded to the nearest whole number, exact for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// A kept word (a final colour when final, else a shade word) under a tint:
/// its colour times mr, mg, mb and its coverage times ma (bytes, the tint's
/// colour already scaled by its alpha); adding leaves all of the pixel below.
inline uint32_t TintWord(uint32_t v, bool final, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool add) {
    const uint32_t alpha = final ? 255 : 255 - (v >> 24);
    const uint32_t keep = add ? 255 : 255 - Div255(alpha * ma);
    return (keep << 24) | (Div255(((v >> 16) & 255) * mr) << 16) | (Div255(((v >> 8) & 255) * mg) << 8) |
           Div255((v & 255) * mb);
}

/// The shade over pixel d.
inline uint32_t Over(const Shade& s, const Tint& t, uint32_t d) { return Blend(Word(s, t), d); }

}  // namespace stretch

/// Whether StretchQuad can draw into surface (32-bit RGB with red in bits 16..23).
bool CanStretchInto(const SDL_Surface* surface);

/// Draws region src (texture pixels) of tex over dst (output pixels), mirrored
/// by flip (SDL_RendererFlip bits), modulated by color, grey when grayscale,
/// alpha-blended or added, into surface within clip. Returns false (drawing
/// nothing) when the texture or region is empty.
bool StretchQuad(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, const Rect& src,
                 const SDL_FRect& dst, int flip, Color color, BlendMode blend, bool grayscale);

}  // namespace lp
