#pragma once
// Text through SDL2_ttf with the DejaVu Sans font found at run time. Each line
// is rendered once in white (and once as its outline) and kept, tinted as it
// is drawn: as a texture drawn with colour modulation, or, on a software
// surface, as a run picture drawn straight into it (SDL's modulated
// blending is its slowest path). Lines unused for a while are freed; the
// font's metrics are kept per size, so drawing kept lines never changes the
// font's size (which empties its glyph cache). Owned by one rasteriser;
// call only on the render thread.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlRuns.h"
#include "platform/sdl/SdlTextureCache.h"

namespace lp {

class SdlText {
public:
    /// The line height (output pixels) that Draw renders exactly as it
    /// renders lineHeight: the one of the whole font size lineHeight gives.
    /// lineHeight itself when no font is loaded.
    float WholeLineHeight(float lineHeight) const {
        if (!regular_ || !(lineHeight > 0)) return lineHeight;
        const float size = std::max(1.0f, std::round(lineHeight * sizePerHeight_));
        return size / sizePerHeight_;
    }
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// The font file used for regular or bold text, or "" when none was found.
    /// Looks in the usual font folders of Linux distributions (no fontconfig).
    static std::string FindFont(bool bold);

    /// Whether a font was loaded (otherwise Draw does nothing).
    bool available() const { return regular_ != nullptr; }
    /// Draws a Text command (line height size.y; size.x, a layout width, is
    /// not needed: lines are never wrapped); box maps logical to output pixels.
    /// With direct set (a software surface DrawRuns can draw into), text that
    /// is not turned is drawn straight into it within clip; the renderer's
    /// queue must be flushed first.
    void Draw(const DrawCommand& cmd, const Letterbox& box, SDL_Surface* direct = nullptr, const SDL_Rect* clip = nullptr);
    /// Call once per each frame drawn: frees lines unused for maxIdleFrames.
    /// Lines of the text commands in list count as used (text that stays on
    /// screen is not redrawn while nothing near it changes); box is where
    /// list was drawn.
    void EndFrame(const DrawList* list = nullptr, const Letterbox* box = nullptr, int maxIdleFrames = 120);
    /// Drops every cached line (the renderer lost its textures).
    void Clear();
    size_t cachedLines() const { return lines_.size(); }
    /// Lines rendered through the font since the text was made.
    int64_t renderedLines() const { return rendered_; }

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        TintedRuns picture;
        bool triedTexture = false, triedPicture = false;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
        SdlTextureState state;
    };
    Line* Get(const char* text, size_t length, int size, bool bold, int outline, bool direct);
    TTF_Font* Font(bool bold, int size, int outline);
    // key_ for one line of text at a size.
    void MakeKey(const char* text, size_t length, int size, bool bold, int outline);
    // The font size and outline width Draw renders cmd at.
    bool SizeOf(const DrawCommand& cmd, const Letterbox& box, int& size, int& outline) const;
    // Line skip and height of a font size, in output pixels.
    struct Metrics {
        float skip = 0, height = 0;
    };
    const Metrics& MetricsOf(bool bold, int size);

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;  // same as regular_ (with a bold style) when no bold file exists
    bool ownBold_ = false;
    bool ttfStarted_ = false;
    // The settings last sent to each font, so unchanged ones are not re-sent
    // (changing size or outline flushes the font's glyph cache).
    struct FontState { int size = 0, outline = 0, style = 0; };
    FontState state_[2];
    float sizePerHeight_ = 1;   // font size that gives one pixel of line height
    std::unordered_map<std::string, Line> lines_;
    std::vector<Metrics> metrics_[2];  // by size, regular and bold
    std::string key_;  // reused lookup key
    int64_t frame_ = 0;
    int64_t rendered_ = 0;
};

}  // namespace lp
