/*
 * Keeps one SDL copy of each texture asked for, with separate copies for its colour and grey
 * forms. Get finds or makes the entry, has Upload convert and send the pixels when the version
 * differs, then has Apply set tint and blending. Each entry records what SDL was last told, so a
 * repeated draw with the same settings costs no SDL calls. EndFrame advances the frame counter
 * that ages entries, while the white texture lives outside the map and stays until Clear.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlTextureMap.h"

namespace lp {
namespace {

// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// RGBA bytes to the renderer's native ARGB words, optionally as luminance.
void Convert(const std::vector<uint8_t>& rgba, std::vector<uint32_t>& out, size_t count, bool grey) {
    out.resize(count);
    const uint8_t* p = rgba.data();
    for (size_t i = 0; i < count; ++i, p += 4) {
        uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
        // The weights add up to 256, so the shift by 8 divides by their sum and 128 rounds: white
        // stays 255, pure red gives 77.
        if (grey) r = g = b = (r * 77 + g * 150 + b * 29 + 128) >> 8;
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

SdlTextureCache::~SdlTextureCache() { Clear(); }

void SdlTextureCache::Clear() {
    DropAllTextures(entries_);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    white_ = {};
}

bool SdlTextureCache::Upload(Entry& e, const Texture& tex, bool grayscale) {
    const size_t count = static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height());
    // Refuses a texture whose pixel buffer is shorter than its size claims, since Convert reads
    // four bytes for each of count pixels.
    if (count == 0 || tex.pixels().size() < count * 4) return false;
    // An SDL texture cannot change size, so only an equal size lets the existing one be refilled.
    if (e.texture && (e.width != tex.width() || e.height != tex.height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex.width(),
                                      tex.height());
        if (!e.texture) {
            Log::Error("renderer: cannot create a " + std::to_string(tex.width()) + "x" +
                       std::to_string(tex.height()) + " texture: " + SDL_GetError());
            return false;
        }
        e.width = tex.width();
        e.height = tex.height();
        // A new texture has no tint yet, so the record must start afresh too, or Apply would skip
        // calls the texture needs.
        e.state = {};
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    // Reused between uploads to save allocations; SDL_UpdateTexture copies the words, so the next
    // upload may overwrite them.
    static thread_local std::vector<uint32_t> scratch;
    Convert(tex.pixels(), scratch, count, grayscale);
    SDL_UpdateTexture(e.texture, nullptr, scratch.data(), tex.width() * 4);
    SDL_SetTextureScaleMode(e.texture, tex.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    e.smooth = tex.smooth;
    e.version = tex.version();
    return true;
}

void SdlTextureState::Apply(SDL_Texture* texture, Color color, BlendMode b) {
    uint32_t m = (uint32_t{ToByte(color.r)} << 24) | (uint32_t{ToByte(color.g)} << 16) |
                 (uint32_t{ToByte(color.b)} << 8) | ToByte(color.a);
    if (m != mod) {
        SDL_SetTextureColorMod(texture, static_cast<uint8_t>(m >> 24), static_cast<uint8_t>(m >> 16),
                               static_cast<uint8_t>(m >> 8));
        SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(m));
        mod = m;
    }
    if (b != blend) {
        SDL_SetTextureBlendMode(texture, b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        blend = b;
    }
}

SDL_Texture* SdlTextureCache::Get(const Texture& tex, bool grayscale, Color color, BlendMode blend) {
    // Texture id 7 uses key 14 in colour and 15 in grey.
    Entry& e = entries_[tex.id() * 2 + (grayscale ? 1 : 0)];
    e.lastUsed = frame_;
    // A failed version is not tried again, which also keeps the log quiet; new pixels bring a new
    // version and another attempt.
    if (e.failed && e.version == tex.version()) return nullptr;
    if (!e.texture || e.version != tex.version()) {
        if (!Upload(e, tex, grayscale)) {
            e.failed = true;
            e.version = tex.version();
            return nullptr;
        }
        e.failed = false;
    }
    if (e.smooth != tex.smooth) {
        SDL_SetTextureScaleMode(e.texture, tex.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        e.smooth = tex.smooth;
    }
    e.state.Apply(e.texture, color, blend);
    return e.texture;
}

SDL_Texture* SdlTextureCache::White(Color color, BlendMode blend) {
    if (!white_.texture) {
        white_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!white_.texture) return nullptr;
        const uint32_t px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_.texture, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
        white_.state = {};
    }
    white_.state.Apply(white_.texture, color, blend);
    return white_.texture;
}

void SdlTextureCache::EndFrame(int maxIdleFrames) {
    ++frame_;
    // Sweeps only every 60th frame, so entries can outlive the limit a little: with a limit of
    // 300, one last used in frame 10 survives the sweep at 300 and goes at 360.
    if (frame_ % 60 != 0) return;
    DropIdleTextures(entries_, frame_, maxIdleFrames);
}

}  // namespace lp
