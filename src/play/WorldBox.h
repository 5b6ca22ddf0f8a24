#pragma once
// The world rectangle a sprite renderer's picture covers: [left, bottom,
// width, height], scale and pivot included (rotation ignored).

#include <cmath>

#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Transform.h"

inline lp::Rect WorldBox(const lp::SpriteRenderer& r) {
    if (!r.sprite) return {};
    const lp::Transform* t = r.transform();
    const lp::Vector2 size = r.sprite->worldSize();
    const lp::Vector3 s = t->lossyScale(), p = t->position();
    const float width = size.x * std::fabs(s.x), height = size.y * std::fabs(s.y);
    const float left = p.x - width * (s.x < 0 ? 1 - r.sprite->pivot.x : r.sprite->pivot.x);
    const float bottom = p.y - height * (s.y < 0 ? 1 - r.sprite->pivot.y : r.sprite->pivot.y);
    return {left, bottom, width, height};
}

inline void WriteBox(lp::JsonWriter& w, const lp::Rect& b) {
    w.BeginArray().Number(b.x).Number(b.y).Number(b.w).Number(b.h).EndArray();
}
