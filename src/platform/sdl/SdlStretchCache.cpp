#include "platform/sdl/SdlStretchCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/SdlStretch.h"

namespace lp {
namespace {

using stretch::Shade;
using stretch::Tap;

// What a run of kept pixels holds.
constexpr uint32_t kNothing = 0, kSoft = 1, kFinal = 2, kFill = 3;
constexpr int kMinFill = stretch::kMinFill;
constexpr size_t kMostSeen = 32;
constexpr int kSightings = 3;  // frames a quad is drawn at one place before it is kept
constexpr int64_t kSeenFrames = 120;

// Output pixels whose centres lie inside dst along one axis.
void Span(float start, float size, int limit, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::ceil(start - 0.5f)));
    last = std::min(limit, static_cast<int>(std::ceil(start + size - 0.5f)));
}

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
}

}  // namespace

bool SdlStretchCache::Key::operator==(const Key& o) const {
    return texture == o.texture && version == o.version && smooth == o.smooth && grey == o.grey && flip == o.flip &&
           surfaceW == o.surfaceW && surfaceH == o.surfaceH && src == o.src && dst.x == o.dst.x && dst.y == o.dst.y &&
           dst.w == o.dst.w && dst.h == o.dst.h && color == o.color;
}

size_t SdlStretchCache::bytes() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        n += e.px.size() * sizeof(uint32_t) + e.runs.size() * sizeof(Entry::Run) + e.rowRuns.size() * sizeof(uint32_t) +
             e.rowFinal.size();
    return n;
}

void SdlStretchCache::Clear() {
    entries_.clear();
    seen_.clear();
}

SdlStretchCache::Entry* SdlStretchCache::Build(SDL_Surface* surface, const Texture& tex, const Key& key,
                                               BlendMode blend) {
    Entry e;
    e.key = key;
    int x1 = 0, y1 = 0;
    Span(key.dst.x, key.dst.w, surface->w, e.x0, x1);
    Span(key.dst.y, key.dst.h, surface->h, e.y0, y1);
    e.w = x1 - e.x0;
    e.h = y1 - e.y0;
    if (e.w <= 0 || e.h <= 0) return nullptr;
    static thread_local std::vector<Tap> columns, rows;
    stretch::AxisTaps(e.x0, x1, key.dst.x, key.dst.w, key.src.x, key.src.w, tex.width(),
                      (key.flip & SDL_FLIP_HORIZONTAL) != 0, tex.smooth, columns);
    stretch::AxisTaps(e.y0, y1, key.dst.y, key.dst.h, key.src.y, key.src.h, tex.height(),
                      (key.flip & SDL_FLIP_VERTICAL) != 0, tex.smooth, rows);
    const stretch::Tint tint = stretch::TintOf(key.color, blend, key.grey);
    const uint8_t* px = tex.pixels().data();
    const size_t stride = static_cast<size_t>(tex.width()) * 4;
    // One row worked out at a time: its words and their kinds.
    static thread_local std::vector<uint32_t> words, tags;
    words.resize(static_cast<size_t>(e.w));
    tags.resize(static_cast<size_t>(e.w));
    e.rowFinal.assign(static_cast<size_t>(e.h), 1);
    e.rowRuns.assign(1, 0);
    for (const Tap& ry : rows) {
        const uint8_t* row0 = px + static_cast<size_t>(ry.i0) * stride;
        const uint8_t* row1 = px + static_cast<size_t>(ry.i1) * stride;
        bool allFinal = true;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Tap& cx = columns[i];
            const auto q0 = stretch::RowMix(row0 + static_cast<size_t>(cx.i0) * 4, row1 + static_cast<size_t>(cx.i0) * 4, ry.f);
            const auto q1 = stretch::RowMix(row0 + static_cast<size_t>(cx.i1) * 4, row1 + static_cast<size_t>(cx.i1) * 4, ry.f);
            Shade sh;
            if (!stretch::ColumnMix(q0, q1, cx.f, tint, sh)) {
                tags[i] = kNothing;
                allFinal = false;
                continue;
            }
            const uint32_t w = stretch::Word(sh, tint);
            // Final colours are copied as kept: the surfaces drawn into are
            // opaque, so their top byte is their alpha too.
            tags[i] = (w >> 24) == 0 ? kFinal : kSoft;
            words[i] = tags[i] == kFinal ? (w | 0xFF000000u) : w;
            allFinal = allFinal && tags[i] == kFinal;
        }
        e.rowFinal[static_cast<size_t>(&ry - rows.data())] = allFinal ? 1 : 0;
        for (int x = 0; x < e.w;) {
            int same = 1;
            while (tags[static_cast<size_t>(x)] == kFinal && x + same < e.w && tags[static_cast<size_t>(x + same)] == kFinal &&
                   words[static_cast<size_t>(x + same)] == words[static_cast<size_t>(x)])
                ++same;
            for (int i = x; same >= kMinFill && i < x + same; ++i) tags[static_cast<size_t>(i)] = kFill;
            x += same;
        }
        for (int x = 0; x < e.w;) {
            const uint32_t tag = tags[static_cast<size_t>(x)];
            int n = 1;
            while (x + n < e.w && tags[static_cast<size_t>(x + n)] == tag &&
                   (tag != kFill || words[static_cast<size_t>(x + n)] == words[static_cast<size_t>(x)]))
                ++n;
            // A fill run holds its colour itself: drawing it reads nothing else.
            e.runs.push_back({x, n, tag, tag == kFill ? words[static_cast<size_t>(x)] : static_cast<uint32_t>(e.px.size())});
            if (tag != kNothing && tag != kFill)
                e.px.insert(e.px.end(), words.begin() + x, words.begin() + x + n);
            x += n;
        }
        e.rowRuns.push_back(static_cast<uint32_t>(e.runs.size()));
    }
    e.px.shrink_to_fit();
    e.runs.shrink_to_fit();
    entries_.push_back(std::move(e));
    return &entries_.back();
}

