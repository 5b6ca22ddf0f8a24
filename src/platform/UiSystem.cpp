/*
 * Flattens the canvas trees into one list of elements in draw order and turns that list into draw
 * commands. CollectElements sorts the root canvases and has Visit walk each tree, resolving
 * layouts and raycast flags on the way down; AppendDrawCommands then runs a Painter over the
 * result. Layouts stay in canvas units with y up until Painter::ToScreen scales them to pixels and
 * flips y.
 */
#include "platform/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/ScreenFader.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/UiRadialFill.h"

namespace lp {

namespace {

// An object is appended before its children, so they draw over it. raycasterOn is passed by value,
// so switching it off reaches this subtree but not the siblings.
void Visit(GameObject* obj, Canvas* canvas, const RectTransform::Layout& parent, bool raycasterOn,
           std::vector<UiSystem::Element>& out, bool isCanvasRoot) {
    // Returning here also skips the children, so an inactive parent hides its whole subtree.
    if (!obj->activeInHierarchy() || obj->isDestroyed()) return;
    // One pass over the components finds what GetComponent would (the first
    // live one of each type) without a dynamic_cast per component.
    GraphicRaycaster* raycaster = nullptr;
    RectTransform* rect = nullptr;
    bool hasCanvas = false;
    for (auto& c : obj->components()) {
        if (c->isDestroyed()) continue;
        // The kind bits stand in for a type check: the static_casts below are valid only if the
        // bits match the real type.
        const uint16_t k = c->kinds();
        if ((k & Component::kGraphicRaycaster) && !raycaster) raycaster = static_cast<GraphicRaycaster*>(c.get());
        if ((k & Component::kRectTransform) && !rect) rect = static_cast<RectTransform*>(c.get());
        if (k & Component::kCanvas) hasCanvas = true;
    }
    // A disabled raycaster counts only on an object that also has a canvas. An enabled one further
    // down does not switch the flag on again.
    if (raycaster && !raycaster->enabled() && hasCanvas) raycasterOn = false;

    UiSystem::Element e;
    e.object = obj;
    e.canvas = canvas;
    if (isCanvasRoot) {
        // For the canvas object itself, parent is already its RootLayout, so its own RectTransform
        // is not applied a second time.
        e.layout = parent;
    } else if (rect && rect->enabled()) {
        e.layout = rect->LayoutIn(parent);
    } else {
        // Without an enabled RectTransform the object takes its parent's rectangle and hands it on
        // to its children.
        e.layout = parent;
    }
    bool target = false;
    for (auto& c : obj->components()) {
        Component* comp = c.get();
        const uint16_t k = comp->kinds();
        if (!(k & (Component::kUIGraphic | Component::kUIButton)) || !comp->isActiveAndEnabled()) continue;
        if ((k & Component::kUIGraphic) && static_cast<UIGraphic*>(comp)->raycastTarget) target = true;
        if (k & Component::kUIButton) {
            auto* b = static_cast<UIButton*>(comp);
            // A button makes its object a target even if its graphic has raycastTarget off or the
            // button is not interactable, so a disabled button still covers what lies below it.
            target = true;
            if (!b->interactable) {
                e.tintDisabled = true;
                e.disabledTint = b->disabledTint;
            }
        }
    }
    e.raycastable = target && raycasterOn;
    out.push_back(e);
    const RectTransform::Layout layout = e.layout;
    for (Transform* ch : obj->transform()->children()) Visit(ch->gameObject(), canvas, layout, raycasterOn, out, false);
}

struct Painter {
    DrawList& list;
    float scale;
    float screenH;

    // With scale 2 and screenH 1080, canvas point (100, 50) becomes pixel (200, 980).
    Vector2 ToScreen(Vector2 canvasPoint) const { return {canvasPoint.x * scale, screenH - canvasPoint.y * scale}; }

