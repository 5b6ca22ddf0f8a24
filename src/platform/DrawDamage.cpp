#include "platform/DrawDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>

namespace lp {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
// Changes covering more of the screen than this are drawn as one full frame.
constexpr float kFullShare = 0.55f;
// Rectangles closer than this (logical pixels) are merged when their union
// adds little they do not cover already: one larger rectangle costs less
// than two passes over the draw list, but the box around a diagonal row of
// small changes (the aiming dots) would be mostly pixels that did not change.
constexpr float kNear = 8;
// How far inside an opaque rectangle's edges (logical pixels) a change must
// stay to count as hidden: the window may show the logical screen at a
// quarter of its size, where a logical pixel rounds to a fraction of one.
constexpr float kCoverMargin = 8;
// The most pixels a merge may add that neither rectangle covers: about what
// one more pass over the draw list costs.
constexpr float kMergeSlack = 48 * 48;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0x100000001B3ull;
}
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t MixRect(uint64_t h, const Rect& r) { return Mix(Mix(Mix(Mix(h, Bits(r.x)), Bits(r.y)), Bits(r.w)), Bits(r.h)); }
uint64_t MixColor(uint64_t h, const Color& c) { return Mix(Mix(Mix(Mix(h, Bits(c.r)), Bits(c.g)), Bits(c.b)), Bits(c.a)); }

uint64_t TexState(const DrawCommand& c) {
    return c.texture ? (c.texture->version() << 1) | (c.texture->smooth ? 1 : 0) : 0;
}

uint64_t Signature(const DrawCommand& c, uint64_t texState) {
    uint64_t h = static_cast<uint64_t>(c.kind) | (static_cast<uint64_t>(c.blend) << 8) |
                 (static_cast<uint64_t>(c.grayscale) << 16) | (static_cast<uint64_t>(c.anchor) << 24) |
                 (static_cast<uint64_t>(c.bold) << 32);
    h = Mix(h, reinterpret_cast<uintptr_t>(c.texture.get()));
    h = Mix(h, texState);
    h = MixRect(h, c.src);
    h = Mix(Mix(h, Bits(c.center.x)), Bits(c.center.y));
    h = Mix(Mix(h, Bits(c.size.x)), Bits(c.size.y));
    h = Mix(h, Bits(c.rotation));
    h = MixColor(h, c.color);
    h = MixColor(h, c.outline);
    h = MixRect(h, c.clip);
    if (!c.text.empty()) h = Mix(h, std::hash<std::string_view>{}(c.text));
    return h;
}

bool Equal(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.texture == b.texture && a.src == b.src && a.center.x == b.center.x &&
           a.center.y == b.center.y && a.size.x == b.size.x && a.size.y == b.size.y && a.rotation == b.rotation &&
           a.color == b.color && a.blend == b.blend && a.grayscale == b.grayscale && a.anchor == b.anchor &&
           a.bold == b.bold && a.outline == b.outline && a.clip == b.clip && a.text == b.text;
}

bool Empty(const Rect& r) { return !(r.w > 0 && r.h > 0); }

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(const Rect& a, const Rect& b) {
    return a.x - kNear <= b.x + b.w && b.x - kNear <= a.x + a.w && a.y - kNear <= b.y + b.h &&
           b.y - kNear <= a.y + a.h;
}

float Area(const Rect& r) { return r.w * r.h; }

// Whether a and b are better drawn as their union.
bool WorthMerging(const Rect& a, const Rect& b) {
    if (!Near(a, b)) return false;
    return Area(Union(a, b)) - (Area(a) + Area(b) - Area(Intersect(a, b))) <= kMergeSlack;
}

Rect TextBounds(const DrawCommand& c) {
    const float line = c.size.y;
    if (c.text.empty() || !(line > 0)) return {};
    size_t lines = 1, longest = 0;
    TextLineCounts(c.text, lines, longest);
    // Glyph advances stay under a line height; the outline adds about a
    // fourteenth of the font size around them, the line skip a little height.
    const float pad = line * 0.25f + 2;
    const float w = static_cast<float>(longest) * line + 2 * pad;
    const float h = static_cast<float>(lines) * line * 1.2f + 2 * pad;
    const int a = static_cast<int>(c.anchor);
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;  // the anchor's place in the box
    // Box corners relative to the anchor.
    const float x0 = -fx * w, x1 = x0 + w, y0 = -fy * h, y1 = y0 + h;
    if (std::fmod(c.rotation, 360.0f) == 0) return {c.center.x + x0, c.center.y + y0, w, h};
    // Turned text turns about its anchor: bound it by the circle through the farthest corner.
    const float rx = std::max(std::fabs(x0), std::fabs(x1)), ry = std::max(std::fabs(y0), std::fabs(y1));
    const float reach = std::sqrt(rx * rx + ry * ry);
    return {c.center.x - reach, c.center.y - reach, 2 * reach, 2 * reach};
}

}  // namespace