bool SdlStretchCache::Draw(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, const Rect& src,
                           const SDL_FRect& dst, int flip, Color color, BlendMode blend, bool grey) {
    const stretch::Tint tint = stretch::TintOf(color, blend, grey);
    const int tw = tex.width(), th = tex.height();
    // Only quads that hide what they fully cover can keep final colours.
    const bool keepable = !tint.add && tint.ca == 1 && CanStretchInto(surface) && tw > 0 && th > 0 && src.w > 0 &&
                          src.h > 0 && dst.w > 0 && dst.h > 0 &&
                          tex.pixels().size() >= static_cast<size_t>(tw) * static_cast<size_t>(th) * 4;
    if (!keepable) return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
    const Key key{tex.id(), tex.version(), tex.smooth, grey, flip, surface->w, surface->h, src, dst, color};
    Entry* e = nullptr;
    for (Entry& k : entries_)
        if (k.key == key) e = &k;
    if (!e) {
        // A copy only for a quad drawn at this place in two earlier frames
        // too: one that keeps coming back (a still background, a breathing
        // character's sizes), not one passing slowly through (a copy used once).
        auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.key == key; });
        if (seen == seen_.end()) {
            if (seen_.size() >= kMostSeen) seen_.erase(seen_.begin());
            seen_.push_back({key, frame_, 1});
            return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
        }
        if (seen->frame == frame_ || seen->frames < kSightings - 1) {
            if (seen->frame != frame_) ++seen->frames;
            seen->frame = frame_;
            return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
        }
        seen_.erase(seen);
        e = Build(surface, tex, key, blend);
        if (!e) return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
    }
    e->lastUsed = frame_;

    const int x0 = std::max({clip.x, e->x0, 0}), y0 = std::max({clip.y, e->y0, 0});
    const int x1 = std::min({clip.x + clip.w, e->x0 + e->w, surface->w});
    const int y1 = std::min({clip.y + clip.h, e->y0 + e->h, surface->h});
    if (x1 <= x0 || y1 <= y0) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = Row(surface, y);
        // Run by run: nothing is skipped, final colours are copied, soft
        // edges are blended over what is below.
        const size_t r = static_cast<size_t>(y - e->y0);
        // From the first run that ends past x0: a row may hold many runs.
        const Entry::Run* last = e->runs.data() + e->rowRuns[r + 1];
        const Entry::Run* first = std::partition_point(static_cast<const Entry::Run*>(e->runs.data() + e->rowRuns[r]), last, [&](const Entry::Run& run) {
            return e->x0 + run.x + run.n <= x0;
        });
        for (const Entry::Run* it = first; it != last && e->x0 + it->x < x1; ++it) {
            const Entry::Run& run = *it;
            const int start = e->x0 + run.x;
            const int a = std::max(x0, start), b = std::min(x1, start + run.n);
            if (b <= a || run.tag == kNothing) continue;
            if (run.tag == kFill) {
                stretch::Fill(out + a, b - a, run.at);
                continue;
            }
            const uint32_t* in = e->px.data() + run.at + (a - start);
            if (run.tag == kFinal) {
                std::memcpy(out + a, in, static_cast<size_t>(b - a) * sizeof(uint32_t));
                continue;
            }
            stretch::BlendRow(in, out + a, b - a);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool SdlStretchCache::Covers(const SDL_Surface* surface, const Texture& tex, const Rect& src, const SDL_FRect& dst,
                            int flip, Color color, BlendMode blend, bool grey, const SDL_Rect& region) const {
    if (!surface || blend == BlendMode::Additive) return false;
    const Key key{tex.id(), tex.version(), tex.smooth, grey, flip, surface->w, surface->h, src, dst, color};
    for (const Entry& e : entries_) {
        if (!(e.key == key)) continue;
        if (region.x < e.x0 || region.y < e.y0 || region.x + region.w > e.x0 + e.w || region.y + region.h > e.y0 + e.h)
            return false;
        for (int y = region.y; y < region.y + region.h; ++y)
            if (!e.rowFinal[static_cast<size_t>(y - e.y0)]) return false;
        return true;
    }
    return false;
}

void SdlStretchCache::EndFrame(int maxIdleFrames, size_t maxBytes) {
    ++frame_;
    std::erase_if(entries_, [&](const Entry& e) { return frame_ - e.lastUsed > maxIdleFrames; });
    std::erase_if(seen_, [&](const Seen& s) { return frame_ - s.frame > kSeenFrames; });
    while (!entries_.empty() && bytes() > maxBytes) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        entries_.erase(oldest);
    }
}

}  // namespace lp
