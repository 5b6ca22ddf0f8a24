#include "platform/sdl/SdlRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlStretch.h"

namespace lp {
namespace {

// Clamping comes first so the rounded value fits a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Quads covering at least this many output pixels are stretched, not resampled into a cached copy.
constexpr float kStretchArea = 256.0f * 256.0f;

}  // namespace

SdlRasterizer::SdlRasterizer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer), prescaled_(renderer) {
    // Unset, empty or starting with '0' leaves the log off, so both "0" and "01" disable it.
    const char* log = std::getenv("LP_DRAW_STATS");
    logStats_ = log && *log && *log != '0';
    SDL_RendererInfo info{};
    // A failed query counts as not software, which leaves textured quads on the general texture
    // route.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRasterizer::Reset() {
    textures_.Clear();
    text_.Clear();
    prescaled_.Clear();
    stretched_.Clear();
}

bool SdlRasterizer::DrawPrescaled(const DrawCommand& c, const SDL_FRect& dst, int flip) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    // Even screen-sized quads take this path: SDL's own scaled copy samples
    // differently when clipped, so redrawing part of the screen would not
    // match drawing all of it.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    SDL_Rect src{static_cast<int>(std::lround(c.src.x)), static_cast<int>(std::lround(c.src.y)),
                 static_cast<int>(std::lround(c.src.w)), static_cast<int>(std::lround(c.src.h))};
    const bool turned = std::fmod(c.rotation, 360.0f) != 0;
    const bool direct = surface_ && CanDrawRuns(surface_);
    // The plain blit is already fast, unless tinted, faded or added (then SDL blends pixel by pixel, slowly).
    const bool plain = c.blend == BlendMode::Alpha && ToByte(c.color.r) == 255 && ToByte(c.color.g) == 255 &&
                       ToByte(c.color.b) == 255 && ToByte(c.color.a) == 255;
    if (!turned && !flip && w == src.w && h == src.h && (plain || !direct)) return false;
    int ow = 0, oh = 0;
    if (direct) {
        // Straight into the surface: SDL's blending of a tinted or faded
        // copy goes through its slowest per-pixel path.
        SDL_RenderFlush(renderer_);  // what came before must be in the surface first
        return prescaled_.DrawInto(surface_, clipRect_, *c.texture, c.grayscale, src, w, h, flip, c.rotation,
                                   dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f,
                                   {ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a),
                                    c.blend == BlendMode::Additive});
    }
    SDL_Texture* tex = prescaled_.Get(*c.texture, c.grayscale, src, w, h, flip, c.rotation, c.color, c.blend, ow, oh);
    if (!tex) return false;
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    SDL_Rect at{static_cast<int>(std::lround(cx - static_cast<float>(ow) * 0.5f)),
                static_cast<int>(std::lround(cy - static_cast<float>(oh) * 0.5f)), ow, oh};
    SDL_RenderCopy(renderer_, tex, nullptr, &at);
    return true;
}

namespace {

// std::round as a library call costs more than the rest of the snapping;
// pixel coordinates fit an int64 many times over.
float Nearest(float v) {
    if (!(std::fabs(v) < 1e15f)) return v;
    return v >= 0 ? static_cast<float>(static_cast<int64_t>(v + 0.5f)) : -static_cast<float>(static_cast<int64_t>(0.5f - v));
}

float Byte(float v) { return v >= 0 && v <= 1 ? Nearest(v * 255.0f) / 255.0f : v; }
Color Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// One axis of a quad on whole output pixels: its size rounded, its first
// pixel edge rounded. centre and size are logical; origin and scale place
// them on the output. Returns false when they are not finite numbers.
bool SnapAxis(float& centre, float& size, float origin, float scale) {
    const float len = std::fabs(size) * scale;
    if (!std::isfinite(len) || !std::isfinite(centre) || !(len > 0)) return false;
    const float whole = Nearest(len);  // under half a pixel: nothing, as SDL's copies draw it
    const float first = Nearest(origin + centre * scale - len * 0.5f);
    centre = (first + whole * 0.5f - origin) / scale;
    size = std::copysign(whole / scale, size);
    return true;
}

}  // namespace

