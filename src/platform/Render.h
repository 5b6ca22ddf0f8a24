#pragma once
// What can be drawn: textures made from pixels, sprites (regions of a
// texture), sprite renderers and world-space text, and the draw list that a
// video backend turns into pixels. The core builds the draw list; backends
// only rasterise it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace lp {

/// RGBA8 pixels (row 0 at the top), shared by sprites. Change pixels through
/// MutablePixels() so backends see the new version.
class Texture {
public:
    static std::shared_ptr<Texture> Create(int width, int height);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// A texture of that size whose pixels paint gives the first time they
    /// are read (a large picture that may never be shown holds no memory
    /// until it is). paint runs once, on the thread that reads first; its
    /// result is sized to the texture as FromPixels does.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<std::vector<uint8_t>()> paint);
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    /// Bumped on every MutablePixels() call.
    uint64_t version() const { return version_; }
    const std::vector<uint8_t>& pixels() const {
        if (paint_) Paint();
        return pixels_;
    }
    std::vector<uint8_t>& MutablePixels() {
        if (paint_) Paint();
        ++version_;
        return pixels_;
    }
    /// False while a deferred texture's pixels have not been asked for.
    bool painted() const { return !paint_; }
    /// Smooth (bilinear) or nearest sampling when scaled.
    bool smooth = true;

private:
    Texture() = default;
    void Paint() const;
    int width_ = 0, height_ = 0;
    uint64_t id_ = 0, version_ = 1;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<std::vector<uint8_t>()> paint_;
};

/// A region of a texture with a pivot and a pixels-per-unit density.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                    ///< in texture pixels, origin top left
    Vector2 pivot{0.5f, 0.5f};    ///< normalised within rect, (0,0) bottom left
    float pixelsPerUnit = 100;
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    /// A sprite covering a whole texture.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> tex, float pixelsPerUnit = 100);
    /// Size in world units at scale 1.
    Vector2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

enum class BlendMode : uint8_t { Alpha, Additive };

/// Base of everything drawn in world space. Draw order: sortingLayer, then
/// sortingOrder, then creation order.
class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    BlendMode blend = BlendMode::Alpha;
    /// Grey-scale drawing (the "disabled" material).
    bool grayscale = false;
    std::string TypeName() const override { return "Renderer"; }
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    std::string TypeName() const override { return "SpriteRenderer"; }
};

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

/// Text drawn in world space; characterSize is the world height of one line
/// at scale 1.
class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 0.3f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    /// Outline drawn around glyphs for legibility on busy backgrounds.
    Color outline = Color(0, 0, 0, 0.6f);
    std::string TypeName() const override { return "TextMesh"; }
};

/// One thing to draw, in screen pixels (origin top left, y down), already
/// sorted back to front.
// SdlRasterizer::Snapped copies these field by field: a new field goes there too.
struct DrawCommand {
    enum class Kind : uint8_t { Quad, Text, Rect } kind = Kind::Quad;
    // Quad: a textured region; Rect: a solid rectangle (texture null).
    std::shared_ptr<Texture> texture;
    Rect src;                 ///< texture pixels
    Vector2 center;           ///< screen pixels
    Vector2 size;             ///< screen pixels (negative flips)
    float rotation = 0;       ///< degrees, clockwise on screen
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;
    bool grayscale = false;
    // Text: string drawn with its anchor point at center, line height size.y.
    std::string text;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    Color outline = Color::Clear();
    /// Clip rectangle in screen pixels (w = 0: none).
    Rect clip;
};

struct DrawList {
    int width = 0, height = 0;   ///< screen pixels
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    void Clear() { Truncate(0); }
    /// Appends a default command of kind, reusing the storage (text
    /// capacity) of one that Truncate dropped, so steady frames allocate
    /// nothing. The reference lasts until the list next changes size.
    DrawCommand& Add(DrawCommand::Kind kind);
    /// Drops every command after the first n, keeping their storage for Add.
    void Truncate(size_t n);

private:
    std::vector<DrawCommand> spare_;
};

}  // namespace lp
