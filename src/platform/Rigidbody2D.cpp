/*
 * Ties a component's settings to a Box2D body that exists only while the component is registered.
 * Setters store the value in a field and pass it to body_ if there is one; CreateBody applies the
 * stored fields, and DestroyBody saves the velocities back. SyncFromTransform carries outside
 * moves into the body and WriteBack carries simulated motion out, with pose_ as the shared record
 * that tells one from the other. Box2D and the private fields use radians, the public angles
 * degrees.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"

namespace lp {

namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Inertia given to a body whose colliders have no area (or that has none):
// that of a disc of radius 0.5 about its centre, per unit of mass.
constexpr float kFallbackInertiaPerMass = 0.125f;

}  // namespace

Rigidbody2D::Rigidbody2D() : serial_(Physics2D::NextSerial()) {}

Rigidbody2D::~Rigidbody2D() { Teardown(); }

// The caller does the test and passes its outcome as ok; this only logs a failure and hands the
// result back, so setters can return before touching any field.
bool Rigidbody2D::Accept(const char* what, float value, bool ok) const {
    if (!ok)
        Log::Error("Rigidbody2D on '" + name() + "': " + what + " " + std::to_string(value) +
                   " is not allowed; keeping the old value");
    return ok;
}

Rigidbody2D::Pose Rigidbody2D::PoseFromTransform() const {
    const Transform* t = transform();
    if (!t) return {};
    Vector3 p = t->position();
    return {p.x, p.y, t->eulerZ() * kDeg2Rad};
}

void Rigidbody2D::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Physics2D::Add(this);
    // The body must exist before the colliders below are synced, since they attach their fixtures
    // to it.
    CreateBody();
    // Colliders here and below now belong to this body (unless a nearer one
    // claims them), at once, so that mass and queries are right straight away.
    std::vector<Collider2D*> below;
    gameObject()->GetComponentsInChildren<Collider2D>(below);
    for (Collider2D* c : below)
        if (c->registered_) c->SyncToBody(true);
}

void Rigidbody2D::OnDisable() { Teardown(); }

// Reached from both OnDisable and the destructor; registered_ turns the second call into a no-op.
void Rigidbody2D::Teardown() {
    if (!registered_) return;
    DestroyBody();
    Physics2D::Remove(this);
    registered_ = false;
    Physics2D::MarkAttachmentsDirty();
}

void Rigidbody2D::CreateBody() {
    Pose p = PoseFromTransform();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.angle)) {
        Log::Error("Rigidbody2D on '" + name() + "': its Transform is not finite; the body starts at the origin");
        p = {};
    }
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = {p.x, p.y};
    def.angle = p.angle;
    // A static body gets no velocity, so the stored one is left out of its definition.
    if (type_ != RigidbodyType2D::Static) {
        def.linearVelocity = {velocity_.x, velocity_.y};
        def.angularVelocity = angularVelocity_;
    }
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.enabled = simulated_;
    body_ = Physics2D::World().CreateBody(&def);
    pose_ = p;
    // Has to come before the pending angular impulse, which Box2D divides by the inertia at once.
    // Pending force and torque are only summed up for the next step.
    ApplyMass();
    if (pendingForce_ != Vector2{}) body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
    if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, true);
    if (pendingAngularImpulse_ != 0) body_->ApplyAngularImpulse(pendingAngularImpulse_, true);
    pendingForce_ = {};
    pendingTorque_ = pendingAngularImpulse_ = 0;
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Kept so that a body created later, after the component is enabled again, goes on at the same
    // speed.
    b2Vec2 v = body_->GetLinearVelocity();
    velocity_ = {v.x, v.y};
    angularVelocity_ = body_->GetAngularVelocity();
    // The fixtures of attached colliders go with the body; they find a new one
    // at the next sync.
    for (Collider2D* c : attached_) c->ForgetBody();
    attached_.clear();
    Physics2D::World().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Recomputes mass and inertia from the current fixtures, dropping what an earlier SetMassData
    // put in their place.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Fixtures have density 1, so scaling to the wanted mass keeps their
    // shape of the inertia.
    if (body_->GetFixtureList() && md.mass > 0 && md.I > 0) {
        // With fixtures of mass 4 and inertia 2 and a wanted mass of 1, the inertia becomes 2 * 1
        // / 4 = 0.5.
        md.I *= mass_ / md.mass;
    } else {
        // SetMassData expects inertia about the body's origin, hence the added squared distance to
        // the centre of mass. With mass 2 and the centre at the origin this gives 2 * 0.125 =
        // 0.25.
        md.I = mass_ * (kFallbackInertiaPerMass + b2Dot(md.center, md.center));
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    Pose p = PoseFromTransform();
    // An equal pose means nothing outside moved the Transform, so the body keeps its simulated
    // motion. NaN never equals itself and so goes on to the check below.
    if (p == pose_) return;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.angle)) {
        if (!reportedBadPose_)
            Log::Error("Rigidbody2D on '" + name() + "': its Transform is not finite; the body stays where it was");
        reportedBadPose_ = true;
        return;
    }
    reportedBadPose_ = false;
    pose_ = p;
    body_->SetTransform({p.x, p.y}, p.angle);
    // SetTransform does not wake a sleeping body, which would then hang at its new place without
    // falling.
    body_->SetAwake(true);
}

void Rigidbody2D::WriteBack() {
    // A sleeping body has not moved, so its Transform needs no update.
    if (!body_ || !simulated_ || type_ == RigidbodyType2D::Static || !body_->IsAwake()) return;
    Transform* t = transform();
    b2Vec2 p = body_->GetPosition();
    t->SetPosition({p.x, p.y, t->position().z});
    // Going through degrees and back can change the last bits of the angle, so the body's own
    // angle would not do for pose_.
    t->SetEulerZ(body_->GetAngle() * kRad2Deg);
    // Cache what the Transform now reports, so the next sync sees no move.
    pose_ = PoseFromTransform();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // Box2D's SetType resets the mass data from the fixtures, so the wanted mass has to be set
    // again.
    ApplyMass();
}

void Rigidbody2D::SetMass(float m) {
    // Zero must be kept out, as AddForce divides by mass_ when there is no body.
    if (!Accept("mass", m, std::isfinite(m) && m > 0)) return;
    mass_ = m;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float s) {
    if (!Accept("gravity scale", s, std::isfinite(s))) return;
    gravityScale_ = s;
    if (!body_) return;
    body_->SetGravityScale(s);
    // A sleeping body would not feel the new gravity until something else woke it.
    body_->SetAwake(true);
}

void Rigidbody2D::SetLinearDrag(float d) {
    if (!Accept("linear drag", d, std::isfinite(d) && d >= 0)) return;
    linearDrag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!Accept("angular drag", d, std::isfinite(d) && d >= 0)) return;
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetSimulated(bool s) {
    simulated_ = s;
    if (body_) body_->SetEnabled(s);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody2D on '" + name() + "': velocity is not finite; keeping the old one");
        return;
    }
    if (type_ == RigidbodyType2D::Static) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accept("angular velocity", degreesPerSecond, std::isfinite(degreesPerSecond))) return;
    if (type_ == RigidbodyType2D::Static) return;
    // Stored in radians: 180 degrees per second becomes about 3.14.
    angularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    Pose p = PoseFromTransform();
    return {p.x, p.y};
}

// Box2D does not wrap a body's angle, so after full turns the result can lie beyond 360 degrees.
float Rigidbody2D::rotation() const { return (body_ ? body_->GetAngle() : PoseFromTransform().angle) * kRad2Deg; }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody2D on '" + name() + "': force is not finite; ignored");
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (body_) {
        if (mode == ForceMode2D::Force)
            body_->ApplyForceToCenter({force.x, force.y}, true);
        else
            body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        return;
    }
    if (mode == ForceMode2D::Force)
        pendingForce_ += force;
    else
        velocity_ += force / mass_;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Accept("torque", torque, std::isfinite(torque))) return;
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (body_) {
        if (mode == ForceMode2D::Force)
            body_->ApplyTorque(torque, true);
        else
            body_->ApplyAngularImpulse(torque, true);
        return;
    }
    if (mode == ForceMode2D::Force)
        pendingTorque_ += torque;
    else
        pendingAngularImpulse_ += torque;
}

}  // namespace lp
