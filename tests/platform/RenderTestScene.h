#pragma once
// Helpers for tests that build a small scene and look at what gets drawn:
// a main camera seeing 10 world units of height, and plain square sprites.

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace lp::test {

inline Camera* MakeCamera(Vector3 position = {0, 0, -10}, Color background = Color::Hex(0x102030)) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->localPosition = position;
    Camera* c = g->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = background;
    return c;
}

/// A texture of one colour, size x size pixels.
inline std::shared_ptr<Texture> SolidTexture(int size, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto t = Texture::Create(size, size);
    auto& px = t->MutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return t;
}

/// A sprite object at pos showing a 100-pixel texture at 100 pixels a unit (1 x 1 world units).
inline SpriteRenderer* MakeSprite(const std::string& name, Vector3 pos, std::shared_ptr<Texture> tex = nullptr,
                                  Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->localPosition = pos;
    SpriteRenderer* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Whole(tex ? tex : SolidTexture(100, 255, 255, 255), 100);
    return r;
}

}  // namespace lp::test
