/*
 * Keeps each collider's Box2D fixture in step with its Transform. Enabling registers the collider
 * with Physics2D and syncs it; a sync finds the nearest registered Rigidbody2D, computes the world
 * shape, converts it to the body's frame and rebuilds the fixture only if that local shape
 * changed. A collider with no such rigidbody gets a static body of its own. Teardown undoes all of
 * this and serves both OnDisable and the destructor.
 */
#include "platform/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace lp {

namespace {

// Box2D cannot hold a box of no area; the queries use the exact size anyway.
constexpr float kMinBoxHalf = 1e-3f;
// Fixture shapes closer than this to the wanted one are not rebuilt (a
// rebuild drops contacts and recomputes mass).
constexpr float kShapeTolerance = 1e-5f;

bool Near(float a, float b) { return std::fabs(a - b) <= kShapeTolerance; }

bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) &&
           Near(a.angle, b.angle) && Near(a.halfSize.x, b.halfSize.x) && Near(a.halfSize.y, b.halfSize.y) &&
           Near(a.radius, b.radius);
}

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

bool ColliderGeometry::ContainsPoint(Vector2 p) const {
    if (kind == Kind::Circle) return (p - center).SqrMagnitude() <= radius * radius;
    // Turning the point back by the box's angle leaves a plain axis-aligned comparison with the
    // half extents.
    Vector2 l = Rotate(p - center, -angle);
    return std::fabs(l.x) <= halfSize.x && std::fabs(l.y) <= halfSize.y;
}

bool ColliderGeometry::OverlapsCircle(Vector2 c, float r) const {
    if (kind == Kind::Circle) {
        float reach = radius + r;
        return (c - center).SqrMagnitude() <= reach * reach;
    }
    // Distance from the circle's centre to the nearest point of the box.
    Vector2 l = Rotate(c - center, -angle);
    // For half extents (1, 1) and a local centre (2, 0), the nearest point is (1, 0), so a circle
    // of radius 1 just touches.
    Vector2 nearest{std::clamp(l.x, -halfSize.x, halfSize.x), std::clamp(l.y, -halfSize.y, halfSize.y)};
    return (l - nearest).SqrMagnitude() <= r * r;
}

bool ColliderGeometry::IsFinite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(angle) &&
           std::isfinite(halfSize.x) && std::isfinite(halfSize.y) && std::isfinite(radius);
}

Collider2D::Collider2D() : serial_(Physics2D::NextSerial()) {}

Collider2D::~Collider2D() { Teardown(); }

void Collider2D::SetOffset(Vector2 o) {
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) {
        Log::Error(TypeName() + " on '" + name() + "': offset is not finite; keeping the old one");
        return;
    }
    // Only stored here: WorldGeometry sees it at once, but the fixture and world_ change at the
    // next SyncToBody.
    offset_ = o;
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    // The sensor flag changes in place without a rebuild; with no fixture yet, BuildFixture reads
    // isTrigger_ later.
    if (fixture_) fixture_->SetSensor(trigger);
}

ColliderGeometry Collider2D::BaseGeometry() const {
    ColliderGeometry g;
    const Transform* t = transform();
    if (!t) {
        g.center = offset_;
        return g;
    }
    Vector3 c = t->TransformPoint(offset_);
    g.center = {c.x, c.y};
    g.angle = t->eulerZ() * kDeg2Rad;
    return g;
}

void Collider2D::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Physics2D::Add(this);
    // The body's own pose must be current before the shape is placed on it.
    if (Rigidbody2D* rb = FindRigidbody()) rb->SyncFromTransform();
    SyncToBody(true);
}

void Collider2D::OnDisable() { Teardown(); }

void Collider2D::Teardown() {
    // Makes a second call harmless, as when the destructor follows OnDisable.
    if (!registered_) return;
    DetachFromBody();
    Physics2D::Remove(this);
    registered_ = false;
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    // Climbs from the collider's own object towards the root, so the nearest rigidbody wins;
    // unregistered ones are passed over.
    for (const GameObject* g = gameObject(); g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        for (const auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->registered_) return rb;
    return nullptr;
}

void Collider2D::DetachFromBody() {
    // A fixture on the collider's own body is freed by DestroyBody below, so only one on a
    // rigidbody's body is destroyed by itself.
    if (fixture_ && fixture_->GetBody() != ownBody_) fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (ownBody_) {
        Physics2D::World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = attached_) {
        attached_ = nullptr;
        rb->attached_.erase(std::remove(rb->attached_.begin(), rb->attached_.end(), this), rb->attached_.end());
        // Comes after the fixture is gone and the list updated, so the mass is worked out without
        // this collider.
        rb->ApplyMass();
    }
}

void Collider2D::SyncToBody(bool recheckAttachment) {
    if (recheckAttachment || !fixture_) {
        Rigidbody2D* want = FindRigidbody();
        // A missing fixture also leads here, even if the rigidbody is unchanged; detaching first
        // removes the old list entry, so the collider is not listed twice.
        if (want != attached_ || !fixture_) {
            DetachFromBody();
            attached_ = want;
            if (want) want->attached_.push_back(this);
        }
    }

    ColliderGeometry g = ComputeGeometry();
    // A non-finite shape must not reach Box2D or world_. The flag limits the log to one line until
    // a finite shape returns.
    if (!g.IsFinite()) {
        if (!reportedBadPose_)
            Log::Error(TypeName() + " on '" + name() +
                       "': its Transform gives a non-finite shape; the collider stays where it was");
        reportedBadPose_ = true;
        return;
    }
    reportedBadPose_ = false;
    world_ = g;

    ColliderGeometry local = g;
    b2Body* body = nullptr;
    if (attached_) {
        const auto& bp = attached_->pose_;
        // For a body at (3, 0) turned 90 degrees and a shape centred at (3, 2), the difference (0,
        // 2) turned back gives local (2, 0).
        local.center = Rotate(g.center - Vector2{bp.x, bp.y}, -bp.angle);
        local.angle = g.angle - bp.angle;
        body = attached_->body_;
    } else {
        // An own static body sits at the shape's centre, turned with it.
        local.center = {};
        local.angle = 0;
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {g.center.x, g.center.y};
            def.angle = g.angle;
            ownBody_ = Physics2D::World().CreateBody(&def);
        } else if (ownBody_->GetPosition() != b2Vec2{g.center.x, g.center.y} || ownBody_->GetAngle() != g.angle) {
            ownBody_->SetTransform({g.center.x, g.center.y}, g.angle);
        }
        body = ownBody_;
    }
    if (!fixture_ || !SameShape(local, local_)) BuildFixture(body, local);
}

void Collider2D::BuildFixture(b2Body* body, const ColliderGeometry& local) {
    if (fixture_) {
        fixture_->GetBody()->DestroyFixture(fixture_);
        fixture_ = nullptr;
    }
    // Both shapes are declared outside the branches because def.shape points at one of them until
    // CreateFixture, which makes its own copy.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (local.kind == ColliderGeometry::Kind::Circle) {
        circle.m_p = {local.center.x, local.center.y};
        circle.m_radius = local.radius;
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(local.halfSize.x, kMinBoxHalf), std::max(local.halfSize.y, kMinBoxHalf),
                     {local.center.x, local.center.y}, local.angle);
        def.shape = &box;
    }
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    local_ = local;
    // CreateFixture makes Box2D recompute the body's mass from the density, so ApplyMass has to
    // run after it.
    if (attached_) attached_->ApplyMass();
}

}  // namespace lp
