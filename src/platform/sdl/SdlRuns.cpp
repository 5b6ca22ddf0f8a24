/*
 * Stores a picture as rows of runs, so that drawing it skips transparent stretches, fills
 * single-colour ones, copies opaque ones and blends only the rest. RunPicture::Assign and Bake
 * each classify a row's pixels into per-thread scratch buffers, then AppendRunRow packs that row
 * into the picture. TintedRuns keeps the untinted picture plus one copy with a tint worked in,
 * made once a tint comes back on a later frame. DrawRuns clips and paints either of them into
 * 32-bit rows, so callers need CanDrawRuns to accept the surface first.
 */
#include "platform/sdl/SdlRuns.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/SdlStretch.h"

namespace lp {
namespace {

using stretch::Div255;

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
}

// One row's words and kinds, reused.
std::vector<uint32_t>& RowWords() {
    static thread_local std::vector<uint32_t> v;
    return v;
}
std::vector<uint32_t>& RowTags() {
    static thread_local std::vector<uint32_t> v;
    return v;
}

}  // namespace

// Rows have to be appended top to bottom, after rowRuns was set to a single 0. words is read only
// where the tag is not kNothing, so callers may leave old values there. tags is changed in place.
void AppendRunRow(RunPicture& pic, const uint32_t* words, uint32_t* tags, int w) {
    for (int x = 0; x < w;) {
        int same = 1;
        while (tags[x] == RunPicture::kFinal && x + same < w && tags[x + same] == RunPicture::kFinal &&
               words[x + same] == words[x])
            ++same;
        // A pixel that is not kFinal leaves the loop above with same at 1, so kMinFill has to be
        // above 1 to keep it from becoming a fill.
        for (int i = x; same >= stretch::kMinFill && i < x + same; ++i) tags[i] = RunPicture::kFill;
        x += same;
    }
    for (int x = 0; x < w;) {
        const uint32_t tag = tags[x];
        int n = 1;
        while (x + n < w && tags[x + n] == tag && (tag != RunPicture::kFill || words[x + n] == words[x])) ++n;
        // A fill run holds its colour itself: drawing it reads nothing else.
        pic.runs.push_back({x, n, tag, tag == RunPicture::kFill ? words[x] : static_cast<uint32_t>(pic.px.size())});
        if (tag != RunPicture::kNothing && tag != RunPicture::kFill)
            pic.px.insert(pic.px.end(), words + x, words + x + n);
        x += n;
    }
    // Row y owns the runs from rowRuns[y] up to, not including, rowRuns[y + 1], so empty and last
    // rows need no special case.
    pic.rowRuns.push_back(static_cast<uint32_t>(pic.runs.size()));
}

// argb holds rows of exactly width pixels with no padding. A negative size gives an empty picture.
void RunPicture::Assign(const uint32_t* argb, int width, int height) {
    w = std::max(0, width);
    h = std::max(0, height);
    runs.clear();
    px.clear();
    rowRuns.assign(1, 0);
    std::vector<uint32_t>& words = RowWords();
    std::vector<uint32_t>& tags = RowTags();
    words.resize(static_cast<size_t>(w));
    tags.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = argb + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = row[x], a = v >> 24;
            const size_t i = static_cast<size_t>(x);
            if (a == 0) {
                tags[i] = kNothing;
            } else if (a == 255) {
                tags[i] = kFinal;
                words[i] = v;
            } else {
                tags[i] = kSoft;
                // Soft words hold the colour already multiplied by alpha, with 255 - alpha on top:
                // the share of the target that stays. Half-transparent red 0x80FF0000 has a = 128
                // and becomes 0x7F800000.
                const uint32_t r = Div255(((v >> 16) & 255) * a), g = Div255(((v >> 8) & 255) * a),
                               b = Div255((v & 255) * a);
                words[i] = ((255 - a) << 24) | (r << 16) | (g << 8) | b;
            }
        }
        AppendRunRow(*this, words.data(), tags.data(), w);
    }
    runs.shrink_to_fit();
    px.shrink_to_fit();
}