    // Axis lengths and on-screen rotation of a layout map; false when it
    // collapses to nothing.
    bool Frame(const UiAffine& m, float& sx, float& sy, float& rotation) const {
        Vector2 ax = m.ApplyVector({1, 0});
        sx = ax.Magnitude();
        if (sx < 1e-6f) return false;
        // The determinant is the signed area of the mapped unit square, so dividing by sx gives
        // its height across the x axis. Scale (2, 3) turned by 90 degrees gives ax (0, 2), sx 2,
        // determinant 6, sy 3 and rotation -90. A mirrored map gives a negative sy.
        sy = m.Determinant() / sx;
        if (std::fabs(sy) < 1e-6f) return false;
        // Counter-clockwise in canvas space is clockwise-negative on a y-down screen.
        rotation = -std::atan2(ax.y, ax.x) * kRad2Deg;
        return true;
    }

    void Quad(const UiAffine& m, Rect r, const std::shared_ptr<Texture>& tex, Rect src, Color color) {
        // Only an exact zero size is dropped; a negative width or height goes on into cmd.size
        // with its sign.
        if (color.a <= 0 || r.w == 0 || r.h == 0) return;
        float sx, sy, rot;
        if (!Frame(m, sx, sy, rot)) return;
        DrawCommand& cmd = list.Add(tex ? DrawCommand::Kind::Quad : DrawCommand::Kind::Rect);
        cmd.texture = tex;
        cmd.src = src;
        cmd.center = ToScreen(m.Apply(r.Center()));
        cmd.size = {r.w * sx * scale, r.h * sy * scale};
        cmd.rotation = rot;
        cmd.color = color;
    }

    // Draws the part u0..u1 x v0..v1 (fractions of the rectangle, v up) of an image.
    void Part(const UiAffine& m, Rect r, const Sprite* sprite, Color color, float u0, float u1, float v0, float v1) {
        if (u1 <= u0 || v1 <= v0) return;
        Rect dst{r.x + r.w * u0, r.y + r.h * v0, r.w * (u1 - u0), r.h * (v1 - v0)};
        Rect src;
        std::shared_ptr<Texture> tex;
        if (sprite && sprite->texture) {
            const Rect& s = sprite->rect;
            tex = sprite->texture;
            // Texture rows run top down, the fractions bottom up.
            src = {s.x + s.w * u0, s.y + s.h * (1 - v1), s.w * (u1 - u0), s.h * (v1 - v0)};
        }
        Quad(m, dst, tex, src, color);
    }

    void Image(const UIImage& img, const UiSystem::Element& e) {
        Color color = img.color;
        if (e.tintDisabled) color = color * e.disabledTint;
        Rect r = e.layout.local;
        const Sprite* sprite = img.sprite.get();
        if (img.preserveAspect && sprite && sprite->rect.w > 0 && sprite->rect.h > 0 && r.w != 0 && r.h != 0) {
            float aspect = sprite->rect.w / sprite->rect.h;
            // A rectangle wider than the sprite loses width, otherwise height. A square sprite in
            // a 200 x 100 rectangle gets w 100, and x moves by 50 to keep it centred.
            if (std::fabs(r.w) / std::fabs(r.h) > aspect) {
                float w = r.h * aspect;
                r.x += (r.w - w) / 2;
                r.w = w;
            } else {
                float h = r.w / aspect;
                r.y += (r.h - h) / 2;
                r.h = h;
            }
        }
        const UiAffine& m = e.layout.toCanvas;
        // Simple images ignore fillAmount and count as full.
        float fill = img.type == UIImage::Type::Filled ? img.fillAmount() : 1.0f;
        if (fill <= 0) return;
        if (fill >= 1) {
            Part(m, r, sprite, color, 0, 1, 0, 1);
            return;
        }
        // Horizontal and Vertical treat every origin other than 1 as left or bottom. A fill of
        // 0.25 from the right shows u from 0.75 to 1; the sprite is cut, not squeezed.
        const bool fromFar = img.fillOrigin == 1;
        switch (img.fillMethod) {
            case UIImage::FillMethod::Horizontal:
                if (fromFar) Part(m, r, sprite, color, 1 - fill, 1, 0, 1);
                else Part(m, r, sprite, color, 0, fill, 0, 1);
                break;
            case UIImage::FillMethod::Vertical:
                if (fromFar) Part(m, r, sprite, color, 0, 1, 1 - fill, 1);
                else Part(m, r, sprite, color, 0, 1, 0, fill);
                break;
            case UIImage::FillMethod::Radial360: {
                int origin = img.fillOrigin >= 0 && img.fillOrigin <= 3 ? img.fillOrigin : 0;
                // Each cell becomes a quad of its own with the matching cut of the sprite, so the
                // picture stays in place while the wedge grows.
                UiRadialFill::ForEachCell(fill, origin, img.fillClockwise, [&](float u0, float u1, float v0, float v1) {
                    Part(m, r, sprite, color, u0, u1, v0, v1);
                });
                break;
            }
        }
    }

