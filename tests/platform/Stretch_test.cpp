// Large quads drawn straight into a software surface: a quad at its
// texture's own size copies texels (blending those with alpha), and any part
// of the surface drawn under a clip is what drawing all of it gives there;
// drawing through the kept copies gives the same pixels as drawing directly.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/SdlStretch.h"
#include "platform/sdl/SdlStretchCache.h"

using namespace lp;

namespace {

constexpr uint32_t kGround = 0xFF284060u;  // r 0x28, g 0x40, b 0x60

struct Surface {
    SDL_Surface* s;
    explicit Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, kGround);
    }
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t At(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
};

// A 6x4 texture: opaque texels, see-through ones and half-transparent ones.
std::shared_ptr<Texture> Mixed() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint8_t alpha = x % 3 == 0 ? 255 : x % 3 == 1 ? 128 : 0;
            px.insert(px.end(), {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(200 - 30 * y), 170, alpha});
        }
    return Texture::FromPixels(6, 4, std::move(px));
}

// A texel over the ground: its colour scaled by its alpha and rounded to a
// byte, plus the ground scaled by what the texel leaves of it, rounded.
uint32_t Expected(const Texture& t, int tx, int ty, uint32_t ground) {
    const uint8_t* p = t.pixels().data() + (ty * t.width() + tx) * 4;
    const double a = p[3] / 255.0;
    auto mix = [&](int shift, uint8_t v) {
        const long below = std::lround(static_cast<double>((ground >> shift) & 255) * (255 - p[3]) / 255.0);
        return static_cast<uint32_t>(std::min(255L, std::lround(v * a) + below)) << shift;
    };
    return (ground & 0xFF000000u) | mix(16, p[0]) | mix(8, p[1]) | mix(0, p[2]);
}

TEST(StretchQuad, AtItsOwnSizeItCopiesOpaqueTexelsAndBlendsTheRest) {
    ASSERT_EQ(SDL_Init(0), 0);
    Surface out(10, 8);
    ASSERT_TRUE(CanStretchInto(out.s));
    auto tex = Mixed();
    const SDL_Rect all{0, 0, 10, 8};
    ASSERT_TRUE(StretchQuad(out.s, all, *tex, {0, 0, 6, 4}, {3, 2, 6, 4}, 0, Color::White(), BlendMode::Alpha, false));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 3 && x < 9 && y >= 2 && y < 6;
            EXPECT_EQ(out.At(x, y), inside ? Expected(*tex, x - 3, y - 2, kGround) : kGround) << x << "," << y;
        }
}

// One texel at its own size over one ground pixel, every channel checked:
// soft texels round once per part, sums past a byte stop at 255.
TEST(StretchQuad, SoftTexelsRoundToTheNearestByteAndSumsStopAt255) {
    ASSERT_EQ(SDL_Init(0), 0);
    struct Case {
        const char* what;
        uint8_t r, g, b, a;
        uint32_t ground;
        BlendMode blend;
        uint32_t expected;
    };
    const Case cases[] = {
        {"opaque", 10, 200, 255, 255, 0xFF808080u, BlendMode::Alpha, 0xFF0AC8FFu},
        {"see-through", 10, 200, 255, 0, 0xFF808080u, BlendMode::Alpha, 0xFF808080u},
        // 255 * 0.2 = 51; 0xFF * 0.8 = 204; 0x10 * 0.8 = 12.8 -> 13.
        {"a fifth, over white and dark", 255, 0, 255, 51, 0xFFFF1010u, BlendMode::Alpha, 0xFFFF0D40u},
        {"one step of alpha", 255, 255, 255, 1, 0xFF000000u, BlendMode::Alpha, 0xFF010101u},
        {"nearly opaque over white", 255, 255, 255, 254, 0xFFFFFFFFu, BlendMode::Alpha, 0xFFFFFFFFu},
        // Adding keeps all of the ground: 0xC0 + 0x80 stops at 255.
        {"adding, bright over bright", 0x80, 0x40, 0, 255, 0xFFC0C0C0u, BlendMode::Additive, 0xFFFFFFC0u},
        {"adding half", 0x80, 0x40, 0, 128, 0xFF101010u, BlendMode::Additive, 0xFF503010u},
    };
    for (const Case& c : cases) {
        auto tex = Texture::FromPixels(1, 1, {c.r, c.g, c.b, c.a});
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, c.ground);
        StretchQuad(s, {0, 0, 1, 1}, *tex, {0, 0, 1, 1}, {0, 0, 1, 1}, 0, Color::White(), c.blend, false);
        EXPECT_EQ(*static_cast<const uint32_t*>(s->pixels), c.expected) << c.what;
        SDL_FreeSurface(s);
    }
}

