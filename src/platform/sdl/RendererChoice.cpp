/*
 * Turns the requested renderer name into a wish and spots CPU rasterisers by name, ignoring case
 * in both.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lp {

RendererWish ParseRendererWish(const char* value, bool& unknown) {
    unknown = false;
    if (!value || !*value) return RendererWish::Auto;
    std::string v(value);
    for (char& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (v == "software" || v == "sw") return RendererWish::Software;
    if (v == "gpu" || v == "accelerated") return RendererWish::Gpu;
    // An unrecognised word still yields Auto, with unknown telling the caller; null and empty text
    // count as unset.
    if (v != "auto") unknown = true;
    return RendererWish::Auto;
}

bool IsCpuRasterizer(std::string_view glRenderer) {
    std::string r(glRenderer);
    for (char& ch : r) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Matched as substrings, because drivers append details to the name, such as a library
    // version.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe",
                             "microsoft basic render", "gdi generic"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace lp
