/*
 * Draws lists into a memory surface with SDL's software renderer and hands the picture back as
 * RGBA bytes. Create builds the surface, the renderer on it and the rasterizer on that; the
 * destructor takes them down in reverse. ReadPixels refuses until Present has run once.
 */
#include "platform/sdl/SdlOffscreenBackend.h"

#include <cstdlib>

namespace lp {

std::unique_ptr<SdlOffscreenBackend> SdlOffscreenBackend::Create(int width, int height, std::string& error) {
    // At the upper limit the pixels take 16384 x 16384 x 4 bytes, 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return nullptr;
    }
    // From here on an early return destroys b, and its destructor skips whatever is still null.
    std::unique_ptr<SdlOffscreenBackend> b(new SdlOffscreenBackend());
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->surface_) {
        error = std::string("cannot make the off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->raster_ = std::make_unique<SdlRasterizer>(b->renderer_);
    b->raster_->SetSurface(b->surface_);
    // Decided by the first character: "1" turns full redraw on, while "0", "01" or an empty value
    // leave it alone.
    if (const char* full = std::getenv("LP_FULL_REDRAW"); full && *full && *full != '0') b->raster_->fullRedraw = true;
    return b;
}

SdlOffscreenBackend::~SdlOffscreenBackend() {
    raster_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlOffscreenBackend::Present(const DrawList& list) {
    // The surface keeps its picture: only what changed is drawn again.
    if (raster_->DrawChanges(list, surface_->w, surface_->h, changed_)) SDL_RenderPresent(renderer_);
    // Set even when DrawChanges finds nothing to draw, since the surface still holds the picture.
    presented_ = true;
}

bool SdlOffscreenBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!presented_) return false;
    width = surface_->w;
    height = surface_->h;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(surface_);
    if (SDL_ConvertPixels(width, height, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        SDL_UnlockSurface(surface_);
        return false;
    }
    SDL_UnlockSurface(surface_);
    // The picture is opaque; the surface's alpha channel is whatever blending left there.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace lp