namespace {

uint64_t KeyOf(const RunTint& t) {
    return (uint64_t{t.add} << 32) | (uint64_t{t.r} << 24) | (uint64_t{t.g} << 16) | (uint64_t{t.b} << 8) | t.a;
}

// An additive tint is not plain even at full white, because it must not replace what lies below.
bool Plain(const RunTint& t) { return !t.add && t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255; }

// The tint's colour scaled by its alpha, as the pixels' colours are.
void Multipliers(const RunTint& t, uint32_t& mr, uint32_t& mg, uint32_t& mb, uint32_t& ma) {
    // With r = 200 and a = 128 this gives 25600 / 255, so mr is 100.
    mr = Div255(t.r * uint32_t{t.a});
    mg = Div255(t.g * uint32_t{t.a});
    mb = Div255(t.b * uint32_t{t.a});
    ma = t.a;
}

// from under tint t, as an untinted picture: each word is what drawing it
// tinted blends (stretch::TintWord); words that hide what is below are
// final, words that change nothing are left out.
void Bake(const RunPicture& from, const RunTint& t, RunPicture& out) {
    // out must be another picture than from, since it is emptied before from is read.
    uint32_t mr, mg, mb, ma;
    Multipliers(t, mr, mg, mb, ma);
    out.w = from.w;
    out.h = from.h;
    out.runs.clear();
    out.px.clear();
    out.rowRuns.assign(1, 0);
    std::vector<uint32_t>& words = RowWords();
    std::vector<uint32_t>& tags = RowTags();
    words.resize(static_cast<size_t>(from.w));
    tags.resize(static_cast<size_t>(from.w));
    for (int y = 0; y < from.h; ++y) {
        for (uint32_t k = from.rowRuns[static_cast<size_t>(y)]; k < from.rowRuns[static_cast<size_t>(y) + 1]; ++k) {
            const RunPicture::Run& run = from.runs[k];
            for (int i = 0; i < run.n; ++i) {
                const size_t x = static_cast<size_t>(run.x + i);
                if (run.tag == RunPicture::kNothing) {
                    tags[x] = RunPicture::kNothing;
                    continue;
                }
                const uint32_t v = run.tag == RunPicture::kFill ? run.at : from.px[run.at + static_cast<uint32_t>(i)];
                // The flag is needed because the top byte means different things: 255 is opaque in
                // a final or fill word, but keeps the whole target in a soft one.
                const uint32_t w = stretch::TintWord(v, run.tag != RunPicture::kSoft, mr, mg, mb, ma, t.add);
                if ((w >> 24) == 0) {
                    tags[x] = RunPicture::kFinal;
                    // Plain drawing copies final words as they are, so the top byte must turn from
                    // 0 (nothing below stays) into opaque alpha.
                    words[x] = w | 0xFF000000u;
                } else if ((w >> 24) == 255 && (w & 0xFFFFFFu) == 0) {
                    // A top byte of 255 alone is not enough to drop the word: with a colour left
                    // it still adds light to the target.
                    tags[x] = RunPicture::kNothing;
                } else {
                    tags[x] = RunPicture::kSoft;
                    words[x] = w;
                }
            }
        }
        AppendRunRow(out, words.data(), tags.data(), from.w);
    }
    out.runs.shrink_to_fit();
    out.px.shrink_to_fit();
}

}  // namespace

void TintedRuns::Assign(const uint32_t* argb, int width, int height) {
    picture.Assign(argb, width, height);
    baked_ = {};
    // Without this reset, a tint used before would draw the baked copy of the old picture.
    bakedKey_ = lastKey_ = kNone;
    lastFrame_ = 0;
}

