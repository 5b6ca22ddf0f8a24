#pragma once
// The drawable screen size in pixels and its orientation.

namespace lp {

enum class ScreenOrientation { Portrait, Landscape };

struct Screen {
    static int width() { return width_; }
    static int height() { return height_; }
    static ScreenOrientation orientation() {
        return height_ >= width_ ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    static float dpi() { return dpi_; }
    /// Set by the video backend (window size changes) and by the command line.
    static void SetSize(int w, int h) { width_ = w > 0 ? w : 1; height_ = h > 0 ? h : 1; }
    static void SetDpi(float d) { dpi_ = d; }

private:
    static inline int width_ = 540, height_ = 960;
    static inline float dpi_ = 160;
};

}  // namespace lp
