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

namespace {

// The texels of a region as the filter reads them: a region position
// clamped into the region and then into the texture (straight alpha).
struct RegionTexels {
    const uint8_t* rgba;
    int texW, texH;
    SDL_Rect src;
    // Byte offset of region column x (clamped to the region, then the texture).
    size_t Column(int x) const { return static_cast<size_t>(std::clamp(src.x + std::clamp(x, 0, src.w - 1), 0, texW - 1)) * 4; }
    size_t Row(int y) const {
        return static_cast<size_t>(std::clamp(src.y + std::clamp(y, 0, src.h - 1), 0, texH - 1)) * static_cast<size_t>(texW) * 4;
    }
};

// The smallest box of region positions holding every texel that is not
// fully transparent: a tap reading only texels outside it adds nothing.
// Empty (x0 > x1) when the whole region is transparent.
struct AlphaBox {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 > x1; }
};

AlphaBox FindAlphaBox(const RegionTexels& t) {
    AlphaBox b{t.src.w, t.src.h, -1, -1};
    const bool inside = t.src.x >= 0 && t.src.y >= 0 && t.src.x + t.src.w <= t.texW && t.src.y + t.src.h <= t.texH;
    for (int y = 0; y < t.src.h; ++y) {
        const size_t row = t.Row(y);
        int first = -1, last = -1;
        if (inside) {
            const uint8_t* a = t.rgba + row + static_cast<size_t>(t.src.x) * 4 + 3;
            first = 0;
            while (first < t.src.w && !a[static_cast<size_t>(first) * 4]) ++first;
            if (first == t.src.w) continue;
            last = t.src.w - 1;
            while (!a[static_cast<size_t>(last) * 4]) --last;
        } else {
            for (int x = 0; x < t.src.w; ++x)
                if (t.rgba[row + t.Column(x) + 3]) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first < 0) continue;
        }
        b.x0 = std::min(b.x0, first);
        b.x1 = std::max(b.x1, last);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

// std::floor for the source positions of taps, which are far inside the
// range of an int; without SSE4.1 the library call costs more than a tap.
inline float Floor(float v) {
    if (!(std::fabs(v) < 1e9f)) return std::floor(v);
    const int i = static_cast<int>(v);
    return static_cast<float>(static_cast<float>(i) > v ? i - 1 : i);
}

// Four float lanes; each lane's arithmetic is the plain float arithmetic.
typedef float Lanes __attribute__((vector_size(16)));

// The region's texels as floats, converted once per copy: colour with a 1
// in the last lane (so one multiply by alpha times weight adds the
// premultiplied colour and the alpha together), and alpha. Texels outside
// the alpha box are transparent and left zero.
struct FloatTexels {
    std::vector<Lanes> colour;
    std::vector<float> alpha;
    int w = 0;

    void Fill(const RegionTexels& t, const AlphaBox& box) {
        w = t.src.w;
        const size_t n = static_cast<size_t>(t.src.w) * static_cast<size_t>(t.src.h);
        colour.assign(n, Lanes{0, 0, 0, 0});
        alpha.assign(n, 0.0f);
        for (int y = box.y0; y <= box.y1; ++y) {
            const size_t row = t.Row(y);
            for (int x = box.x0; x <= box.x1; ++x) {
                const uint8_t* p = t.rgba + row + t.Column(x);
                const size_t i = At(x, y);
                colour[i] = Lanes{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 1.0f};
                alpha[i] = static_cast<float>(p[3]);
            }
        }
    }
    size_t At(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x); }
    // acc gets texel i's colour times its alpha times weight, and its alpha times weight.
    void Add(size_t i, float weight, Lanes& acc) const {
        const float a = alpha[i] * weight;
        acc += colour[i] * Lanes{a, a, a, a};
    }
    // Big regions are rare; their scratch is not kept.
    void Release() {
        if (colour.size() <= (size_t{1} << 16)) return;
        colour = {};
        alpha = {};
    }
};

// The output word of accumulated premultiplied colour over taps taps.
inline uint32_t Finish(const Lanes& acc, int taps, bool grey) {
    const float a = acc[3] / static_cast<float>(taps);  // 0..255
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
    return (ai << 24) | (r << 16) | (g << 8) | b;
}

// One tap along one axis of a quad that is not turned: the two region
// positions it blends (clamped to the region) and their weights; one
// position of weight 1 when not smooth.
struct AxisTap {
    int at0, at1;
    float w0, w1;
};

}  // namespace

