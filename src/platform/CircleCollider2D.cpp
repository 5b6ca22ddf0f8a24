/*
 * Checks a circle's radius and scales it into the world-space shape, on top of the pose from
 * BaseGeometry.
 */
#include "platform/CircleCollider2D.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Transform.h"

namespace lp {

void CircleCollider2D::SetRadius(float r) {
    if (!std::isfinite(r) || r < 0) {
        Log::Error("CircleCollider2D on '" + name() + "': radius " + std::to_string(r) +
                   " must be a finite number >= 0; keeping " + std::to_string(radius_));
        return;
    }
    radius_ = r;
}

ColliderGeometry CircleCollider2D::ComputeGeometry() const {
    ColliderGeometry g = BaseGeometry();
    g.kind = ColliderGeometry::Kind::Circle;
    Vector3 s = transform() ? transform()->lossyScale() : Vector3::One();
    // The shape stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
    g.radius = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    return g;
}

}  // namespace lp