// The software path draws on whole pixels anyway: SDL's copies land on whole
// pixels, resized copies are made at whole sizes and stepped angles, tints
// are bytes and fonts have whole sizes. Putting every command there first
// makes two frames that give the same pixels compare equal, so motion
// smaller than a pixel, a turn within one angle step or a fade within one
// tint step draws nothing; and stretched quads keep their copies.
const DrawList& SdlRasterizer::Snapped(const DrawList& list, const Letterbox& box) {
    DrawList& out = snapped_;
    out.width = list.width;
    out.height = list.height;
    out.clearColor = list.clearColor;
    const size_t n = list.commands.size();
    if (out.commands.size() > n) out.Truncate(n);
    while (out.commands.size() < n) out.Add(DrawCommand::Kind::Quad);
    const float g = box.scale > 0 ? box.scale : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        DrawCommand& c = out.commands[i];
        const DrawCommand& from = list.commands[i];
        // Field by field: steady frames keep the same texture and text, and
        // copying those anyway would cost two atomic operations and a compare each.
        c.kind = from.kind;
        if (c.texture != from.texture) c.texture = from.texture;
        c.src = from.src;
        c.center = from.center;
        c.size = from.size;
        c.rotation = from.rotation;
        c.color = Bytes(from.color);
        c.blend = from.blend;
        c.grayscale = from.grayscale;
        if (c.text != from.text) c.text = from.text;
        c.anchor = from.anchor;
        c.bold = from.bold;
        c.outline = Bytes(from.outline);
        c.clip = from.clip;
        if (c.kind == DrawCommand::Kind::Text) {
            if (!std::isfinite(c.center.x) || !std::isfinite(c.center.y) || !(c.size.y > 0)) continue;
            c.center.x = (Nearest(box.x + c.center.x * g) - box.x) / g;
            c.center.y = (Nearest(box.y + c.center.y * g) - box.y) / g;
            c.size.y = text_.WholeLineHeight(c.size.y * g) / g;
            continue;
        }
        Vector2 centre = c.center, size = c.size;
        if (!SnapAxis(centre.x, size.x, box.x, g) || !SnapAxis(centre.y, size.y, box.y, g)) continue;
        c.center = centre;
        c.size = size;
        if (c.rotation != 0 && std::isfinite(c.rotation) && std::fmod(c.rotation, 360.0f) != 0) {
            const int w = static_cast<int>(std::lround(std::fabs(size.x) * g));
            const int h = static_cast<int>(std::lround(std::fabs(size.y) * g));
            c.rotation = static_cast<float>(SdlPrescaler::TurnQuarters(c.rotation, w, h)) * 0.25f;
        }
    }
    return out;
}

// Intersects the picture, the command's clip and the damaged region in output pixels, and calls
// SDL only when the result differs from the last one.
void SdlRasterizer::SetClip(const Rect& clip, const Letterbox& box) {
    // Everything is clipped to the picture so nothing spills into the letterbox.
    float x0 = box.x, y0 = box.y;
    float x1 = box.x + static_cast<float>(box.logicalWidth) * box.scale;
    float y1 = box.y + static_cast<float>(box.logicalHeight) * box.scale;
    // A clip without positive width and height means the command is not clipped, rather than
    // hidden.
    if (clip.w > 0 && clip.h > 0) {
        x0 = std::max(x0, box.x + clip.x * box.scale);
        y0 = std::max(y0, box.y + clip.y * box.scale);
        x1 = std::min(x1, box.x + (clip.x + clip.w) * box.scale);
        y1 = std::min(y1, box.y + (clip.y + clip.h) * box.scale);
    }
    if (region_) {
        x0 = std::max(x0, static_cast<float>(region_->x));
        y0 = std::max(y0, static_cast<float>(region_->y));
        x1 = std::min(x1, static_cast<float>(region_->x + region_->w));
        y1 = std::min(y1, static_cast<float>(region_->y + region_->h));
    }
    // Rectangles that do not overlap would give a negative size here; it is held at zero.
    Rect want{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    // clipSet_ is false at the start of a pass because DrawPass changes SDL's clip itself, which
    // makes clip_ stale.
    if (clipSet_ && want == clip_) return;
    // Rounded outwards so partly covered pixels stay inside: x 10.4 with width 20.2 ends at 30.6
    // and becomes 10..31, 21 pixels wide.
    SDL_Rect r{static_cast<int>(std::floor(want.x)), static_cast<int>(std::floor(want.y)),
               static_cast<int>(std::ceil(want.x + want.w)) - static_cast<int>(std::floor(want.x)),
               static_cast<int>(std::ceil(want.y + want.h)) - static_cast<int>(std::floor(want.y))};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = want;
    // Kept for StretchQuad, which writes to the surface directly and so is not held back by SDL's
    // clip.
    clipRect_ = r;
    clipSet_ = true;
}

bool SdlRasterizer::BackgroundCovers(const DrawList& list, const Letterbox& box, const Rect& reach,
                                     const SDL_Rect& region) const {
    if (!software_ || !surface_ || bounds_.size() != list.commands.size()) return false;
    // The first command that reaches the part: a large stretched quad whose kept copy is opaque there.
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const Rect& b = bounds_[i];
        if (!(b.w > 0) || b.x >= reach.x + reach.w || b.y >= reach.y + reach.h || b.x + b.w <= reach.x ||
            b.y + b.h <= reach.y)
            continue;
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Quad || !c.texture || c.clip.w > 0 || std::fmod(c.rotation, 360.0f) != 0)
            return false;
        const float w = std::fabs(c.size.x) * box.scale, h = std::fabs(c.size.y) * box.scale;
        if (w * h < kStretchArea) return false;
        const SDL_FRect dst{box.x + c.center.x * box.scale - w * 0.5f, box.y + c.center.y * box.scale - h * 0.5f, w, h};
        const int flip = (c.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
        return stretched_.Covers(surface_, *c.texture, c.src, dst, flip, c.color, c.blend, c.grayscale, region);
    }
    return false;
}