void SdlPrescaler::Resample(const std::vector<uint8_t>& rgba, int texW, int texH, const SDL_Rect& src, int w, int h,
                            int flip, bool grey, bool smooth, float rotation, int outW, int outH,
                            std::vector<uint32_t>& out) {
    out.assign(static_cast<size_t>(outW) * static_cast<size_t>(outH), 0);
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || texW <= 0 || texH <= 0) return;
    const RegionTexels texels{rgba.data(), texW, texH, src};
    const AlphaBox box = FindAlphaBox(texels);
    // A transparent region gives a transparent copy; so does every output
    // pixel whose taps read only transparent texels, which are skipped.
    if (box.Empty()) return;
    thread_local FloatTexels f;
    f.Fill(texels, box);
    const float sx = static_cast<float>(src.w) / static_cast<float>(w);
    const float sy = static_cast<float>(src.h) / static_cast<float>(h);
    const bool turned = rotation != 0;
    const float rad = rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Taps per axis: enough to cover the source footprint of a pixel when shrinking.
    const int tx = smooth ? std::max(1, static_cast<int>(std::ceil(sx))) : 1;
    const int ty = smooth ? std::max(1, static_cast<int>(std::ceil(sy))) : 1;
    const float ocx = static_cast<float>(outW) * 0.5f, ocy = static_cast<float>(outH) * 0.5f;
    const float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
    // Where tap i of a pixel sits within it, along each axis.
    thread_local std::vector<float> offX, offY;
    offX.resize(static_cast<size_t>(tx));
    offY.resize(static_cast<size_t>(ty));
    for (int i = 0; i < tx; ++i) offX[static_cast<size_t>(i)] = (static_cast<float>(i) + 0.5f) / static_cast<float>(tx);
    for (int j = 0; j < ty; ++j) offY[static_cast<size_t>(j)] = (static_cast<float>(j) + 0.5f) / static_cast<float>(ty);
    // The source position (u, v) of a tap given in output pixels from the
    // centre (px, py), turned back into the quad's frame and mirrored.
    auto sourceOf = [&](float px, float py, float& u, float& v) {
        float qx = turned ? px * cs + py * sn : px;
        float qy = turned ? -px * sn + py * cs : py;
        if (flip & SDL_FLIP_HORIZONTAL) qx = -qx;
        if (flip & SDL_FLIP_VERTICAL) qy = -qy;
        u = (qx + hw) * sx;
        v = (qy + hh) * sy;
    };

    if (!turned) {
        // Along each axis the taps depend on the column (or row) alone: work
        // them out once, and leave the columns and rows that read only
        // transparent texels empty.
        auto axis = [&](int n, int taps, const std::vector<float>& off, float centre, bool x,
                        std::vector<AxisTap>& tapsOut, int& first, int& last) {
            tapsOut.resize(static_cast<size_t>(n) * static_cast<size_t>(taps));
            first = n;
            last = -1;
            const int lo = x ? box.x0 : box.y0, hi = x ? box.x1 : box.y1;
            const int size = x ? src.w : src.h;
            for (int k = 0; k < n; ++k) {
                bool any = false;
                for (int i = 0; i < taps; ++i) {
                    const float p = static_cast<float>(k) + off[static_cast<size_t>(i)] - centre;
                    float u = 0, v = 0;
                    sourceOf(x ? p : 0.0f, x ? 0.0f : p, u, v);
                    float s = x ? u : v;
                    AxisTap& t = tapsOut[static_cast<size_t>(k) * static_cast<size_t>(taps) + static_cast<size_t>(i)];
                    int i0 = 0, i1 = 0;
                    if (!smooth) {
                        i0 = i1 = static_cast<int>(Floor(s));
                        t.w0 = 1;
                        t.w1 = 0;
                    } else {
                        s -= 0.5f;
                        const float fs = Floor(s);
                        const float d = s - fs;
                        i0 = static_cast<int>(fs);
                        i1 = i0 + 1;
                        t.w0 = 1 - d;
                        t.w1 = d;
                    }
                    // The filter clamps into the region (and the texels into the texture).
                    t.at0 = std::clamp(i0, 0, size - 1);
                    t.at1 = std::clamp(i1, 0, size - 1);
                    any = any || (t.at0 >= lo && t.at0 <= hi) || (t.at1 >= lo && t.at1 <= hi);
                }
                if (any) {
                    first = std::min(first, k);
                    last = k;
                }
            }
        };
        thread_local std::vector<AxisTap> cols, rows;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        axis(outW, tx, offX, ocx, true, cols, x0, x1);
        axis(outH, ty, offY, ocy, false, rows, y0, y1);
        for (int y = y0; y <= y1; ++y) {
            const AxisTap* rt = &rows[static_cast<size_t>(y) * static_cast<size_t>(ty)];
            uint32_t* line = &out[static_cast<size_t>(y) * static_cast<size_t>(outW)];
            for (int x = x0; x <= x1; ++x) {
                const AxisTap* ct = &cols[static_cast<size_t>(x) * static_cast<size_t>(tx)];
                Lanes acc{0, 0, 0, 0};
                for (int j = 0; j < ty; ++j) {
                    const AxisTap& r = rt[j];
                    const size_t r0 = f.At(0, r.at0), r1 = f.At(0, r.at1);
                    for (int i = 0; i < tx; ++i) {
                        const AxisTap& c = ct[i];
                        if (!smooth) {
                            f.Add(r0 + static_cast<size_t>(c.at0), 1, acc);
                            continue;
                        }
                        f.Add(r0 + static_cast<size_t>(c.at0), c.w0 * r.w0, acc);
                        f.Add(r0 + static_cast<size_t>(c.at1), c.w1 * r.w0, acc);
                        f.Add(r1 + static_cast<size_t>(c.at0), c.w0 * r.w1, acc);
                        f.Add(r1 + static_cast<size_t>(c.at1), c.w1 * r.w1, acc);
                    }
                }
                line[x] = Finish(acc, tx * ty, grey);
            }
        }
        f.Release();
        return;
    }

    // Turned: outside the quad is transparent, which gives its edges their
    // soft ramp. A tap reaches texels within a pixel and a half of its
    // source position, and a tap lies within 0.71 output pixels of its
    // pixel's centre along either of the quad's axes: pixels whose centre is
    // further than that from the alpha box read nothing and stay empty.
    const float reachU = 0.75f * sx + (smooth ? 1.5f : 1.0f), reachV = 0.75f * sy + (smooth ? 1.5f : 1.0f);
    const float boxU0 = static_cast<float>(box.x0) - reachU, boxU1 = static_cast<float>(box.x1 + 1) + reachU;
    const float boxV0 = static_cast<float>(box.y0) - reachV, boxV1 = static_cast<float>(box.y1 + 1) + reachV;
    const size_t stride = static_cast<size_t>(src.w);
    auto texel = [&](int x, int y, Lanes& acc, float weight) {
        if (x < 0 || y < 0 || x >= src.w || y >= src.h) return;
        f.Add(f.At(x, y), weight, acc);
    };
    for (int y = 0; y < outH; ++y) {
        uint32_t* line = &out[static_cast<size_t>(y) * static_cast<size_t>(outW)];
        for (int x = 0; x < outW; ++x) {
            float uc = 0, vc = 0;
            sourceOf(static_cast<float>(x) + 0.5f - ocx, static_cast<float>(y) + 0.5f - ocy, uc, vc);
            if (uc < boxU0 || uc > boxU1 || vc < boxV0 || vc > boxV1) continue;
            Lanes acc{0, 0, 0, 0};
            for (int j = 0; j < ty; ++j)
                for (int i = 0; i < tx; ++i) {
                    // The tap in output pixels from the centre.
                    const float px = static_cast<float>(x) + offX[static_cast<size_t>(i)] - ocx;
                    const float py = static_cast<float>(y) + offY[static_cast<size_t>(j)] - ocy;
                    float u = 0, v = 0;
                    sourceOf(px, py, u, v);  // source pixels within the region
                    if (!smooth) {
                        texel(static_cast<int>(Floor(u)), static_cast<int>(Floor(v)), acc, 1);
                        continue;
                    }
                    u -= 0.5f;
                    v -= 0.5f;
                    const float fu = Floor(u), fv = Floor(v);
                    const float du = u - fu, dv = v - fv;
                    const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
                    if (iu >= 0 && iv >= 0 && iu + 1 < src.w && iv + 1 < src.h) {
                        const size_t at = f.At(iu, iv);
                        f.Add(at, (1 - du) * (1 - dv), acc);
                        f.Add(at + 1, du * (1 - dv), acc);
                        f.Add(at + stride, (1 - du) * dv, acc);
                        f.Add(at + stride + 1, du * dv, acc);
                        continue;
                    }
                    texel(iu, iv, acc, (1 - du) * (1 - dv));
                    texel(iu + 1, iv, acc, du * (1 - dv));
                    texel(iu, iv + 1, acc, (1 - du) * dv);
                    texel(iu + 1, iv + 1, acc, du * dv);
                }
            line[x] = Finish(acc, tx * ty, grey);
        }
    }
    f.Release();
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
