#include "platform/sdl/SdlPrescaler.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlTextureMap.h"

namespace lp {

size_t SdlPrescaler::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h, k.quarter, static_cast<int>(k.flags)})
        h = (h ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

SdlPrescaler::~SdlPrescaler() { Clear(); }

void SdlPrescaler::Clear() {
    DropAllTextures(entries_);
    runEntries_.clear();
    bytes_ = 0;
}

void SdlPrescaler::Resample(const std::vector<uint8_t>& rgba, int texW, int texH, const SDL_Rect& src, int w, int h,
                            int flip, bool grey, bool smooth, float rotation, int outW, int outH,
                            std::vector<uint32_t>& out) {
    out.assign(static_cast<size_t>(outW) * static_cast<size_t>(outH), 0);
    const float sx = static_cast<float>(src.w) / static_cast<float>(w);
    const float sy = static_cast<float>(src.h) / static_cast<float>(h);
    const bool turned = rotation != 0;
    const float rad = rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Taps per axis: enough to cover the source footprint of a pixel when shrinking.
    const int tx = smooth ? std::max(1, static_cast<int>(std::ceil(sx))) : 1;
    const int ty = smooth ? std::max(1, static_cast<int>(std::ceil(sy))) : 1;
    auto texel = [&](int x, int y, float* acc, float weight) {
        if (turned) {
            // Outside a turned quad is transparent, which gives its edges their soft ramp.
            if (x < 0 || y < 0 || x >= src.w || y >= src.h) return;
        } else {
            x = std::clamp(x, 0, src.w - 1);
            y = std::clamp(y, 0, src.h - 1);
        }
        x = std::clamp(src.x + x, 0, texW - 1);
        y = std::clamp(src.y + y, 0, texH - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(texW) + static_cast<size_t>(x)) * 4];
        const float a = p[3] * weight;
        acc[0] += p[0] * a;
        acc[1] += p[1] * a;
        acc[2] += p[2] * a;
        acc[3] += a;
    };
    const float ocx = static_cast<float>(outW) * 0.5f, ocy = static_cast<float>(outH) * 0.5f;
    const float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < ty; ++j)
                for (int i = 0; i < tx; ++i) {
                    // The tap in output pixels from the centre, turned back into the quad's frame.
                    float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(tx) - ocx;
                    float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ty) - ocy;
                    float qx = turned ? px * cs + py * sn : px;
                    float qy = turned ? -px * sn + py * cs : py;
                    if (flip & SDL_FLIP_HORIZONTAL) qx = -qx;
                    if (flip & SDL_FLIP_VERTICAL) qy = -qy;
                    float u = (qx + hw) * sx, v = (qy + hh) * sy;  // source pixels within the region
                    if (!smooth) {
                        texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)), acc, 1);
                        continue;
                    }
                    u -= 0.5f;
                    v -= 0.5f;
                    const float fu = std::floor(u), fv = std::floor(v);
                    const float du = u - fu, dv = v - fv;
                    const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
                    texel(iu, iv, acc, (1 - du) * (1 - dv));
                    texel(iu + 1, iv, acc, du * (1 - dv));
                    texel(iu, iv + 1, acc, (1 - du) * dv);
                    texel(iu + 1, iv + 1, acc, du * dv);
                }
            const float a = acc[3] / static_cast<float>(tx * ty);  // 0..255
            uint32_t r = 0, g = 0, b = 0;
            // Channels are never negative: adding a half and truncating rounds them.
            if (acc[3] > 0) {
                const float inv = 1.0f / acc[3];
                r = static_cast<uint32_t>(std::min(255.0f, acc[0] * inv) + 0.5f);
                g = static_cast<uint32_t>(std::min(255.0f, acc[1] * inv) + 0.5f);
                b = static_cast<uint32_t>(std::min(255.0f, acc[2] * inv) + 0.5f);
            }
            if (grey) r = g = b = (r * 77 + g * 150 + b * 29 + 128) >> 8;
            const uint32_t ai = static_cast<uint32_t>(std::min(255.0f, a) + 0.5f);
            out[static_cast<size_t>(y) * static_cast<size_t>(outW) + static_cast<size_t>(x)] =
                (ai << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

int SdlPrescaler::TurnQuarters(float rotation, int w, int h) {
    // Angles in steps that move the quad's corners by at most half a pixel
    // (a quarter degree at the finest), so a sprite that keeps turning finds
    // its copies again instead of resampling every frame.
    float turn = std::fmod(rotation, 360.0f);
    if (turn < 0) turn += 360.0f;
    const float radius = 0.5f * std::sqrt(static_cast<float>(w) * static_cast<float>(w) + static_cast<float>(h) * static_cast<float>(h));
    const int step = std::clamp(static_cast<int>(114.0f / std::max(radius, 1.0f)), 1, 16);  // quarter degrees
    return (static_cast<int>(std::lround(turn * 4 / static_cast<float>(step))) * step) % 1440;
}

SdlPrescaler::Key SdlPrescaler::KeyFor(const Texture& tex, bool grey, const SDL_Rect& src, int w, int h, int flip,
                                       float rotation, int& outW, int& outH) const {
    const int quarter = TurnQuarters(rotation, w, h);
    rotation = static_cast<float>(quarter) * 0.25f;
    if (quarter == 0) {
        outW = w;
        outH = h;
    } else {
        const float rad = rotation * kDeg2Rad, ac = std::fabs(std::cos(rad)), as = std::fabs(std::sin(rad));
        // Whole pixels around the turned quad, with the same parity as the quad so its centre stays put.
        outW = static_cast<int>(std::ceil(static_cast<float>(w) * ac + static_cast<float>(h) * as)) + 2;
        outH = static_cast<int>(std::ceil(static_cast<float>(w) * as + static_cast<float>(h) * ac)) + 2;
        outW += (outW - w) & 1;
        outH += (outH - h) & 1;
    }
    return {tex.id(), src.x, src.y, src.w, src.h, w, h, quarter, static_cast<uint8_t>((flip & 3) | (grey ? 4 : 0))};
}

bool SdlPrescaler::DrawInto(SDL_Surface* surface, const SDL_Rect& clip, const Texture& tex, bool grey,
                            const SDL_Rect& src, int w, int h, int flip, float rotation, float cx, float cy,
                            RunTint tint) {
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || tex.width() <= 0 || tex.height() <= 0) return false;
    if (tex.pixels().size() < static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height()) * 4) return false;
    int outW = 0, outH = 0;
    const Key key = KeyFor(tex, grey, src, w, h, flip, rotation, outW, outH);
    RunEntry& e = runEntries_[key];
    e.lastUsed = frame_;
    if (e.version != tex.version()) {
        Resample(tex.pixels(), tex.width(), tex.height(), src, w, h, flip, grey, tex.smooth,
                 static_cast<float>(key.quarter) * 0.25f, outW, outH, scratch_);
        e.picture.Assign(scratch_.data(), outW, outH);
        e.version = tex.version();
    }
    e.picture.Draw(surface, clip, static_cast<int>(std::lround(cx - static_cast<float>(outW) * 0.5f)),
                   static_cast<int>(std::lround(cy - static_cast<float>(outH) * 0.5f)), tint, frame_);
    // A tint baked on the way changes the copy's size.
    const size_t bytes = e.picture.bytes();
    if (bytes != e.bytes) {
        bytes_ -= std::min(bytes_, e.bytes);
        e.bytes = bytes;
        bytes_ += bytes;
    }
    return true;
}

