#pragma once
// A circle collider. The radius is scaled by the larger of the object's
// world scale factors in x and y.

#include "platform/Collider2D.h"

namespace lp {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) { SetRadius(radius); }

    /// Radius in local units (default 0.5).
    float radius() const { return radius_; }
    /// Rejects (with a logged error) a negative or non-finite radius.
    void SetRadius(float r);

protected:
    ColliderGeometry ComputeGeometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace lp
