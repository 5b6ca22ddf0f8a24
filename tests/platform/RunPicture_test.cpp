// Pictures drawn straight into a software surface as runs: opaque pixels are
// copied, see-through ones left alone and soft ones blended; a tint changes
// colour and coverage; a part drawn under a clip is that part of the whole;
// and the rows blended several pixels at a time give exactly what blending
// each pixel gives.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlRuns.h"
#include "platform/sdl/SdlStretch.h"

using namespace lp;

namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, uint32_t seed) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        // A ground that is not one colour, so blending shows what lay below.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                At(x, y) = 0xFF000000u | (seed >> 8);
            }
    }
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& At(int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }
};

// 7 x 3 straight-alpha ARGB: see-through, opaque and soft pixels in runs of
// each kind, the soft ones at several alphas.
std::vector<uint32_t> Sample() {
    const uint32_t alphas[] = {0, 0, 255, 255, 40, 128, 254};
    std::vector<uint32_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint32_t a = alphas[(x + y) % 7];
            px.push_back((a << 24) | (static_cast<uint32_t>(30 * x + 20) << 16) | (static_cast<uint32_t>(200 - 40 * y) << 8) |
                         static_cast<uint32_t>(90 + 20 * x));
        }
    return px;
}

uint32_t Channel(uint32_t v, int shift) { return (v >> shift) & 255; }

TEST(RunPicture, OpaquePixelsAreCopiedSoftOnesBlendedAndSeeThroughOnesLeftAlone) {
    ASSERT_EQ(SDL_Init(0), 0);
    const std::vector<uint32_t> px = Sample();
    RunPicture pic;
    pic.Assign(px.data(), 7, 3);
    // Only the pixels that show are kept.
    size_t showing = 0;
    for (uint32_t v : px) showing += (v >> 24) != 0;
    EXPECT_EQ(pic.px.size(), showing);

    Surface ground(10, 5, 3), out(10, 5, 3);
    ASSERT_TRUE(CanDrawRuns(out.s));
    DrawRuns(out.s, {0, 0, 10, 5}, pic, 2, 1, {});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 9 && y >= 1 && y < 4;
            const uint32_t below = ground.At(x, y);
            if (!inside) {
                EXPECT_EQ(out.At(x, y), below) << x << "," << y;
                continue;
            }
            const uint32_t v = px[static_cast<size_t>((y - 1) * 7 + (x - 2))], a = v >> 24;
            for (int shift : {16, 8, 0}) {
                // The colour scaled by its alpha, rounded, plus the ground scaled by what is left, rounded.
                const long want = std::min(255L, std::lround(Channel(v, shift) * a / 255.0) +
                                                     std::lround(Channel(below, shift) * (255.0 - a) / 255.0));
                EXPECT_EQ(Channel(out.At(x, y), shift), static_cast<uint32_t>(want))
                    << x << "," << y << " alpha " << a << " channel " << shift;
            }
        }
}

TEST(RunPicture, ATintScalesColourAndCoverageAndAddingKeepsTheGround) {
    ASSERT_EQ(SDL_Init(0), 0);
    const std::vector<uint32_t> px = Sample();
    RunPicture pic;
    pic.Assign(px.data(), 7, 3);
    struct Case {
        const char* what;
        RunTint tint;
    };
    const Case cases[] = {
        {"faded", {255, 255, 255, 204, false}},
        {"tinted", {255, 128, 30, 255, false}},
        {"tinted and faded", {90, 200, 255, 100, false}},
        {"added", {255, 255, 255, 255, true}},
        {"added, tinted and faded", {200, 100, 50, 150, true}},
    };
    for (const Case& c : cases) {
        Surface ground(7, 3, 11), out(7, 3, 11);
        DrawRuns(out.s, {0, 0, 7, 3}, pic, 0, 0, c.tint);
        const double ta = c.tint.a / 255.0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) {
                const uint32_t v = px[static_cast<size_t>(y * 7 + x)], below = ground.At(x, y);
                const double a = (v >> 24) / 255.0 * ta;
                const uint8_t mul[] = {c.tint.r, c.tint.g, c.tint.b};
                int k = 0;
                for (int shift : {16, 8, 0}) {
                    // The ideal blend in real numbers; each rounding step may cost a little.
                    const double colour = Channel(v, shift) * (mul[k++] / 255.0) * a;
                    const double ideal = std::min(255.0, colour + Channel(below, shift) * (c.tint.add ? 1.0 : 1.0 - a));
                    EXPECT_NEAR(static_cast<double>(Channel(out.At(x, y), shift)), ideal, 2.0)
                        << c.what << " at " << x << "," << y << " channel " << shift;
                }
            }
    }
}