void SdlRasterizer::DrawPass(const DrawList& list, const Letterbox& box, const SDL_Rect* region) {
    region_ = region;
    clipSet_ = false;
    const Color bg = list.clearColor;
    SDL_FRect pic{box.x, box.y, static_cast<float>(list.width) * box.scale, static_cast<float>(list.height) * box.scale};
    // The region of a damaged part in logical pixels, to skip commands that cannot reach it.
    Rect reach{};
    if (region) {
        reach = {(static_cast<float>(region->x) - box.x) / box.scale, (static_cast<float>(region->y) - box.y) / box.scale,
                 static_cast<float>(region->w) / box.scale, static_cast<float>(region->h) / box.scale};
        SDL_RenderSetClipRect(renderer_, region);
        // The clear colour only shows where no opaque background covers the part.
        if (!BackgroundCovers(list, box, reach, *region)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
            SDL_RenderFillRect(renderer_, region);
        }
    } else if (box.x >= 0.5f || box.y >= 0.5f) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderFillRectF(renderer_, &pic);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_RenderClear(renderer_);
    }

    const std::vector<Rect>& bounds = bounds_;
    const bool haveBounds = region && bounds.size() == list.commands.size();
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (haveBounds) {
            const Rect& b = bounds[i];
            if (!(b.w > 0) || b.x >= reach.x + reach.w || b.y >= reach.y + reach.h || b.x + b.w <= reach.x ||
                b.y + b.h <= reach.y)
                continue;
        }
        SetClip(c.clip, box);
        if (c.kind == DrawCommand::Kind::Text) {
            if (software_ && surface_ && CanDrawRuns(surface_)) {
                SDL_RenderFlush(renderer_);  // what came before must be in the surface first
                text_.Draw(c, box, surface_, &clipRect_);
            } else {
                text_.Draw(c, box);
            }
            continue;
        }
        const float w = std::fabs(c.size.x) * box.scale, h = std::fabs(c.size.y) * box.scale;
        SDL_FRect dst{box.x + c.center.x * box.scale - w * 0.5f, box.y + c.center.y * box.scale - h * 0.5f, w, h};
        int flip = (c.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
        if (software_ && c.kind == DrawCommand::Kind::Quad && c.texture) {
            // Screen-sized quads (backgrounds) are stretched straight into the
            // surface: a resized copy of them would cost megabytes.
            if (surface_ && w * h >= kStretchArea && std::fmod(c.rotation, 360.0f) == 0 && CanStretchInto(surface_)) {
                SDL_RenderFlush(renderer_);  // what came before must be in the surface first
                stretched_.Draw(surface_, clipRect_, *c.texture, c.src, dst, flip, c.color, c.blend, c.grayscale);
                continue;
            }
            if (DrawPrescaled(c, dst, flip)) continue;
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
            if (software_ && c.rotation == 0) {
                // A plain fill: the software renderer's stretched copy of a
                // texture rounds its edges differently when clipped.
                SDL_SetRenderDrawBlendMode(renderer_, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                                      : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a));
                SDL_RenderFillRectF(renderer_, &dst);
                continue;
            }
            tex = textures_.White(col, c.blend);
        }
        if (!tex) continue;
        // The plain copy is much cheaper on the software renderer; rotation and flips need the Ex path.
        if (c.rotation == 0 && flip == 0)
            SDL_RenderCopyF(renderer_, tex, srcp, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, srcp, &dst, c.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    region_ = nullptr;
}

void SdlRasterizer::EndFrame(const DrawList& list) {
    textures_.EndFrame();
    text_.EndFrame(&list, &box_);
    prescaled_.EndFrame();
    stretched_.EndFrame();
}

