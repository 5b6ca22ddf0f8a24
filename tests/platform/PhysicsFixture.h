#pragma once
// Shared set-up of the physics tests: a clean engine and physics module per
// test, and small builders for colliders and bodies.

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace lp::test {

constexpr float kH = Physics2D::kFixedStep;
// Box2D works in float; a few dozen steps stay well inside this, while the
// gap between the discrete and the continuous fall (g·h²·N/2, ~0.08 after a
// second) is far outside it.
constexpr float kTol = 1e-4f;

class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::Get().Shutdown();
        Physics2D::Reset();
    }

    static void Frames(int n, float dt = kH) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }

    static GameObject* Circle(const char* name, Vector2 pos, float radius, Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->localPosition = pos;
        g->AddComponent<CircleCollider2D>(radius);
        return g;
    }

    static GameObject* Box(const char* name, Vector2 pos, Vector2 size, float degrees = 0,
                           Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->localPosition = pos;
        g->transform()->localEulerZ = degrees;
        g->AddComponent<BoxCollider2D>(size);
        return g;
    }

    static Rigidbody2D* Body(GameObject* g, float gravityScale = 1) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(gravityScale);
        return rb;
    }

    static GameObject* HitObject(Collider2D* c) { return c ? c->gameObject() : nullptr; }
};

// Box2D integrates velocity first, then position (semi-implicit Euler), with
// drag as v /= 1 + h·drag each step.
inline float ExpectedFall(int steps, float g, float drag, float* velocity) {
    float v = 0, y = 0;
    for (int i = 0; i < steps; ++i) {
        v = (v + g * kH) / (1 + kH * drag);
        y += v * kH;
    }
    *velocity = v;
    return y;
}

}  // namespace lp::test