TEST(RunPicture, APartDrawnUnderAClipIsThatPartOfTheWhole) {
    ASSERT_EQ(SDL_Init(0), 0);
    const std::vector<uint32_t> px = Sample();
    RunPicture pic;
    pic.Assign(px.data(), 7, 3);
    const SDL_Rect clips[] = {{0, 0, 3, 6}, {3, 0, 3, 2}, {3, 2, 9, 4}, {6, 0, 6, 2}};
    struct Place {
        int x, y;
        RunTint tint;
    };
    // Inside, hanging off the left and top edges, and tinted.
    const Place places[] = {{2, 1, {}}, {-3, -1, {}}, {4, 2, {200, 100, 255, 180, false}}};
    for (const Place& p : places) {
        Surface whole(12, 6, 5), parts(12, 6, 5);
        DrawRuns(whole.s, {0, 0, 12, 6}, pic, p.x, p.y, p.tint);
        for (const SDL_Rect& clip : clips) DrawRuns(parts.s, clip, pic, p.x, p.y, p.tint);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(parts.At(x, y), whole.At(x, y)) << "picture at " << p.x << "," << p.y << ", pixel " << x << "," << y;
    }
}

// A picture drawn with one tint frame after frame is baked under it from
// its second frame; the baked copy draws the pixels tinting each draw gives,
// and a tint that changes every frame is never baked.
TEST(RunPicture, ASteadyTintIsBakedAndDrawsThePixelsTintingGives) {
    ASSERT_EQ(SDL_Init(0), 0);
    const std::vector<uint32_t> px = Sample();
    struct Case {
        const char* what;
        RunTint tint;
    };
    const Case cases[] = {
        {"faded", {255, 255, 255, 204, false}},
        {"tinted", {255, 243, 196, 255, false}},
        {"added and faded", {255, 200, 120, 160, true}},
    };
    const SDL_Rect clips[] = {{0, 0, 9, 5}, {0, 0, 4, 5}, {4, 1, 5, 3}};
    for (const Case& c : cases) {
        TintedRuns runs;
        runs.Assign(px.data(), 7, 3);
        RunPicture plain;
        plain.Assign(px.data(), 7, 3);
        for (int frame = 1; frame <= 3; ++frame) {
            // Drawn twice in a frame (two damaged parts): that alone bakes nothing.
            for (const SDL_Rect& clip : clips) {
                Surface kept(9, 5, static_cast<uint32_t>(frame)), each(9, 5, static_cast<uint32_t>(frame));
                runs.Draw(kept.s, clip, 1, 1, c.tint, frame);
                DrawRuns(each.s, clip, plain, 1, 1, c.tint);
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < 9; ++x)
                        ASSERT_EQ(kept.At(x, y) & 0xFFFFFFu, each.At(x, y) & 0xFFFFFFu)
                            << c.what << " frame " << frame << " at " << x << "," << y;
            }
            EXPECT_EQ(runs.baked(), frame >= 2) << c.what << " frame " << frame;
        }
    }
    TintedRuns fading;
    fading.Assign(px.data(), 7, 3);
    Surface out(9, 5, 1);
    for (int frame = 1; frame <= 5; ++frame) {
        const RunTint tint{255, 255, 255, static_cast<uint8_t>(250 - 20 * frame), false};
        fading.Draw(out.s, {0, 0, 9, 5}, 0, 0, tint, frame);
        fading.Draw(out.s, {0, 0, 9, 5}, 0, 0, tint, frame);
    }
    EXPECT_FALSE(fading.baked()) << "a fade that changes every frame";
}

