#pragma once
// The window/renderer backend behind the engine: the null backend of the
// headless mode, or the SDL window. It pumps events into Input and turns the
// core's draw list into pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Render.h"

namespace lp {

/// What a drawing backend did with the frames given to Present.
struct DrawStats {
    int64_t frames = 0;  ///< Present calls
    int64_t drawn = 0;   ///< frames that drew anything
    int64_t whole = 0;   ///< frames drawn whole
    double pixels = 0;   ///< output pixels drawn, all frames together
    double outputPixels = 0;  ///< output pixels of the whole picture, last frame
    size_t keptBytes = 0;       ///< bytes of the kept copies of large stretched quads, last frame
    size_t prescaledBytes = 0;  ///< bytes of the resized copies of smaller quads, last frame
    /// The output rectangles (pixels, origin top left) the last Present drew; empty when it drew nothing.
    std::vector<Rect> lastDrawn;
};

class IVideoBackend {
public:
    virtual ~IVideoBackend() = default;
    /// Moves pending OS events into Input's queue and updates Screen's size.
    /// Returns false once the user has asked to close the window.
    virtual bool PumpEvents() = 0;
    /// Whether Present needs a draw list this frame (the core skips building
    /// one otherwise).
    virtual bool WantsDrawList() const = 0;
    /// Draws a frame.
    virtual void Present(const DrawList& list) = 0;
    /// Copies the last presented frame as RGBA8, rows top to bottom. Returns
    /// false when nothing was drawn or the backend cannot read pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// Whether frames are paced by the clock (false in headless runs, which run flat out).
    virtual bool RealTime() const = 0;
    /// Sleeps until an OS event is waiting (left for PumpEvents) or seconds
    /// have passed; returns true when an event ended the wait. Real-time
    /// backends pace their frames with it.
    virtual bool WaitForEvent(double seconds);
    /// What was drawn so far, or nullptr for a backend that draws nothing.
    virtual const DrawStats* drawStats() const { return nullptr; }
    /// Draws every frame whole instead of only what changed (reference
    /// pictures, cost comparisons).
    virtual void SetFullRedraw(bool) {}
    /// Full screen on the desktop's resolution (the game letterboxed), or
    /// back to a window. False when the backend has no window to change.
    virtual bool SetFullscreen(bool) { return false; }
    virtual bool IsFullscreen() const { return false; }
};

/// The headless backend: no window, no pixels, no events of its own.
class NullVideoBackend : public IVideoBackend {
public:
    bool PumpEvents() override { return true; }
    bool WantsDrawList() const override { return false; }
    void Present(const DrawList&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool RealTime() const override { return false; }
};

}  // namespace lp
