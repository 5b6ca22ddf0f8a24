#include "platform/sdl/SdlRasterizer.h"

#include <algorithm>
#include <cmath>

namespace lp {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

void SdlRasterizer::Reset() {
    textures_.Clear();
    text_.Clear();
}

void SdlRasterizer::SetClip(const Rect& clip, const Letterbox& box) {
    // Everything is clipped to the picture so nothing spills into the letterbox.
    float x0 = box.x, y0 = box.y;
    float x1 = box.x + static_cast<float>(box.logicalWidth) * box.scale;
    float y1 = box.y + static_cast<float>(box.logicalHeight) * box.scale;
    if (clip.w > 0 && clip.h > 0) {
        x0 = std::max(x0, box.x + clip.x * box.scale);
        y0 = std::max(y0, box.y + clip.y * box.scale);
        x1 = std::min(x1, box.x + (clip.x + clip.w) * box.scale);
        y1 = std::min(y1, box.y + (clip.y + clip.h) * box.scale);
    }
    Rect want{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    if (clipSet_ && want == clip_) return;
    SDL_Rect r{static_cast<int>(std::floor(want.x)), static_cast<int>(std::floor(want.y)),
               static_cast<int>(std::ceil(want.x + want.w)) - static_cast<int>(std::floor(want.x)),
               static_cast<int>(std::ceil(want.y + want.h)) - static_cast<int>(std::floor(want.y))};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = want;
    clipSet_ = true;
}

Letterbox SdlRasterizer::Draw(const DrawList& list, int outputW, int outputH) {
    Letterbox box = Letterbox::Fit(outputW, outputH, list.width, list.height);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    const Color bg = list.clearColor;
    const bool letterboxed = box.x >= 0.5f || box.y >= 0.5f;
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_FRect pic{box.x, box.y, static_cast<float>(list.width) * box.scale,
                      static_cast<float>(list.height) * box.scale};
        SDL_RenderFillRectF(renderer_, &pic);
    } else {
        SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderClear(renderer_);
    }

    for (const DrawCommand& c : list.commands) {
        SetClip(c.clip, box);
        if (c.kind == DrawCommand::Kind::Text) {
            text_.Draw(c, box);
            continue;
        }
        SDL_Texture* tex = nullptr;
        SDL_Rect src{};
        const SDL_Rect* srcp = nullptr;
        if (c.kind == DrawCommand::Kind::Quad && c.texture) {
            tex = textures_.Get(*c.texture, c.grayscale, c.color, c.blend);
            src = {static_cast<int>(std::lround(c.src.x)), static_cast<int>(std::lround(c.src.y)),
                   static_cast<int>(std::lround(c.src.w)), static_cast<int>(std::lround(c.src.h))};
            srcp = &src;
        } else {
            Color col = c.color;
            if (c.grayscale) {
                float g = col.r * 0.299f + col.g * 0.587f + col.b * 0.114f;
                col = {g, g, g, col.a};
            }
            tex = textures_.White(col, c.blend);
        }
        if (!tex) continue;
        const float w = std::fabs(c.size.x) * box.scale, h = std::fabs(c.size.y) * box.scale;
        SDL_FRect dst{box.x + c.center.x * box.scale - w * 0.5f, box.y + c.center.y * box.scale - h * 0.5f, w, h};
        int flip = (c.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
        // The plain copy is much cheaper on the software renderer; rotation and flips need the Ex path.
        if (c.rotation == 0 && flip == 0)
            SDL_RenderCopyF(renderer_, tex, srcp, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, srcp, &dst, c.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    textures_.EndFrame();
    text_.EndFrame();
    return box;
}

}  // namespace lp
