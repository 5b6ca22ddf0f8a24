#pragma once
// Base of the 2D colliders: a shape in the object's local space (offset,
// scaled and rotated with the Transform) that physics queries find and that
// dynamic bodies collide with. Triggers (isTrigger) are found by queries but
// never push anything. See Physics2D.h for how colliders get their bodies.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;

namespace lp {

class Rigidbody2D;

/// A collider's shape in world space: a circle or a rotated box.
struct ColliderGeometry {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center;
    float angle = 0;      ///< radians, counter-clockwise (boxes)
    Vector2 halfSize;     ///< half extents along the box's own axes (boxes)
    float radius = 0;     ///< circles

    /// True when p lies inside or on the boundary.
    bool ContainsPoint(Vector2 p) const;
    /// True when the circle overlaps or touches the shape.
    bool OverlapsCircle(Vector2 c, float r) const;
    bool IsFinite() const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Centre of the shape in the object's local space (scaled with it).
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    /// A trigger is found by queries but does not collide.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    /// The body the collider moves with, or nullptr for a static collider.
    /// Valid while enabled.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// The shape in world space from the current Transform.
    ColliderGeometry WorldGeometry() const { return ComputeGeometry(); }
    /// Exact test of a world point against the current shape. Works whether
    /// or not the collider is enabled.
    bool OverlapPoint(Vector2 point) const { return ComputeGeometry().ContainsPoint(point); }
    /// Position of this collider in creation order (queries sort by it).
    uint64_t creationIndex() const { return serial_; }

protected:
    Collider2D();
    /// The world-space shape implied by the Transform and the collider's fields.
    virtual ColliderGeometry ComputeGeometry() const = 0;
    /// The shape in world space, from the Transform alone (for derived classes).
    ColliderGeometry BaseGeometry() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    Rigidbody2D* FindRigidbody() const;
    /// Brings the Box2D fixture in line with the Transform.
    void SyncToBody(bool recheckAttachment);
    /// Drops the fixture (and own static body); keeps the registration.
    void DetachFromBody();
    /// Forgets Box2D objects already freed with their body or world.
    void ForgetBody() { fixture_ = nullptr; ownBody_ = nullptr; attached_ = nullptr; }
    void BuildFixture(b2Body* body, const ColliderGeometry& local);
    void Teardown();

    Vector2 offset_;
    bool isTrigger_ = false;
    uint64_t serial_;
    bool registered_ = false;
    bool reportedBadPose_ = false;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    ColliderGeometry world_;  // as of the last sync; what queries test
    ColliderGeometry local_;  // the fixture's shape in its body's frame
};

}  // namespace lp
