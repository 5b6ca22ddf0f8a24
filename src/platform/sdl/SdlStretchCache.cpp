/*
 * Keeps worked-out copies of opaque stretched quads that return at the same place and draws them
 * from there. Draw looks for a copy with an equal key; without one it draws directly and counts
 * the frames in seen_, until the quad has come back often enough for Build to work out its whole
 * on-surface area with the same arithmetic as StretchQuad. Covers asks the same copies whether one
 * hides a region. Sightings and ages are both measured by frame_, which advances in EndFrame
 * alone, so that has to be called once per frame.
 */
#include "platform/sdl/SdlStretchCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/SdlStretch.h"

namespace lp {
namespace {

using stretch::Shade;
using stretch::Tap;

// What a kept pixel is (RunPicture's kinds).
constexpr uint32_t kNothing = RunPicture::kNothing, kSoft = RunPicture::kSoft, kFinal = RunPicture::kFinal;
// Bounds seen_, which is searched from the front for each quad without a copy.
constexpr size_t kMostSeen = 32;
constexpr int kSightings = 3;  // frames a quad is drawn at one place before it is kept
// A quad not drawn for more than this many frames is forgotten, and its count starts again at one.
constexpr int64_t kSeenFrames = 120;

// Output pixels whose centres lie inside dst along one axis.
void Span(float start, float size, int limit, int& first, int& last) {
    // The same rounding as StretchQuad, so a copy covers the same pixels. Start -3.2 with size 10
    // gives pixels 0 to 6. The range is cut to the surface but not to a clip; off the surface,
    // last ends up no greater than first.
    first = std::max(0, static_cast<int>(std::ceil(start - 0.5f)));
    last = std::min(limit, static_cast<int>(std::ceil(start + size - 0.5f)));
}

}  // namespace

// Positions and sizes are compared exactly, so a quad moved by a fraction of a pixel needs its own
// copy. The surface size belongs to the key because a copy is cut to it. Blend mode is left out:
// additive quads are turned away before the lookup, and the other modes give the same tint.
bool SdlStretchCache::Key::operator==(const Key& o) const {
    return texture == o.texture && version == o.version && smooth == o.smooth && grey == o.grey && flip == o.flip &&
           surfaceW == o.surfaceW && surfaceH == o.surfaceH && src == o.src && dst.x == o.dst.x && dst.y == o.dst.y &&
           dst.w == o.dst.w && dst.h == o.dst.h && color == o.color;
}

// Counts the stored elements of the copies, not spare vector capacity or the seen_ list.
size_t SdlStretchCache::bytes() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        n += e.pic.px.size() * sizeof(uint32_t) + e.pic.runs.size() * sizeof(RunPicture::Run) +
             e.pic.rowRuns.size() * sizeof(uint32_t) + e.rowFinal.size();
    return n;
}

void SdlStretchCache::Clear() {
    entries_.clear();
    seen_.clear();
}

