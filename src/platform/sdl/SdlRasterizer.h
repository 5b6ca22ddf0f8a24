#pragma once
// Turns a draw list into pixels on an SDL_Renderer: the logical screen is
// letterboxed into the render output, quads and rectangles go through
// SDL_RenderCopy(Ex)F, text through SdlText. Shared by the window and the
// off-screen backends; one per renderer, render thread only.

#include <SDL.h>

#include <vector>

#include "platform/DrawDamage.h"
#include "platform/Render.h"
#include "platform/VideoBackend.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlPrescaler.h"
#include "platform/sdl/SdlStretchCache.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"

namespace lp {

class SdlRasterizer {
public:
    /// renderer stays owned by the caller and must outlive the rasteriser.
    explicit SdlRasterizer(SDL_Renderer* renderer);

    /// Draws all of list into the current render target of outputW x
    /// outputH pixels (letterbox bars black) and returns where the logical
    /// screen went.
    Letterbox Draw(const DrawList& list, int outputW, int outputH);
    /// Redraws only what changed since the last call, over the picture the
    /// target still holds from then; changed gets the output rectangles drawn
    /// (the whole output after a change of size or Invalidate). Returns false
    /// and draws nothing when the frame is the same picture as the last one.
    /// With whole set (a target that does not keep its picture), a frame
    /// that changed is drawn whole; with fullRedraw set, every frame is.
    bool DrawChanges(const DrawList& list, int outputW, int outputH, std::vector<SDL_Rect>& changed,
                     bool whole = false);
    /// The next DrawChanges draws the whole frame (the target lost its picture).
    void Invalidate() { damage_.Invalidate(); }
    /// Where the logical screen went in the last frame drawn.
    const Letterbox& box() const { return box_; }
    /// Draw every frame whole (reference pictures, measurements).
    bool fullRedraw = false;
    /// Forgets every uploaded texture (after the renderer reset them).
    void Reset();
    /// The surface a software renderer draws into (nullptr for a GPU): large
    /// quads are then stretched into it directly instead of through a cached
    /// copy of their size. Set before each Draw; it may change on resizes.
    /// A surface other than the last one holds none of the last picture
    /// (the window system made a new one: full screen, a new size): the next
    /// frame draws whole.
    void SetSurface(SDL_Surface* surface) {
        if (surface != surface_) Invalidate();
        surface_ = surface;
    }

    /// What DrawChanges did since the rasteriser was made.
    const DrawStats& stats() const { return stats_; }

    const SdlTextureCache& textures() const { return textures_; }
    const SdlText& text() const { return text_; }

private:
    void SetClip(const Rect& clip, const Letterbox& box);
    // Fills the picture (or region) with the clear colour and draws the
    // commands that reach it; region null draws everything.
    void DrawPass(const DrawList& list, const Letterbox& box, const SDL_Rect* region);
    void EndFrame(const DrawList& list);
    // Whether the first command reaching a damaged part is an opaque kept
    // copy that hides all of it (the part then needs no clearing).
    bool BackgroundCovers(const DrawList& list, const Letterbox& box, const Rect& reach, const SDL_Rect& region) const;
    bool DrawChangesNow(const DrawList& list, int outputW, int outputH, std::vector<SDL_Rect>& changed, bool whole);
    bool DrawSnapped(const DrawList& list, int outputW, int outputH, std::vector<SDL_Rect>& changed, bool whole);
    // The list as the software path draws it (see Snap in the source).
    const DrawList& Snapped(const DrawList& list, const Letterbox& box);
    // The software renderer's path for scaled, flipped or turned quads.
    bool DrawPrescaled(const DrawCommand& c, const SDL_FRect& dst, int flip);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlText text_;
    SdlPrescaler prescaled_;
    SdlStretchCache stretched_;
    bool software_ = false;
    Rect clip_{};
    SDL_Rect clipRect_{};  // clip_ in whole pixels, as sent to SDL
    bool clipSet_ = false;
    SDL_Surface* surface_ = nullptr;
    const SDL_Rect* region_ = nullptr;  // the damaged output rectangle being redrawn
    DrawList snapped_;  // reused storage of Snapped
    DamageTracker damage_;
    std::vector<Rect> damageRects_;
    std::vector<Rect> bounds_;  // DrawBounds of each command of the frame being drawn
    Letterbox box_;
    int outputW_ = 0, outputH_ = 0;
    DrawStats stats_;
    // LP_DRAW_STATS=1 logs what was drawn once a second (60 frames).
    bool logStats_ = false;
    DrawStats logged_;
    void LogStats();
};

}  // namespace lp
