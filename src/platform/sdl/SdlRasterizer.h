#pragma once
// Turns a draw list into pixels on an SDL_Renderer: the logical screen is
// letterboxed into the render output, quads and rectangles go through
// SDL_RenderCopy(Ex)F, text through SdlText. Shared by the window and the
// off-screen backends; one per renderer, render thread only.

#include <SDL.h>

#include "platform/Render.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"

namespace lp {

class SdlRasterizer {
public:
    /// renderer stays owned by the caller and must outlive the rasteriser.
    explicit SdlRasterizer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), text_(renderer) {}

    /// Draws list into the current render target of outputW x outputH pixels
    /// (letterbox bars black) and returns where the logical screen went.
    Letterbox Draw(const DrawList& list, int outputW, int outputH);
    /// Forgets every uploaded texture (after the renderer reset them).
    void Reset();

    const SdlTextureCache& textures() const { return textures_; }
    const SdlText& text() const { return text_; }

private:
    void SetClip(const Rect& clip, const Letterbox& box);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlText text_;
    Rect clip_{};
    bool clipSet_ = false;
};

}  // namespace lp