// Relies on Draw having checked the texture, the sizes and the opaque tint. Returns null when no
// pixel of the quad lies on the surface. The returned pointer refers into entries_ and holds until
// that vector next changes.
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
    e.pic.w = e.w;
    e.pic.h = e.h;
    // Row r's runs lie between offsets r and r + 1, so the list begins with the 0 where the first
    // row starts.
    e.pic.rowRuns.assign(1, 0);
    for (const Tap& ry : rows) {
        const uint8_t* row0 = px + static_cast<size_t>(ry.i0) * stride;
        const uint8_t* row1 = px + static_cast<size_t>(ry.i1) * stride;
        bool allFinal = true;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Tap& cx = columns[i];
            // Takes the same texels and weights as StretchQuad's line buffer, so the floats, and
            // hence the words, come out equal.
            const auto q0 = stretch::RowMix(row0 + static_cast<size_t>(cx.i0) * 4, row1 + static_cast<size_t>(cx.i0) * 4, ry.f);
            const auto q1 = stretch::RowMix(row0 + static_cast<size_t>(cx.i1) * 4, row1 + static_cast<size_t>(cx.i1) * 4, ry.f);
            Shade sh;
            if (!stretch::ColumnMix(q0, q1, cx.f, tint, sh)) {
                // words[i] still holds a value from an earlier row here, so the tag alone marks
                // the pixel as empty.
                tags[i] = kNothing;
                allFinal = false;
                continue;
            }
            // The rounded keep byte decides the kind. Coverage 0.999 leaves 0.001 * 255 + 0.5, cut
            // to 0, so the pixel is final; coverage 0.99 leaves 3 and is soft.
            const uint32_t w = stretch::Word(sh, tint);
            // Final colours are copied as kept: the surfaces drawn into are
            // opaque, so their top byte is their alpha too.
            tags[i] = (w >> 24) == 0 ? kFinal : kSoft;
            words[i] = tags[i] == kFinal ? (w | 0xFF000000u) : w;
            allFinal = allFinal && tags[i] == kFinal;
        }
        // ry is a reference into rows, so its distance from the start is the row number.
        e.rowFinal[static_cast<size_t>(&ry - rows.data())] = allFinal ? 1 : 0;
        AppendRunRow(e.pic, words.data(), tags.data(), e.w);
    }
    e.pic.px.shrink_to_fit();
    e.pic.runs.shrink_to_fit();
    // This may move the other entries, so a pointer to one must not be held across Build; Draw
    // calls it just when it found none.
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
            // When the list is full, the quad added first goes, even if it was drawn more recently
            // than others.
            if (seen_.size() >= kMostSeen) seen_.erase(seen_.begin());
            seen_.push_back({key, frame_, 1});
            return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
        }
        // Several draws in one frame, one per clip for example, count once. A quad first drawn in
        // frame 10 has count 1; frame 11 raises it to 2; in frame 12 the test fails and the copy
        // is built. The frames need not be consecutive.
        if (seen->frame == frame_ || seen->frames < kSightings - 1) {
            if (seen->frame != frame_) ++seen->frames;
            seen->frame = frame_;
            return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
        }
        // The sighting goes before the build, so if no copy results the counting starts over. key
        // is a separate local and stays usable.
        seen_.erase(seen);
        e = Build(surface, tex, key, blend);
        if (!e) return StretchQuad(surface, clip, tex, src, dst, flip, color, blend, grey);
    }
    e->lastUsed = frame_;

    // Final colours copied, soft edges blended over what is below, see-through runs skipped.
    DrawRuns(surface, clip, e->pic, e->x0, e->y0, {});
    return true;
}

// False means not known to be hidden, which costs at most some extra drawing. Alpha needs no test,
// as copies exist just for opaque tints and the colour is part of the key. Asking does not refresh
// lastUsed.
bool SdlStretchCache::Covers(const SDL_Surface* surface, const Texture& tex, const Rect& src, const SDL_FRect& dst,
                            int flip, Color color, BlendMode blend, bool grey, const SDL_Rect& region) const {
    if (!surface || blend == BlendMode::Additive) return false;
    const Key key{tex.id(), tex.version(), tex.smooth, grey, flip, surface->w, surface->h, src, dst, color};
    for (const Entry& e : entries_) {
        if (!(e.key == key)) continue;
        if (region.x < e.x0 || region.y < e.y0 || region.x + region.w > e.x0 + e.w || region.y + region.h > e.y0 + e.h)
            return false;
        // The flags speak for whole rows of the copy, so one soft or empty pixel outside region's
        // columns is enough for false.
        for (int y = region.y; y < region.y + region.h; ++y)
            if (!e.rowFinal[static_cast<size_t>(y - e.y0)]) return false;
        return true;
    }
    return false;
}

void SdlStretchCache::EndFrame(int maxIdleFrames, size_t maxBytes) {
    // Advances before ages are taken, so a copy drawn in the frame just ended has age 1.
    ++frame_;
    std::erase_if(entries_, [&](const Entry& e) { return frame_ - e.lastUsed > maxIdleFrames; });
    std::erase_if(seen_, [&](const Seen& s) { return frame_ - s.frame > kSeenFrames; });
    // A single copy larger than the budget is dropped as well, leaving the cache empty; its quad
    // then has to collect its sightings again.
    while (!entries_.empty() && bytes() > maxBytes) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        entries_.erase(oldest);
    }
}

}  // namespace lp
