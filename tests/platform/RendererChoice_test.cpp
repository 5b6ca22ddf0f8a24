// Choosing the window's renderer: what LP_RENDERER asks for, and which
// OpenGL drivers only emulate a GPU on the CPU.

#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.h"

using namespace lp;

TEST(RendererChoice, TheWishComesFromTheEnvironment) {
    struct Case {
        const char* value;
        RendererWish wish;
        bool unknown;
    };
    // The null row stands for an unset variable and gives Auto without complaint, just like an
    // empty value. Letter case does not matter, and a word that is not recognised falls back to
    // Auto but raises the unknown flag.
    const Case cases[] = {
        {nullptr, RendererWish::Auto, false},  {"", RendererWish::Auto, false},
        {"auto", RendererWish::Auto, false},   {"software", RendererWish::Software, false},
        {"SOFTWARE", RendererWish::Software, false}, {"gpu", RendererWish::Gpu, false},
        {"Gpu", RendererWish::Gpu, false},     {"opengl", RendererWish::Auto, true},
    };
    for (const Case& c : cases) {
        // Goes in as the opposite of what is expected, so a parser that leaves the flag untouched
        // fails. For "gpu" it starts as true and must come back false.
        bool unknown = !c.unknown;
        EXPECT_EQ(ParseRendererWish(c.value, unknown), c.wish) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(unknown, c.unknown) << (c.value ? c.value : "(unset)");
    }
}

TEST(RendererChoice, CpuRasterisersAreToldFromRealGpus) {
    struct Case {
        const char* name;
        bool cpu;
    };
    // The Radeon name contains "LLVM" too, so matching that word alone would take a real GPU for a
    // CPU rasteriser.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsCpuRasterizer(c.name), c.cpu) << c.name;
}
