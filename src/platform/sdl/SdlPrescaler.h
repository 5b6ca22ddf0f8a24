#pragma once
// Resized (and mirrored) copies of texture regions for the software
// renderer. SDL's software renderer blits unscaled textures quickly but
// scales, flips and turns slowly (a fresh rotozoom surface per draw), so the
// rasteriser draws such quads from a copy made at the exact size and angle on
// screen. Copies unused for a while are freed. Render thread only.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/SdlRuns.h"
#include "platform/sdl/SdlTextureCache.h"

namespace lp {

class SdlPrescaler {
public:
    explicit SdlPrescaler(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlPrescaler();
    SdlPrescaler(const SdlPrescaler&) = delete;
    SdlPrescaler& operator=(const SdlPrescaler&) = delete;

    /// tex's src region resampled to a w x h quad, mirrored by flip
    /// (SDL_RendererFlip bits), turned clockwise by rotation degrees (to a
    /// step that moves its corners by at most half a pixel), grey when
    /// grayscale, with color and blend set on it.
    /// outW x outH is the copy's size: the quad's, or the box around the turned
    /// quad, to be drawn centred where the quad's centre is. nullptr when the
    /// region is empty or the copy cannot be made.
    SDL_Texture* Get(const Texture& tex, bool grayscale, const SDL_Rect& src, int w, int h, int flip, float rotation,
                     Color color, BlendMode blend, int& outW, int& outH);
    /// Draws the same copy straight into a software surface (see
    /// TintedRuns), centred on cx, cy, within clip; false when Get would
    /// give nullptr.
    bool DrawInto(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, bool grayscale, const SDL_Rect& src,
                  int w, int h, int flip, float rotation, float cx, float cy, RunTint tint);
    /// Call once per frame: frees copies unused for maxIdleFrames, and the
    /// least recently used ones while all copies take more than maxBytes.
    void EndFrame(int maxIdleFrames = 1800, size_t maxBytes = size_t{32} << 20);
    /// The turn a w x h copy is made at for rotation degrees, in quarter
    /// degrees (0 to 1439).
    static int TurnQuarters(float rotation, int w, int h);
    /// Bytes of pixels the copies hold.
    size_t bytes() const { return bytes_; }
    void Clear();
    size_t size() const { return entries_.size() + runEntries_.size(); }

    /// Resamples region src of rgba (texW wide, straight alpha) as a w x h
    /// quad turned by rotation degrees, centred in outW x outH ARGB words:
    /// area-averaged in premultiplied form when shrinking (so edges do not
    /// darken), bilinear when growing, nearest when smooth is false.
    static void Resample(const std::vector<uint8_t>& rgba, int texW, int texH, const SDL_Rect& src, int w, int h,
                         int flip, bool grayscale, bool smooth, float rotation, int outW, int outH,
                         std::vector<uint32_t>& out);

private:
    struct Key {
        uint64_t id;
        int x, y, sw, sh, w, h, quarter;
        uint8_t flags;  // flip bits and grey
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int64_t lastUsed = 0;
        size_t bytes = 0;
        SdlTextureState state;
    };
    struct RunEntry {
        TintedRuns picture;
        uint64_t version = 0;
        int64_t lastUsed = 0;
        size_t bytes = 0;
    };
    void Drop(Entry& e);
    // The copy's key and its size (the box around the turned quad).
    Key KeyFor(const Texture& tex, bool grey, const SDL_Rect& src, int w, int h, int flip, float rotation, int& outW,
               int& outH) const;

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, RunEntry, KeyHash> runEntries_;
    std::vector<uint32_t> scratch_;
    int64_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace lp