SDL_Texture* SdlPrescaler::Get(const Texture& tex, bool grey, const SDL_Rect& src, int w, int h, int flip,
                               float rotation, Color color, BlendMode blend, int& outW, int& outH) {
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || tex.width() <= 0 || tex.height() <= 0) return nullptr;
    if (tex.pixels().size() < static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height()) * 4) return nullptr;
    const Key key = KeyFor(tex, grey, src, w, h, flip, rotation, outW, outH);
    rotation = static_cast<float>(key.quarter) * 0.25f;
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    if (!e.texture || e.version != tex.version()) {
        if (!e.texture) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, outW, outH);
            if (!e.texture) {
                entries_.erase(key);
                return nullptr;
            }
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.state = {};
            e.bytes = static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4;
            bytes_ += e.bytes;
        }
        Resample(tex.pixels(), tex.width(), tex.height(), src, w, h, flip, grey, tex.smooth, rotation, outW, outH,
                 scratch_);
        SDL_UpdateTexture(e.texture, nullptr, scratch_.data(), outW * 4);
        e.version = tex.version();
    }
    e.state.Apply(e.texture, color, blend);
    return e.texture;
}

void SdlPrescaler::EndFrame(int maxIdleFrames, size_t maxBytes) {
    ++frame_;
    if (frame_ % 30 != 0) return;
    // Copies of what stays on screen are not used while nothing near them
    // changes, so age alone would throw away what is still shown: keep them
    // a long while, and hold the whole cache under a byte budget instead,
    // dropping the least recently used first.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            Drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = runEntries_.begin(); it != runEntries_.end();) {
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            bytes_ -= std::min(bytes_, it->second.bytes);
            it = runEntries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= maxBytes) return;
    struct Aged {
        int64_t used;
        Key key;
        bool runs;
    };
    std::vector<Aged> byAge;
    byAge.reserve(entries_.size() + runEntries_.size());
    for (const auto& [key, e] : entries_) byAge.push_back({e.lastUsed, key, false});
    for (const auto& [key, e] : runEntries_) byAge.push_back({e.lastUsed, key, true});
    std::sort(byAge.begin(), byAge.end(), [](const Aged& a, const Aged& b) { return a.used < b.used; });
    for (const Aged& old : byAge) {
        if (bytes_ <= maxBytes * 3 / 4) break;
        if (old.runs) {
            auto it = runEntries_.find(old.key);
            bytes_ -= std::min(bytes_, it->second.bytes);
            runEntries_.erase(it);
        } else {
            auto it = entries_.find(old.key);
            Drop(it->second);
            entries_.erase(it);
        }
    }
}

void SdlPrescaler::Drop(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    bytes_ -= std::min(bytes_, e.bytes);
    e.bytes = 0;
}

}  // namespace lp
