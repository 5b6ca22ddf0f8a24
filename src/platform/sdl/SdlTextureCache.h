#pragma once
// GPU (or software renderer) copies of the engine's textures, uploaded on
// first use, refreshed when a texture's pixels change and freed when unused
// for a while. Owned by one rasteriser; call only on the render thread.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The renderer texture for tex (its grey version when grayscale), with
    /// colour/alpha modulation and blend mode set. nullptr when the texture is
    /// empty or cannot be uploaded (logged once per texture).
    SDL_Texture* Get(const Texture& tex, bool grayscale, Color color, BlendMode blend);
    /// A 1x1 white texture for solid rectangles.
    SDL_Texture* White(Color color, BlendMode blend);

    /// Call once per frame: frees entries unused for maxIdleFrames.
    void EndFrame(int maxIdleFrames = 300);
    /// Drops everything (the renderer lost its textures).
    void Clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
        bool failed = false;
        // What the texture is currently set to, so unchanged state is not re-sent
        // (the software renderer rebuilds its blitter on every change).
        uint32_t mod = 0xFFFFFFFFu;
        BlendMode blend = BlendMode::Alpha;
        bool smooth = true;
    };
    bool Upload(Entry& e, const Texture& tex, bool grayscale);
    static void Apply(Entry& e, Color color, BlendMode blend);

    SDL_Renderer* renderer_;
    // Key: texture id * 2 + grey flag.
    std::unordered_map<uint64_t, Entry> entries_;
    Entry white_;
    int64_t frame_ = 0;
};

}  // namespace lp
