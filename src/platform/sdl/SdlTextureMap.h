#pragma once
// Bookkeeping shared by the render-thread caches that keep SDL textures in a
// map: entries carry an owned `SDL_Texture* texture` (may be null) and the
// frame they were last drawn in, `int64_t lastUsed`.

#include <SDL.h>

#include <cstdint>

namespace lp {

/// Destroys the texture of every entry last used more than maxIdleFrames
/// frames before frame, and removes those entries. Render thread only.
template <class Map>
void DropIdleTextures(Map& entries, int64_t frame, int maxIdleFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > maxIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

/// Destroys every entry's texture and empties the map. Render thread only.
template <class Map>
void DropAllTextures(Map& entries) {
    for (auto& [key, e] : entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries.clear();
}

}  // namespace lp
