#pragma once
// Which renderer the window draws with. Real GPU acceleration where there is
// one; SDL's software renderer otherwise, never a driver that emulates a GPU
// on the CPU (Mesa's llvmpipe starts a rasterising thread per core, costs
// more CPU than the software renderer for the same frame and adds tens of
// megabytes). Pure string logic, no SDL, so tests can check it.

#include <string_view>

namespace lp {

enum class RendererWish { Auto, Software, Gpu };

/// The wish named by the LP_RENDERER environment variable: "software",
/// "gpu" or unset/"auto" (anything else is Auto, and named in warning).
RendererWish ParseRendererWish(const char* value, bool& unknown);

/// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
/// runs on the CPU: llvmpipe, softpipe, swrast, SwiftShader and the like.
bool IsCpuRasterizer(std::string_view glRenderer);

}  // namespace lp