void TextLineCounts(const std::string& text, size_t& lines, size_t& longest) {
    size_t current = 0;
    lines = 1;
    longest = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
}

Rect DrawBounds(const DrawCommand& c) {
    Rect r;
    if (c.kind == DrawCommand::Kind::Text) {
        r = TextBounds(c);
    } else {
        const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
        if (!(w > 0 && h > 0)) return {};
        float hx = 0.5f * w, hy = 0.5f * h;
        if (std::fmod(c.rotation, 360.0f) != 0) {
            const float rad = c.rotation * kDeg2Rad, ac = std::fabs(std::cos(rad)), as = std::fabs(std::sin(rad));
            hx = 0.5f * (w * ac + h * as);
            hy = 0.5f * (w * as + h * ac);
        }
        // Resampled copies may round their size to a step of a hundredth and
        // grow a pixel of soft edge; bilinear sampling reaches half a texel out.
        hx = hx * 1.02f + 2;
        hy = hy * 1.02f + 2;
        r = {c.center.x - hx, c.center.y - hy, 2 * hx, 2 * hy};
    }
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return {};
    if (c.clip.w > 0 && c.clip.h > 0) r = Intersect(r, c.clip);
    return Empty(r) ? Rect{} : r;
}

bool DamageTracker::Same(size_t o, size_t n, const DrawList& list) const {
    return prevTexState_[o] == texState_[n] && Equal(prev_.commands[o], list.commands[n]);
}

