#pragma once
// The off-screen video backend: SDL's software renderer drawing into a
// memory surface. Needs no display; used headless for --screenshot, tests
// and benchmarks. No events of its own; runs flat out (not real time).

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/VideoBackend.h"
#include "platform/sdl/SdlRasterizer.h"

namespace lp {

class SdlOffscreenBackend : public IVideoBackend {
public:
    /// A width x height surface (pixels); returns nullptr and sets error when it cannot.
    static std::unique_ptr<SdlOffscreenBackend> Create(int width, int height, std::string& error);
    ~SdlOffscreenBackend() override;

    bool PumpEvents() override { return true; }
    bool WantsDrawList() const override { return true; }
    void Present(const DrawList& list) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    const DrawStats* drawStats() const override { return &raster_->stats(); }
    void SetFullRedraw(bool on) override { raster_->fullRedraw = on; }
    bool RealTime() const override { return false; }

private:
    SdlOffscreenBackend() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRasterizer> raster_;
    bool presented_ = false;
    std::vector<SDL_Rect> changed_;
};

}  // namespace lp
