#pragma once
// Kept copies of large stretched quads (screen-sized backgrounds, big
// plaques) for the software surface. Stretching costs about thirty float
// operations a pixel, every time a damaged rectangle crosses the quad; a quad
// drawn again in the same place from the same texture region can use what
// the first drawing worked out. A copy holds, per output pixel, either its
// final colour (where the quad covers it fully), nothing (where it covers
// nothing) or its shade word (soft edges: the colour it lays down and how
// much of the pixel below stays, stretch::Word); so drawing from it gives
// exactly the pixels StretchQuad gives, copying the first, skipping the
// second and blending only the third. Only the covered pixels are stored,
// and a long row of one final colour (a sky, flat paint) as one word.
// A copy is made only for a quad drawn at the same place in three frames,
// holds only its pixels on the surface, and copies unused for a while are
// dropped, under a byte budget. Render thread only.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/SdlRuns.h"

namespace lp {

class SdlStretchCache {
public:
    /// Draws like StretchQuad (same arguments, same pixels).
    bool Draw(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, const Rect& src, const SDL_FRect& dst,
              int flip, Color color, BlendMode blend, bool grayscale);
    /// Whether a kept copy of this quad (drawn opaque, as Draw would) hides
    /// every pixel of region: what lies below it there need not be drawn.
    bool Covers(const SDL_Surface* surface, const Texture& tex, const Rect& src, const SDL_FRect& dst, int flip,
                Color color, BlendMode blend, bool grayscale, const SDL_Rect& region) const;
    /// Ends a frame: drops copies unused for maxIdleFrames frames, then the
    /// least recently used until the copies fit in maxBytes.
    void EndFrame(int maxIdleFrames = 600, size_t maxBytes = 12u << 20);
    void Clear();
    size_t bytes() const;
    size_t copies() const { return entries_.size(); }

private:
    struct Key {
        uint64_t texture = 0, version = 0;
        bool smooth = false, grey = false;
        int flip = 0, surfaceW = 0, surfaceH = 0;
        Rect src;
        SDL_FRect dst{};
        Color color;
        bool operator==(const Key& o) const;
    };
    struct Entry {
        Key key;
        int x0 = 0, y0 = 0, w = 0, h = 0;  // the surface pixels it covers
        // Its pixels as runs (see RunPicture): final colours, shade words
        // for soft edges, nothing where it is see-through.
        RunPicture pic;
        std::vector<uint8_t> rowFinal;  // per row: every pixel of it is final
        int64_t lastUsed = 0;
    };
    Entry* Build(SDL_Surface* surface, const Texture& tex, const Key& key, BlendMode blend);

    std::vector<Entry> entries_;
    struct Seen {
        Key key;
        int64_t frame;  // the last frame it was drawn in
        int frames;     // frames it was drawn in
    };
    std::vector<Seen> seen_;  // quads drawn without a copy, lately
    int64_t frame_ = 0;
};

}  // namespace lp
