#pragma once
// A box collider, rotated with its object. The size is scaled by the
// object's world scale in x and y.

#include "platform/Collider2D.h"

namespace lp {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) { SetSize(size); }

    /// Full width and height in local units (default 1 × 1).
    Vector2 size() const { return size_; }
    /// Rejects (with a logged error) a negative or non-finite size.
    void SetSize(Vector2 s);

protected:
    ColliderGeometry ComputeGeometry() const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace lp
