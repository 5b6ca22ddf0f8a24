/*
 * Turns paint callbacks into named sprites and keeps them in one map for the life of the process.
 * Drawn builds on Cached, while ToSprite leaves caching to its caller.
 */
#include "art/ArtKit.h"

#include <cmath>
#include <map>

// Bits above the low 24 are ignored; 0xffd7b5 becomes about (1, 0.84, 0.71).
lp::Color ArtKit::Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

std::shared_ptr<lp::Sprite> ArtKit::ToSprite(const lp::PixelCanvas& canvas, const std::string& name, float worldWidth) {
    std::shared_ptr<lp::Texture> tex = canvas.ToTexture(2);
    // Density follows from the shrunken width: a 128 pixel canvas gives 64 pixels, and 64 / 0.6 is
    // about 107 pixels per unit.
    auto sprite = lp::Sprite::Whole(tex, static_cast<float>(tex->width()) / worldWidth);
    sprite->name = name;
    return sprite;
}

std::shared_ptr<lp::Sprite> ArtKit::Cached(const std::string& key,
                                           const std::function<std::shared_ptr<lp::Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<lp::Sprite>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<lp::Sprite> sprite = make();
    cache.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<lp::Sprite> ArtKit::Drawn(const std::string& key, int w, int h,
                                          const std::function<void(lp::PixelCanvas&)>& paint, int shrink) {
    return Cached(key, [&] {
        lp::PixelCanvas c(w, h);
        paint(c);
        auto sprite = lp::Sprite::Whole(c.ToTexture(shrink), 100);
        sprite->name = key;
        return sprite;
    });
}

void ArtKit::WithShadow(const std::function<void(lp::Vector2, lp::Color)>& shape, lp::Color colour) {
    // The shadow goes first so the shape covers it, and it fades with the shape: alpha 0.5 gives
    // 0.175.
    shape({2.5f, 3.0f}, lp::Color(0, 0, 0, 0.35f * colour.a));
    shape({0, 0}, colour);
}

std::vector<lp::Vector2> ArtKit::Arc(lp::Vector2 centre, float rx, float ry, float fromDeg, float toDeg, int n) {
    std::vector<lp::Vector2> pts;
    // Both ends are included, so n steps give n + 1 points: 180 to 450 degrees with n = 12 makes
    // 13 points, 22.5 degrees apart. n divides, so it must be at least 1.
    for (int i = 0; i <= n; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.0f;
        // Canvas y grows downwards; angles count counter-clockwise on screen.
        pts.push_back({centre.x + rx * std::cos(a), centre.y - ry * std::sin(a)});
    }
    return pts;
}
