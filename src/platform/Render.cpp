/*
 * Builds textures and sprites and recycles draw commands between frames. Texture pixels are either
 * stored at creation or, for a deferred texture, painted on first read through Paint. DrawList
 * moves commands between its live list and a spare stack, so Truncate feeds later Add calls.
 */
#include "platform/Render.h"

#include <atomic>

namespace lp {

// Starts at 1, so no texture shares the default id 0 until the counter wraps.
static std::atomic<uint64_t> g_nextTextureId{1};

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    return FromPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->id_ = g_nextTextureId++;
    rgba.resize(static_cast<size_t>(width) * height * 4, 0);
    t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<std::vector<uint8_t>()> paint) {
    // An empty paint_ means already painted, so without a painter the pixels are stored now, all
    // zero.
    if (!paint) return FromPixels(width, height, {});
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->id_ = g_nextTextureId++;
    t->paint_ = std::move(paint);
    return t;
}

void Texture::Paint() const {
    std::function<std::vector<uint8_t>()> paint = std::move(paint_);
    // Cleared before the call, so painted() is already true while paint runs and a read from
    // inside it does not recurse.
    paint_ = nullptr;
    pixels_ = paint();
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, Rect rect, Vector2 pivot, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(tex);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> tex, float ppu) {
    // Sizes are read before tex is moved away; a null texture gives an empty rect.
    Rect r{0, 0, static_cast<float>(tex ? tex->width() : 0), static_cast<float>(tex ? tex->height() : 0)};
    return Create(std::move(tex), r, {0.5f, 0.5f}, ppu);
}

DrawCommand& DrawList::Add(DrawCommand::Kind kind) {
    if (spare_.empty()) {
        commands.emplace_back().kind = kind;
        return commands.back();
    }
    DrawCommand& c = commands.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    // Saves the string's buffer from the reset below.
    std::string text = std::move(c.text);
    text.clear();
    c = DrawCommand{};
    c.kind = kind;
    c.text = std::move(text);
    return c;
}

void DrawList::Truncate(size_t n) {
    // Dropping from the back leaves the earliest on top: cutting 5 to 3 spares command 4, then 3,
    // and Add reuses 3 first.
    while (commands.size() > n) {
        spare_.push_back(std::move(commands.back()));
        commands.pop_back();
    }
}

}  // namespace lp
