#pragma once
// The game window: a resizable, high-density aware SDL window showing the
// logical screen letterboxed to keep its aspect, paced by vsync. Pumps mouse,
// touch and key events into Input in logical screen pixels. Create and use on
// the main thread only.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/VideoBackend.h"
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
    bool RealTime() const override { return true; }
    bool SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

private:
    SdlWindowBackend() = default;
    bool EnsureTarget(int w, int h);
    Vector2 ToScreen(float windowX, float windowY) const;
    void SetIcon();
    static std::string KeyName(const SDL_Keysym& key);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Frames are drawn into this texture and then shown, so the last frame
    // can still be read back after it was presented.
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    std::unique_ptr<SdlRasterizer> raster_;
    int logicalW_ = 540, logicalH_ = 960;
    Letterbox box_;
    bool presented_ = false;
    bool closed_ = false;
    bool videoStarted_ = false;
    SdlGamepads pads_;
};

}  // namespace lp
