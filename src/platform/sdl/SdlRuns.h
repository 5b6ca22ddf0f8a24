#pragma once
// Pictures kept for drawing straight into a software surface (the resized
// sprite copies, text lines): each pixel as a shade word (stretch::Word:
// the colour laid down, already scaled by its coverage, and what stays of
// the pixel below in the top byte), row by row as runs of see-through,
// opaque and soft pixels, storing only the pixels that show (and a long
// run of one opaque colour as one word). Drawing skips
// see-through runs, copies opaque ones and blends only soft edges, in
// integers; a tint or an alpha below one is applied while drawing, so one
// copy serves every colour. Each pixel depends only on its own place, so a
// part drawn under a clip is that part of the whole. Render thread only.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lp {

struct RunPicture {
    int w = 0, h = 0;
    struct Run {
        int x, n;      // first pixel of the row and count
        uint32_t tag;  // kNothing, kFinal, kFill (one colour, one word) or kSoft
        uint32_t at;   // first word in px (final and soft runs), or a fill's colour
    };
    static constexpr uint32_t kNothing = 0, kSoft = 1, kFinal = 2, kFill = 3;
    std::vector<Run> runs;
    std::vector<uint32_t> rowRuns;  // runs of row r: runs[rowRuns[r]] .. runs[rowRuns[r + 1]] - 1
    std::vector<uint32_t> px;

    /// Takes a w x h picture of straight-alpha ARGB words (alpha in the top byte).
    void Assign(const uint32_t* argb, int width, int height);
    size_t bytes() const {
        return px.capacity() * sizeof(uint32_t) + runs.capacity() * sizeof(Run) + rowRuns.capacity() * sizeof(uint32_t);
    }
};

/// Appends one row of w pixels to pic from their words and kinds (kNothing,
/// kFinal or kSoft per pixel; tags is reused as scratch): long runs of one
/// final word become fills. Final words carry 0xFF in the top byte, soft
/// ones are shade words.
void AppendRunRow(RunPicture& pic, const uint32_t* words, uint32_t* tags, int w);

/// A tint in bytes: colour and alpha multiply the picture's, as SDL's
/// colour and alpha modulation do; add lays the colour over what is below
/// without hiding it.
struct RunTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool add = false;
};

/// A run picture together with a copy of it baked under one tint: the tint
/// it was drawn with in two draws in a row, in different frames (a label's
/// colour, a sprite's steady fade; a fade that changes every frame is not
/// baked). Drawing with that tint then copies and blends the baked words
/// as an untinted picture, the same pixels as tinting each draw; any other
/// tint is applied while drawing.
struct TintedRuns {
    RunPicture picture;
    /// Makes picture from straight-alpha ARGB words; forgets the baked copy.
    void Assign(const uint32_t* argb, int width, int height);
    /// DrawRuns of picture; frame counts the caller's frames.
    void Draw(SDL_Surface* surface, const SDL_Rect& clip, int x, int y, RunTint tint, int64_t frame);
    size_t bytes() const { return picture.bytes() + baked_.bytes(); }
    /// Whether a baked copy is kept (for tests).
    bool baked() const { return bakedKey_ != kNone; }

private:
    static constexpr uint64_t kNone = ~uint64_t{0};
    RunPicture baked_;
    uint64_t bakedKey_ = kNone, lastKey_ = kNone;
    int64_t lastFrame_ = 0;
};

/// Whether DrawRuns can draw into surface (32-bit RGB, red in bits 16..23).
bool CanDrawRuns(const SDL_Surface* surface);

/// Draws pic with its top left pixel at (x, y) into surface, within clip.
void DrawRuns(SDL_Surface* surface, const SDL_Rect& clip, const RunPicture& pic, int x, int y, RunTint tint);

}  // namespace lp
