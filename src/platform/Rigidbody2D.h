#pragma once
// A rigid body: makes its object (and the colliders on it and its children)
// move under gravity, forces and velocity. The body exists while the
// component is enabled on an active object; settings and velocity made
// before that are kept and applied when it appears.
//
// Units: world units, seconds, degrees for angles and angular velocity.
// Mass is set directly (default 1); colliders only shape the inertia.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace lp {

class Collider2D;

enum class RigidbodyType2D {
    Dynamic,    ///< moved by gravity, forces and collisions
    Kinematic,  ///< moved only by its velocity (or its Transform)
    Static,     ///< never moves by itself; follows its Transform
};

enum class ForceMode2D {
    Force,    ///< acts over the next fixed step (mass × units / s²)
    Impulse,  ///< changes the velocity at once (mass × units / s)
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    /// Mass in mass units; rejects (with a logged error) values <= 0.
    float mass() const { return mass_; }
    void SetMass(float m);
    /// Multiplier of Physics2D::gravity() for this body (default 1).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    /// Velocity damping per second, >= 0 (default 0).
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    /// Angular velocity damping per second, >= 0 (default 0.05).
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    /// A body that is not simulated neither moves nor is found by queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool s);

    /// Linear velocity, world units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Angular velocity, degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// World position and rotation (degrees) of the body.
    Vector2 position() const;
    float rotation() const;

    /// Pushes the body at its centre of mass. Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body: torque in mass × units² / s² (Force) or angular
    /// impulse in mass × units² / s (Impulse), about the centre of mass.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    struct Pose {
        float x = 0, y = 0, angle = 0;  // angle in radians
        bool operator==(const Pose&) const = default;
    };

    Pose PoseFromTransform() const;
    void CreateBody();
    void DestroyBody();
    /// Mass and inertia from the settings and the attached colliders.
    void ApplyMass();
    /// Teleports the body when its Transform was moved from outside.
    void SyncFromTransform();
    /// Copies the simulated pose to the Transform.
    void WriteBack();
    void Teardown();
    /// Logs and returns false when a setting's new value is not acceptable.
    bool Accept(const char* what, float value, bool ok) const;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    Vector2 velocity_;            // used while there is no body
    float angularVelocity_ = 0;   // radians per second, likewise
    Vector2 pendingForce_;
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;

    uint64_t serial_ = 0;
    bool registered_ = false;
    bool reportedBadPose_ = false;
    b2Body* body_ = nullptr;
    Pose pose_;  // the Transform's pose as of the last sync or write-back
    std::vector<Collider2D*> attached_;
};

}  // namespace lp
