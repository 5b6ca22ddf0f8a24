#pragma once
// Which parts of the screen a new frame changes. The tracker keeps the last
// frame's draw list and compares the next one with it: a command that
// appears, disappears, changes in any way (place, size, angle, colour, text,
// texture pixels) or moves in the drawing order damages its old and new
// bounds; every other pixel is known to be the same picture, whatever the
// scene did to produce the list. So nothing that adds draw commands has to
// report its changes. Pure arithmetic on draw lists: no backend, no SDL.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Render.h"

namespace lp {

/// The number of lines of text and the most characters (UTF-8 code points) on one.
void TextLineCounts(const std::string& text, size_t& lines, size_t& longest);

/// The logical screen pixels (origin top left, y down) that command c can
/// touch, with a margin for sampling and rounding. Text is bounded without
/// measuring glyphs: no glyph of the game's font is wider than its line
/// height. w == 0 when the command covers nothing (empty size, clipped away).
Rect DrawBounds(const DrawCommand& c);

class DamageTracker {
public:
    /// Most rectangles a damage list holds; more are merged into them.
    static constexpr size_t kMaxRects = 12;

    /// Compares list with the list passed last time (then keeps a copy of
    /// it) and fills damage with rectangles in logical pixels, inside the
    /// screen, covering every pixel that may differ. A change hidden wholly
    /// under an opaque solid rectangle that both frames draw after it (the
    /// same rectangle, the same place in the order) damages nothing. Returns false, with
    /// damage empty, when the new frame is the same picture. The first call,
    /// a new screen size or clear colour, Invalidate, or changes covering
    /// most of the screen give one rectangle: the whole screen.
    bool Update(const DrawList& list, std::vector<Rect>& damage);
    /// The next Update damages the whole screen (the backend lost its picture).
    void Invalidate() { valid_ = false; }
    /// Whether the last Update damaged the whole screen.
    bool fullScreen() const { return full_; }

private:
    struct Keyed {
        uint64_t sig;
        uint32_t index;
    };
    void Damage(Rect r, std::vector<Rect>& damage) const;
    void FindCovers(const DrawList& list, size_t from);
    bool Covered(const Rect& r) const;
    bool Same(size_t oldIndex, size_t newIndex, const DrawList& list) const;
    void MatchMiddle(size_t begin, size_t oldEnd, size_t newEnd, const DrawList& list, std::vector<Rect>& damage);

    bool valid_ = false;
    bool full_ = false;
    DrawList prev_;
    // Texture version (and smooth flag) each command drew with: a texture's
    // pixels may change under the same pointer.
    std::vector<uint64_t> prevTexState_, texState_;
    // Scratch kept between frames so steady frames allocate nothing.
    std::vector<Keyed> oldKeys_, newKeys_;
    std::vector<uint32_t> matchOld_;  // per new command in the middle: matched old index, or none
    std::vector<uint8_t> oldMatched_;
    std::vector<uint32_t> tails_, tailIdx_, prevInLis_, order_;
    std::vector<uint8_t> inLis_;
    // Opaque solid rectangles drawn after every changed command, in both
    // frames alike (a bar across the top of the screen): whatever changes
    // wholly under one shows no change. Shrunk by a margin for rounding.
    std::vector<Rect> covers_;
};

}  // namespace lp