Letterbox SdlRasterizer::Draw(const DrawList& list, int outputW, int outputH) {
    box_ = Letterbox::Fit(outputW, outputH, list.width, list.height);
    DrawPass(list, box_, nullptr);
    EndFrame(list);
    return box_;
}

// Logs the difference since the previous log, then moves the baseline field by field, leaving out
// the lastDrawn list.
void SdlRasterizer::LogStats() {
    DrawStats d;
    d.frames = stats_.frames - logged_.frames;
    d.drawn = stats_.drawn - logged_.drawn;
    d.whole = stats_.whole - logged_.whole;
    d.pixels = stats_.pixels - logged_.pixels;
    logged_.frames = stats_.frames;
    logged_.drawn = stats_.drawn;
    logged_.whole = stats_.whole;
    logged_.pixels = stats_.pixels;
    // At least 1 by 1 so the percentage cannot divide by zero. For a 1000 by 500 output, 3,000,000
    // pixels over 60 frames come to 10%.
    const double screen = static_cast<double>(std::max(1, outputW_)) * static_cast<double>(std::max(1, outputH_));
    Log::Message("draw: " + std::to_string(d.drawn) + " of " + std::to_string(d.frames) + " frames drawn, " +
                 std::to_string(d.whole) + " whole, " +
                 std::to_string(static_cast<int>(100.0 * d.pixels / screen / static_cast<double>(std::max<int64_t>(1, d.frames)))) +
                 "% of the screen a frame");
}

bool SdlRasterizer::DrawChanges(const DrawList& list, int outputW, int outputH, std::vector<SDL_Rect>& changed,
                                bool whole) {
    const bool drew = DrawChangesNow(list, outputW, outputH, changed, whole);
    ++stats_.frames;
    stats_.outputPixels = static_cast<double>(outputW) * static_cast<double>(outputH);
    stats_.keptBytes = stretched_.bytes();
    stats_.prescaledBytes = prescaled_.bytes();
    stats_.lastDrawn.clear();
    if (drew) {
        ++stats_.drawn;
        for (const SDL_Rect& r : changed) {
            stats_.pixels += static_cast<double>(r.w) * static_cast<double>(r.h);
            stats_.lastDrawn.push_back(
                {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
        }
    }
    if (logStats_ && stats_.frames % 60 == 0) LogStats();
    return drew;
}

bool SdlRasterizer::DrawChangesNow(const DrawList& list, int outputW, int outputH, std::vector<SDL_Rect>& changed,
                                   bool whole) {
    changed.clear();
    if (outputW != outputW_ || outputH != outputH_) {
        damage_.Invalidate();
        outputW_ = outputW;
        outputH_ = outputH;
    }
    if (software_) {
        const DrawList& snapped = Snapped(list, Letterbox::Fit(outputW, outputH, list.width, list.height));
        return DrawSnapped(snapped, outputW, outputH, changed, whole);
    }
    return DrawSnapped(list, outputW, outputH, changed, whole);
}

bool SdlRasterizer::DrawSnapped(const DrawList& list, int outputW, int outputH, std::vector<SDL_Rect>& changed,
                                bool whole) {
    if (!damage_.Update(list, damageRects_) && !fullRedraw) return false;
    if (fullRedraw || whole || damage_.fullScreen()) {
        Draw(list, outputW, outputH);
        changed.push_back({0, 0, outputW, outputH});
        ++stats_.whole;
        return true;
    }
    box_ = Letterbox::Fit(outputW, outputH, list.width, list.height);
    bounds_.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) bounds_[i] = DrawBounds(list.commands[i]);
    // Whole output pixels around each damaged part, with room for rounding.
    const int px0 = static_cast<int>(std::floor(box_.x)), py0 = static_cast<int>(std::floor(box_.y));
    const int px1 = static_cast<int>(std::ceil(box_.x + static_cast<float>(list.width) * box_.scale));
    const int py1 = static_cast<int>(std::ceil(box_.y + static_cast<float>(list.height) * box_.scale));
    for (const Rect& r : damageRects_) {
        const int x0 = std::max(px0, static_cast<int>(std::floor(box_.x + r.x * box_.scale)) - 2);
        const int y0 = std::max(py0, static_cast<int>(std::floor(box_.y + r.y * box_.scale)) - 2);
        const int x1 = std::min(px1, static_cast<int>(std::ceil(box_.x + (r.x + r.w) * box_.scale)) + 2);
        const int y1 = std::min(py1, static_cast<int>(std::ceil(box_.y + (r.y + r.h) * box_.scale)) + 2);
        if (x1 <= x0 || y1 <= y0) continue;
        changed.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    for (const SDL_Rect& region : changed) DrawPass(list, box_, &region);
    EndFrame(list);
    return !changed.empty();
}

}  // namespace lp