void DamageTracker::FindCovers(const DrawList& list, size_t from) {
    covers_.clear();
    const float sw = static_cast<float>(list.width), sh = static_cast<float>(list.height);
    for (size_t j = from; j < list.commands.size(); ++j) {
        const DrawCommand& c = list.commands[j];
        if (c.kind != DrawCommand::Kind::Rect || c.texture || !(c.color.a >= 1.0f) || c.blend != BlendMode::Alpha ||
            std::fmod(c.rotation, 360.0f) != 0)
            continue;
        const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
        Rect r{c.center.x - 0.5f * w, c.center.y - 0.5f * h, w, h};
        if (c.clip.w > 0 && c.clip.h > 0) r = Intersect(r, c.clip);
        if (Empty(r) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h))
            continue;
        // Edges on or past the screen's own need no margin: nothing shows beyond them.
        float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
        x0 = x0 <= 0 ? -1e9f : x0 + kCoverMargin;
        y0 = y0 <= 0 ? -1e9f : y0 + kCoverMargin;
        x1 = x1 >= sw ? 1e9f : x1 - kCoverMargin;
        y1 = y1 >= sh ? 1e9f : y1 - kCoverMargin;
        if (x1 > x0 && y1 > y0) covers_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

bool DamageTracker::Covered(const Rect& r) const {
    for (const Rect& c : covers_)
        if (r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h) return true;
    return false;
}

void DamageTracker::Damage(Rect r, std::vector<Rect>& damage) const {
    r = Intersect(r, {0, 0, static_cast<float>(prev_.width), static_cast<float>(prev_.height)});
    if (Empty(r) || Covered(r)) return;
    for (size_t i = 0; i < damage.size();) {
        if (WorthMerging(damage[i], r)) {
            r = Union(damage[i], r);
            damage[i] = damage.back();
            damage.pop_back();
            i = 0;  // the grown rectangle may now reach others
        } else {
            ++i;
        }
    }
    if (damage.size() < kMaxRects) {
        damage.push_back(r);
        return;
    }
    // Full: grow the rectangle that grows least.
    size_t best = 0;
    float bestGrowth = 0;
    for (size_t i = 0; i < damage.size(); ++i) {
        const float growth = Area(Union(damage[i], r)) - Area(damage[i]);
        if (i == 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    damage[best] = Union(damage[best], r);
}

void DamageTracker::MatchMiddle(size_t begin, size_t oldEnd, size_t newEnd, const DrawList& list,
                                std::vector<Rect>& damage) {
    // Pair equal commands by signature (the k-th copy of a command with the
    // k-th), then keep the longest run of pairs still in the same drawing
    // order. Pairs outside that run changed their place in the order, so
    // whatever they overlap may now be above or below them.
    oldKeys_.clear();
    newKeys_.clear();
    for (size_t i = begin; i < oldEnd; ++i)
        oldKeys_.push_back({Signature(prev_.commands[i], prevTexState_[i]), static_cast<uint32_t>(i)});
    for (size_t j = begin; j < newEnd; ++j)
        newKeys_.push_back({Signature(list.commands[j], texState_[j]), static_cast<uint32_t>(j)});
    auto bySig = [](const Keyed& a, const Keyed& b) { return a.sig != b.sig ? a.sig < b.sig : a.index < b.index; };
    std::sort(oldKeys_.begin(), oldKeys_.end(), bySig);
    std::sort(newKeys_.begin(), newKeys_.end(), bySig);
    matchOld_.assign(newEnd - begin, kNone);
    oldMatched_.assign(oldEnd - begin, 0);
    for (size_t a = 0, b = 0; a < oldKeys_.size() && b < newKeys_.size();) {
        if (oldKeys_[a].sig < newKeys_[b].sig) {
            ++a;
        } else if (newKeys_[b].sig < oldKeys_[a].sig) {
            ++b;
        } else {
            const uint32_t o = oldKeys_[a].index, n = newKeys_[b].index;
            if (Same(o, n, list)) {
                matchOld_[n - begin] = o;
                oldMatched_[o - begin] = 1;
            }
            ++a;
            ++b;
        }
    }

    // Longest increasing run of old indices, in new order (patience sorting).
    tails_.clear();
    tailIdx_.clear();
    prevInLis_.assign(newEnd - begin, kNone);
    for (size_t k = 0; k < matchOld_.size(); ++k) {
        const uint32_t o = matchOld_[k];
        if (o == kNone) continue;
        const size_t pos = static_cast<size_t>(std::lower_bound(tails_.begin(), tails_.end(), o) - tails_.begin());
        if (pos > 0) prevInLis_[k] = tailIdx_[pos - 1];
        if (pos == tails_.size()) {
            tails_.push_back(o);
            tailIdx_.push_back(static_cast<uint32_t>(k));
        } else {
            tails_[pos] = o;
            tailIdx_[pos] = static_cast<uint32_t>(k);
        }
    }
    inLis_.assign(newEnd - begin, 0);
    for (uint32_t k = tailIdx_.empty() ? kNone : tailIdx_.back(); k != kNone; k = prevInLis_[k]) inLis_[k] = 1;

    for (size_t k = 0; k < matchOld_.size(); ++k)
        if (!inLis_[k]) Damage(DrawBounds(list.commands[begin + k]), damage);  // new, changed, or moved in the order
    for (size_t k = 0; k < oldMatched_.size(); ++k)
        if (!oldMatched_[k]) Damage(DrawBounds(prev_.commands[begin + k]), damage);  // gone or changed
}

bool DamageTracker::Update(const DrawList& list, std::vector<Rect>& damage) {
    damage.clear();
    const size_t n = list.commands.size();
    texState_.resize(n);
    for (size_t j = 0; j < n; ++j) texState_[j] = TexState(list.commands[j]);

    const Rect screen{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
    const bool sameFrame = valid_ && prev_.width == list.width && prev_.height == list.height &&
                           prev_.clearColor == list.clearColor;
    full_ = !sameFrame;
    size_t begin = 0, oldEnd = 0, newEnd = n;
    if (sameFrame) {
        // Most frames change little: skip the equal commands at both ends first.
        const size_t m = prev_.commands.size();
        while (begin < m && begin < n && Same(begin, begin, list)) ++begin;
        oldEnd = m;
        while (oldEnd > begin && newEnd > begin && Same(oldEnd - 1, newEnd - 1, list)) {
            --oldEnd;
            --newEnd;
        }
        if (begin == oldEnd && begin == newEnd) return false;  // the same picture
        FindCovers(list, newEnd);
        if (oldEnd == begin) {
            for (size_t j = begin; j < newEnd; ++j) Damage(DrawBounds(list.commands[j]), damage);
        } else if (newEnd == begin) {
            for (size_t i = begin; i < oldEnd; ++i) Damage(DrawBounds(prev_.commands[i]), damage);
        } else {
            MatchMiddle(begin, oldEnd, newEnd, list, damage);
        }
        float area = 0;
        for (const Rect& r : damage) area += Area(r);
        if (area > kFullShare * Area(screen)) full_ = true;
    }
    covers_.clear();
    if (full_) {
        damage.clear();
        if (!Empty(screen)) damage.push_back(screen);
    }
    // Keep this frame: only its middle differs from the one kept.
    if (sameFrame && oldEnd - begin == newEnd - begin) {
        for (size_t k = begin; k < newEnd; ++k) prev_.commands[k] = list.commands[k];
    } else {
        prev_.commands = list.commands;
    }
    prev_.width = list.width;
    prev_.height = list.height;
    prev_.clearColor = list.clearColor;
    prevTexState_.swap(texState_);
    valid_ = true;
    return !damage.empty() || full_;
}

}  // namespace lp