TEST(StretchQuad, DrawingUnderAClipGivesThatPartOfTheWholeDrawing) {
    ASSERT_EQ(SDL_Init(0), 0);
    auto tex = Mixed();
    struct Case {
        const char* what;
        Rect src;
        SDL_FRect dst;
        Color tint;
    };
    const Case cases[] = {
        {"own size", {0, 0, 6, 4}, {2, 1, 6, 4}, Color::White()},
        {"part of the texture at its size", {1, 1, 4, 3}, {0, 0, 4, 3}, Color::White()},
        {"own size, tinted", {0, 0, 6, 4}, {2, 1, 6, 4}, Color(1, 0.5f, 0.5f, 0.8f)},
        {"stretched", {0, 0, 6, 4}, {0.5f, 0.25f, 9, 7}, Color::White()},
    };
    const SDL_Rect clips[] = {{0, 0, 3, 8}, {3, 0, 7, 3}, {3, 3, 7, 5}};
    for (const Case& c : cases) {
        Surface whole(10, 8), parts(10, 8);
        const SDL_Rect all{0, 0, 10, 8};
        StretchQuad(whole.s, all, *tex, c.src, c.dst, 0, c.tint, BlendMode::Alpha, false);
        for (const SDL_Rect& clip : clips) StretchQuad(parts.s, clip, *tex, c.src, c.dst, 0, c.tint, BlendMode::Alpha, false);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) EXPECT_EQ(parts.At(x, y), whole.At(x, y)) << c.what << " at " << x << "," << y;
    }
}

// A ground that is not one colour, so blending shows what lay below.
void Paint(Surface& s, uint32_t seed) {
    for (int y = 0; y < s.s->h; ++y)
        for (int x = 0; x < s.s->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.s->pixels) + y * s.s->pitch)[x] = 0xFF000000u | (seed >> 8);
        }
}

TEST(StretchCache, KeptCopiesDrawTheSamePixelsFrameAfterFrame) {
    ASSERT_EQ(SDL_Init(0), 0);
    auto tex = Mixed();
    SdlStretchCache cache;
    const SDL_FRect dst{1.5f, 0.25f, 17, 11};  // stretched, soft and see-through texels included
    const SDL_Rect clips[] = {{0, 0, 20, 12}, {4, 2, 6, 5}, {0, 6, 20, 6}, {13, 0, 7, 12}};
    // Kept from the third frame a quad is drawn the same way; new pixels
    // (frame 3) are a new quad, kept from its own third frame.
    const size_t copies[] = {0, 0, 1, 1, 1, 2};
    for (int frame = 0; frame < 6; ++frame) {
        if (frame == 3) tex->MutablePixels()[0] = 17;  // new pixels: the kept copy must not be used
        for (const SDL_Rect& clip : clips) {
            Surface direct(20, 12), kept(20, 12);
            Paint(direct, static_cast<uint32_t>(frame * 7 + clip.x));
            Paint(kept, static_cast<uint32_t>(frame * 7 + clip.x));
            StretchQuad(direct.s, clip, *tex, {0, 0, 6, 4}, dst, SDL_FLIP_HORIZONTAL, Color::White(), BlendMode::Alpha,
                        false);
            cache.Draw(kept.s, clip, *tex, {0, 0, 6, 4}, dst, SDL_FLIP_HORIZONTAL, Color::White(), BlendMode::Alpha, false);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(kept.At(x, y), direct.At(x, y)) << "frame " << frame << " clip " << clip.x << "," << clip.y
                                                              << " at " << x << "," << y;
        }
        cache.EndFrame();
        EXPECT_EQ(cache.copies(), copies[frame]) << "frame " << frame;
    }
    cache.EndFrame(0, 0);
    EXPECT_EQ(cache.copies(), 0u) << "the byte budget drops copies";
}

// A sky of flat bands with a soft-edged moon: long rows of one colour are
// kept as one word each, and the kept copy still draws what stretching draws,
// under any clip.
TEST(StretchCache, FlatPaintIsKeptOnceARunAndDrawsTheSamePixels) {
    ASSERT_EQ(SDL_Init(0), 0);
    std::vector<uint8_t> px;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool moon = (x - 28) * (x - 28) + (y - 8) * (y - 8) < 20;
            const uint8_t band = static_cast<uint8_t>(40 + 10 * (y / 4));
            px.insert(px.end(), {moon ? uint8_t{250} : band, moon ? uint8_t{240} : uint8_t{30}, uint8_t{90},
                                 static_cast<uint8_t>(moon && y % 2 ? 160 : 255)});
        }
    auto tex = Texture::FromPixels(40, 20, std::move(px));
    const SDL_FRect dst{0, 0, 120, 60};  // three times the texture
    SdlStretchCache cache;
    const SDL_Rect clips[] = {{0, 0, 120, 60}, {10, 5, 70, 20}, {75, 0, 45, 60}};
    for (int frame = 0; frame < 4; ++frame) {
        for (const SDL_Rect& clip : clips) {
            Surface direct(120, 60), kept(120, 60);
            Paint(direct, static_cast<uint32_t>(frame + clip.x));
            Paint(kept, static_cast<uint32_t>(frame + clip.x));
            StretchQuad(direct.s, clip, *tex, {0, 0, 40, 20}, dst, 0, Color::White(), BlendMode::Alpha, false);
            cache.Draw(kept.s, clip, *tex, {0, 0, 40, 20}, dst, 0, Color::White(), BlendMode::Alpha, false);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 120; ++x)
                    ASSERT_EQ(kept.At(x, y), direct.At(x, y)) << "frame " << frame << " clip " << clip.x << "," << clip.y
                                                              << " at " << x << "," << y;
        }
        cache.EndFrame();
    }
    ASSERT_EQ(cache.copies(), 1u);
    // Word by word it would hold 120 x 60 words; the bands' rows hold a few each.
    EXPECT_LT(cache.bytes(), 120u * 60u * 4u / 2u);
}

}  // namespace