void TintedRuns::Draw(SDL_Surface* surface, const SDL_Rect& clip, int x, int y, RunTint tint, int64_t frame) {
    if (Plain(tint)) {
        DrawRuns(surface, clip, picture, x, y, tint);
        return;
    }
    const uint64_t key = KeyOf(tint);
    // Baking waits for the same tint on two different frames: first seen on frame 1, it is blended
    // live, and on frame 2 it is baked. A fade, whose tint changes each frame, therefore never
    // pays for a bake, nor do repeated draws within one frame.
    if (key != bakedKey_ && key == lastKey_ && frame != lastFrame_) {
        Bake(picture, tint, baked_);
        bakedKey_ = key;
    }
    if (key != lastKey_ || frame != lastFrame_) {
        lastKey_ = key;
        lastFrame_ = frame;
    }
    // The baked copy outlives draws with other tints until another one is baked. Its words already
    // contain the tint, so it is drawn without one.
    if (key == bakedKey_)
        DrawRuns(surface, clip, baked_, x, y, {});
    else
        DrawRuns(surface, clip, picture, x, y, tint);
}

bool CanDrawRuns(const SDL_Surface* surface) { return CanStretchInto(surface); }

// x and y place the picture's top left corner on the surface and may be negative. Nothing is drawn
// if the surface cannot be locked.
void DrawRuns(SDL_Surface* surface, const SDL_Rect& clip, const RunPicture& pic, int x, int y, RunTint tint) {
    if (!surface || pic.w <= 0 || pic.h <= 0 || tint.a == 0) return;
    const int x0 = std::max({clip.x, x, 0}), y0 = std::max({clip.y, y, 0});
    const int x1 = std::min({clip.x + clip.w, x + pic.w, surface->w});
    const int y1 = std::min({clip.y + clip.h, y + pic.h, surface->h});
    if (x1 <= x0 || y1 <= y0) return;
    const bool plain = Plain(tint);
    uint32_t mr, mg, mb, ma;
    Multipliers(tint, mr, mg, mb, ma);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (int py = y0; py < y1; ++py) {
        uint32_t* out = Row(surface, py);
        const size_t r = static_cast<size_t>(py - y);
        // From the first run that ends past x0: a row may hold many runs.
        const RunPicture::Run* last = pic.runs.data() + pic.rowRuns[r + 1];
        // The binary search relies on a row's runs lying in ascending x without gaps, as
        // AppendRunRow leaves them.
        const RunPicture::Run* first = std::partition_point(static_cast<const RunPicture::Run*>(pic.runs.data() + pic.rowRuns[r]), last,
                                                            [&](const RunPicture::Run& run) { return x + run.x + run.n <= x0; });
        for (const RunPicture::Run* it = first; it != last && x + it->x < x1; ++it) {
            const RunPicture::Run& run = *it;
            const int start = x + run.x;
            const int a = std::max(x0, start), b = std::min(x1, start + run.n);
            if (b <= a || run.tag == RunPicture::kNothing) continue;
            if (run.tag == RunPicture::kFill) {
                const uint32_t v = run.at;
                if (plain) {
                    stretch::Fill(out + a, b - a, v);
                } else {
                    // One colour needs tinting only once; the blend still runs per pixel because
                    // the target differs.
                    const uint32_t tinted = stretch::TintWord(v, true, mr, mg, mb, ma, tint.add);
                    for (int i = a; i < b; ++i) out[i] = stretch::Blend(tinted, out[i]);
                }
                continue;
            }
            // Skips the words cut off on the left: a run starting at -4 with x0 = 0 begins at its
            // fifth word.
            const uint32_t* in = pic.px.data() + run.at + (a - start);
            const bool final = run.tag == RunPicture::kFinal;
            if (!plain)
                stretch::BlendRowTinted(in, out + a, b - a, final, mr, mg, mb, ma, tint.add);
            else if (final)
                // Copied: the surfaces drawn into are opaque, so the top byte is their alpha too.
                std::memcpy(out + a, in, static_cast<size_t>(b - a) * sizeof(uint32_t));
            else
                stretch::BlendRow(in, out + a, b - a);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace lp
