#include "platform/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/DrawDamage.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ParticleSystem.h"
#include "platform/UiSystem.h"

namespace lp {
namespace {

struct Entry {
    int layer;
    int order;
    uint64_t seq;  // creation order: object, then component (Engine::RenderSlot::order)
    Renderer* renderer;
    uint16_t kinds;
    bool operator==(const Entry&) const = default;
};

// The world-to-screen mapping of the main camera for this frame.
struct View {
    float camX = 0, camY = 0;
    float pixelsPerUnit = 1;
    float halfW = 0, halfH = 0;
    float width = 0, height = 0;
    Vector2 ToScreen(float wx, float wy) const {
        return {halfW + (wx - camX) * pixelsPerUnit, halfH - (wy - camY) * pixelsPerUnit};
    }
    // True when a box of half extents (ex, ey) around p misses the screen entirely.
    bool Outside(Vector2 p, float ex, float ey) const {
        return p.x + ex < 0 || p.y + ey < 0 || p.x - ex > width || p.y - ey > height;
    }
};

// The frame's renderers in object order, and sorted into drawing order;
// kept between frames so steady scenes allocate nothing, and sorted again
// only when the renderers or their order keys changed.
std::vector<Entry> g_collected, g_lastCollected, g_sorted;

// Reuses the command slot at index n (its string keeps its capacity) or adds one.
DrawCommand& Slot(DrawList& list, size_t n) {
    if (n < list.commands.size()) return list.commands[n];
    return list.Add(DrawCommand::Kind::Quad);
}

void ResetCommand(DrawCommand& c, DrawCommand::Kind kind) {
    c.kind = kind;
    c.texture.reset();
    c.src = {};
    c.center = {};
    c.size = {};
    c.rotation = 0;
    c.color = Color::White();
    c.blend = BlendMode::Alpha;
    c.grayscale = false;
    c.text.clear();
    c.anchor = TextAnchor::MiddleCenter;
    c.bold = true;
    c.outline = Color::Clear();
    c.clip = {};
}

bool EmitSprite(const View& v, const SpriteRenderer& r, DrawList& list, size_t n) {
    const Sprite* s = r.sprite.get();
    if (!s || !s->texture || s->rect.w <= 0 || s->rect.h <= 0 || r.color.a <= 0) return false;
    const Transform* t = r.transform();
    Vector3 pos = t->position();
    Vector3 scale = t->lossyScale();
    float sx = scale.x * (r.flipX ? -1.0f : 1.0f);
    float sy = scale.y * (r.flipY ? -1.0f : 1.0f);
    if (sx == 0 || sy == 0) return false;
    const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100;
    const float w = s->rect.w / ppu, h = s->rect.h / ppu;
    // The object sits at the pivot; the quad's centre is offset from it in
    // the object's scaled, rotated frame (flips mirror about the pivot).
    float ox = (0.5f - s->pivot.x) * w * sx;
    float oy = (0.5f - s->pivot.y) * h * sy;
    float deg = t->eulerZ();
    float rad = deg * kDeg2Rad;
    // cos 0 and sin 0 are exactly 1 and 0: most sprites are not turned.
    float cs = deg == 0 ? 1.0f : std::cos(rad), sn = deg == 0 ? 0.0f : std::sin(rad);
    Vector2 center = v.ToScreen(pos.x + cs * ox - sn * oy, pos.y + sn * ox + cs * oy);
    Vector2 size{w * sx * v.pixelsPerUnit, h * sy * v.pixelsPerUnit};
    // The turned quad's bounding box.
    const float ac = std::fabs(cs), as = std::fabs(sn), aw = std::fabs(size.x), ah = std::fabs(size.y);
    if (v.Outside(center, 0.5f * (aw * ac + ah * as), 0.5f * (aw * as + ah * ac))) return false;

    DrawCommand& c = Slot(list, n);
    ResetCommand(c, DrawCommand::Kind::Quad);
    c.texture = s->texture;
    c.src = s->rect;
    c.center = center;
    c.size = size;
    // World angles turn counter-clockwise with y up; on a y-down screen that is clockwise negative.
    c.rotation = -deg;
    c.color = r.color;
    c.blend = r.blend;
    c.grayscale = r.grayscale;
    return true;
}

bool EmitText(const View& v, const TextMesh& r, DrawList& list, size_t n) {
    if (r.text.empty() || r.characterSize <= 0 || (r.color.a <= 0 && r.outline.a <= 0)) return false;
    const Transform* t = r.transform();
    Vector3 pos = t->position();
    Vector3 scale = t->lossyScale();
    float lineHeight = r.characterSize * std::fabs(scale.y) * v.pixelsPerUnit;
    if (lineHeight < 0.5f) return false;
    Vector2 anchor = v.ToScreen(pos.x, pos.y);

    // Without measuring glyphs, bound the text generously: no glyph of the
    // font is wider than a line height, and lines are at most 1.25 apart.
    size_t lines = 1, longest = 0;
    TextLineCounts(r.text, lines, longest);
    float extentX = static_cast<float>(longest) * lineHeight * std::max(1.0f, std::fabs(scale.x / scale.y));
    float extentY = static_cast<float>(lines) * lineHeight * 1.25f;
    const float reach = std::sqrt(extentX * extentX + extentY * extentY);
    if (v.Outside(anchor, reach, reach)) return false;

    DrawCommand& c = Slot(list, n);
    ResetCommand(c, DrawCommand::Kind::Text);
    c.text = r.text;
    c.center = anchor;
    // No layout box in world space: only the line height matters.
    c.size = {0, lineHeight};
    c.rotation = -t->eulerZ();
    c.color = r.color;
    c.blend = r.blend;
    c.grayscale = r.grayscale;
    c.anchor = r.anchor;
    c.bold = r.bold;
    c.outline = r.outline;
    return true;
}

}  // namespace

void RenderSystem::Build(DrawList& list) {
    list.width = Screen::width();
    list.height = Screen::height();
    list.clearColor = Color::Black();
    size_t n = 0;

    Camera* cam = Camera::main();
    if (cam) list.clearColor = cam->backgroundColor;
    if (cam && cam->orthographicSize > 0) {
        View v;
        Vector3 cp = cam->transform()->position();
        v.camX = cp.x;
        v.camY = cp.y;
        v.width = static_cast<float>(list.width);
        v.height = static_cast<float>(list.height);
        v.halfW = v.width * 0.5f;
        v.halfH = v.height * 0.5f;
        v.pixelsPerUnit = v.height / cam->viewHeight();

        g_collected.clear();
        // The renderer components alone, in creation order.
        for (const Engine::RenderSlot& s : Engine::Get().renderers()) {
            const GameObject* g = s.object;
            if (!g->activeInHierarchy() || g->isDestroyed() || !s.renderer->isActiveAndEnabled()) continue;
            auto* r = static_cast<Renderer*>(s.renderer);
            g_collected.push_back({r->sortingLayer, r->sortingOrder, s.order, r, s.kinds});
        }
        if (g_collected != g_lastCollected) {
            g_lastCollected = g_collected;
            g_sorted = g_collected;
            std::sort(g_sorted.begin(), g_sorted.end(), [](const Entry& a, const Entry& b) {
                if (a.layer != b.layer) return a.layer < b.layer;
                if (a.order != b.order) return a.order < b.order;
                return a.seq < b.seq;
            });
        }

        for (const Entry& e : g_sorted) {
            if (e.kinds & Component::kSpriteRenderer) {
                if (EmitSprite(v, *static_cast<SpriteRenderer*>(e.renderer), list, n)) ++n;
            } else if (e.kinds & Component::kTextMesh) {
                if (EmitText(v, *static_cast<TextMesh*>(e.renderer), list, n)) ++n;
            } else if (e.kinds & Component::kParticleSystem) {
                // Particles join at their emitter's place in the order.
                list.Truncate(n);
                static_cast<ParticleSystem*>(e.renderer)->AppendCommands(list.commands, *cam);
                n = list.commands.size();
            }
        }
    }
    list.Truncate(n);
    UiSystem::AppendDrawCommands(list);
}

}  // namespace lp
