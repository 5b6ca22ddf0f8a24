#pragma once
// The game window: a resizable, high-density aware SDL window showing the
// logical screen letterboxed to keep its aspect. Pumps mouse, touch and key
// events into Input in logical screen pixels. Draws with a real GPU where
// there is one, else with SDL's software renderer straight into the window
// surface; either way only the parts of the picture that changed are drawn,
// and a frame that changed nothing draws and presents nothing. Create and
// use on the main thread only.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/VideoBackend.h"
#include "platform/sdl/DisplayWait.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlRasterizer.h"

namespace lp {

class SdlWindowBackend : public IVideoBackend {
public:
    /// Opens a window of width x height (also the logical screen size).
    /// Returns nullptr and sets error when there is no display or no renderer.
    static std::unique_ptr<SdlWindowBackend> Create(int width, int height, std::string& error);
    ~SdlWindowBackend() override;

    bool PumpEvents() override;
    bool WantsDrawList() const override { return true; }
    void Present(const DrawList& list) override;
    /// The last presented frame at the window's drawable resolution, letterbox excluded.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    const DrawStats* drawStats() const override { return &raster_->stats(); }
    void SetFullRedraw(bool on) override { raster_->fullRedraw = on; }
    bool RealTime() const override { return true; }
    bool WaitForEvent(double seconds) override;
    /// Whether frames are drawn by SDL's software renderer.
    bool software() const { return software_; }
    bool SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

private:
    SdlWindowBackend() = default;
    bool EnsureTarget(int w, int h);
    // Picks and creates the renderer (LP_RENDERER, then what the machine has).
    bool CreateRenderer(std::string& error);
    Vector2 ToScreen(float windowX, float windowY) const;
    void SetIcon();
    static std::string KeyName(const SDL_Keysym& key);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // GPU frames are drawn into this texture and then shown: it keeps the
    // picture between frames (a back buffer does not), so only changed parts
    // are redrawn, and the last frame can be read back after presenting.
    SDL_Texture* target_ = nullptr;
    // The software renderer draws into the window surface itself, which
    // keeps its picture; changed rectangles are pushed to the screen.
    bool software_ = false;
    std::vector<SDL_Rect> changed_;
    bool exposed_ = false;
    int targetW_ = 0, targetH_ = 0;
    std::unique_ptr<SdlRasterizer> raster_;
    int logicalW_ = 540, logicalH_ = 960;
    Letterbox box_;
    bool presented_ = false;
    bool closed_ = false;
    bool videoStarted_ = false;
    SdlGamepads pads_;
    DisplayWait wait_;  // attached on X11
};

}  // namespace lp