// A long run of one opaque colour is kept as its colour alone; drawn plain, tinted
// or through its baked copy it gives what each of its pixels would.
TEST(RunPicture, ALongRunOfOneColourIsKeptOnceAndDrawsLikeItsPixels) {
    ASSERT_EQ(SDL_Init(0), 0);
    // Two rows: a soft pixel, 30 opaque pixels of one colour, 5 of another, a soft one.
    std::vector<uint32_t> px;
    for (int y = 0; y < 2; ++y) {
        px.push_back(0x80FF0000u);
        for (int x = 0; x < 30; ++x) px.push_back(0xFF20A040u);
        for (int x = 0; x < 5; ++x) px.push_back(0xFF102030u + static_cast<uint32_t>(x));
        px.push_back(0x400000FFu);
    }
    const int w = 37;
    TintedRuns runs;
    runs.Assign(px.data(), w, 2);
    EXPECT_EQ(runs.picture.px.size(), 2u * (1 + 5 + 1)) << "the 30 pixels of one colour keep their colour in their run";
    const RunTint tints[] = {{}, {255, 255, 255, 204, false}, {255, 128, 30, 255, false}, {200, 100, 50, 150, true}};
    for (const RunTint& tint : tints) {
        const uint32_t mr = stretch::Div255(tint.r * uint32_t{tint.a}), mg = stretch::Div255(tint.g * uint32_t{tint.a}),
                       mb = stretch::Div255(tint.b * uint32_t{tint.a});
        for (int frame = 1; frame <= 2; ++frame) {  // tinted, then through the baked copy
            Surface ground(w + 4, 4, 7), out(w + 4, 4, 7);
            runs.Draw(out.s, {0, 0, w + 4, 4}, 2, 1, tint, frame);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t v = px[static_cast<size_t>(y * w + x)], a = v >> 24;
                    // The pixel's own word, as Assign makes it.
                    const uint32_t word =
                        a == 255 ? v
                                 : ((255 - a) << 24) | (stretch::Div255(((v >> 16) & 255) * a) << 16) |
                                       (stretch::Div255(((v >> 8) & 255) * a) << 8) | stretch::Div255((v & 255) * a);
                    const uint32_t want = stretch::Blend(
                        stretch::TintWord(word, a == 255, mr, mg, mb, tint.a, tint.add), ground.At(x + 2, y + 1));
                    ASSERT_EQ(out.At(x + 2, y + 1) & 0xFFFFFFu, want & 0xFFFFFFu)
                        << "tint " << int(tint.r) << "," << int(tint.a) << " frame " << frame << " at " << x << "," << y;
                }
        }
    }
}

TEST(RunPicture, RowsBlendedTogetherMatchEachPixelBlendedAlone) {
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    // Lengths around the four pixels done at once, so every tail is covered.
    for (int n = 0; n <= 11; ++n) {
        std::vector<uint32_t> w(static_cast<size_t>(n)), d(static_cast<size_t>(n));
        for (int round = 0; round < 50; ++round) {
            for (int i = 0; i < n; ++i) {
                w[static_cast<size_t>(i)] = next();
                d[static_cast<size_t>(i)] = next();
            }
            // Keeps at the ends of their range too.
            if (n > 0) w[0] = (w[0] & 0x00FFFFFFu) | (round % 2 ? 0xFF000000u : 0u);
            std::vector<uint32_t> together = d, tinted = d;
            stretch::BlendRow(w.data(), together.data(), n);
            const uint32_t mr = next() & 255, mg = next() & 255, mb = next() & 255, ma = next() & 255;
            const bool final = round % 3 == 0, add = round % 4 == 1;
            stretch::BlendRowTinted(w.data(), tinted.data(), n, final, mr, mg, mb, ma, add);
            for (int i = 0; i < n; ++i) {
                const size_t k = static_cast<size_t>(i);
                ASSERT_EQ(together[k], stretch::Blend(w[k], d[k])) << "length " << n << " pixel " << i;
                ASSERT_EQ(tinted[k], stretch::Blend(stretch::TintWord(w[k], final, mr, mg, mb, ma, add), d[k]))
                    << "length " << n << " pixel " << i << " tinted";
            }
        }
    }
}

}  // namespace
