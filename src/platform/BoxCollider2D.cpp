/*
 * Checks a box's size and combines it with the pose from BaseGeometry and the Transform's scale to
 * give the world-space half extents.
 */
#include "platform/BoxCollider2D.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Transform.h"

namespace lp {

void BoxCollider2D::SetSize(Vector2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x < 0 || s.y < 0) {
        Log::Error("BoxCollider2D on '" + name() + "': size (" + std::to_string(s.x) + ", " + std::to_string(s.y) +
                   ") must be finite and >= 0; keeping (" + std::to_string(size_.x) + ", " + std::to_string(size_.y) +
                   ")");
        return;
    }
    size_ = s;
}

ColliderGeometry BoxCollider2D::ComputeGeometry() const {
    ColliderGeometry g = BaseGeometry();
    g.kind = ColliderGeometry::Kind::Box;
    Vector3 s = transform() ? transform()->lossyScale() : Vector3::One();
    // Mirrored objects have negative scale, so absolute values keep the extents positive: size 2
    // at scale -3 gives 3.
    g.halfSize = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f};
    return g;
}

}  // namespace lp