    void Text(const UIText& t, const UiSystem::Element& e) {
        if (t.text.empty()) return;
        Color color = t.color;
        if (e.tintDisabled) color = color * e.disabledTint;
        if (color.a <= 0) return;
        const UiAffine& m = e.layout.toCanvas;
        float sx, sy, rot;
        if (!Frame(m, sx, sy, rot)) return;
        const Rect& r = e.layout.local;
        // This arithmetic needs TextAnchor numbered row by row from the upper left, three to a
        // row. Value 5 gives fx 1 and fy 0.5, the middle of the right edge.
        int a = static_cast<int>(t.alignment);
        float fx = (a % 3) * 0.5f;           // left, centre, right
        float fy = 1.0f - (a / 3) * 0.5f;    // upper, middle, lower
        DrawCommand& cmd = list.Add(DrawCommand::Kind::Text);
        cmd.text = t.text;
        cmd.anchor = t.alignment;
        // For text, center holds the anchor point picked by the alignment, not the middle of the
        // rectangle.
        cmd.center = ToScreen(m.Apply({r.x + r.w * fx, r.y + r.h * fy}));
        // fabs keeps the line height positive when the layout is mirrored.
        cmd.size = {r.w * sx * scale, t.fontSize * std::fabs(sy) * scale};
        cmd.rotation = rot;
        cmd.color = color;
        cmd.bold = t.bold;
        cmd.outline = t.outline;
    }
};

}  // namespace

// Elements hold raw pointers to objects and canvases, so a list must not outlive them; the callers
// rebuild it on each call.
void UiSystem::CollectElements(std::vector<Element>& out) {
    out.clear();
    static std::vector<Canvas*> roots;  // reused: steady frames allocate nothing
    roots.clear();
    for (Canvas* c : Canvas::Enabled())
        if (c->isActiveAndEnabled() && !c->gameObject()->isDestroyed() && c->isRootCanvas()) roots.push_back(c);
    // Ties keep the order canvases were enabled in; an insertion sort of the
    // few canvases needs no temporary buffer, unlike std::stable_sort.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    for (Canvas* c : roots) Visit(c->gameObject(), c, c->RootLayout(), true, out, true);
}

void UiSystem::AppendDrawCommands(DrawList& list) {
    static std::vector<Element> elements;  // reused: steady frames allocate nothing
    CollectElements(elements);
    Canvas* current = nullptr;
    Painter p{list, 1, static_cast<float>(Screen::height())};
    for (const Element& e : elements) {
        // The elements of one canvas follow each other in the list, so the scale is fetched once
        // per canvas. The first element always sets it, as current starts null.
        if (e.canvas != current) {
            current = e.canvas;
            p.scale = current->scaleFactor();
        }
        // Several graphics on one object draw in component order, all with the same layout and
        // tint.
        for (auto& c : e.object->components()) {
            const uint16_t k = c->kinds();
            if (!(k & (Component::kUIImage | Component::kUIText)) || !c->isActiveAndEnabled()) continue;
            if (k & Component::kUIImage) p.Image(*static_cast<const UIImage*>(c.get()), e);
            else p.Text(*static_cast<const UIText*>(c.get()), e);
        }
    }
    ScreenFader::AppendDrawCommands(list);
}

}  // namespace lp
