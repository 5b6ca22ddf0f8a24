/*
 * Derives world values by walking the parent chain and converts world values back to local ones
 * when they are set. Points pass through a 2x2 matrix plus offset, with z scaled and shifted
 * separately, while angle and scale queries just add or multiply up the chain. Only the local
 * matrix is cached, so moving a parent leaves nothing stale in its children. A parent pointer and
 * the parent's child list describe one link and must change together.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "platform/GameObject.h"

namespace lp {

Transform::Affine Transform::LocalAffine() const {
    // Fields are public: compare them with the ones the cached value came from
    // (bit for bit, so a NaN is always worked out again).
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (localKnown_ && same(localEuler_, localEulerZ) && same(localPos_.x, localPosition.x) &&
        same(localPos_.y, localPosition.y) && same(localPos_.z, localPosition.z) &&
        same(localScale_.x, localScale.x) && same(localScale_.y, localScale.y) && same(localScale_.z, localScale.z))
        return local_;
    float r = localEulerZ * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    local_ = {cs * localScale.x, -sn * localScale.y, sn * localScale.x, cs * localScale.y,
              localPosition.x, localPosition.y, localPosition.z, localScale.z};
    localPos_ = localPosition;
    localScale_ = localScale;
    localEuler_ = localEulerZ;
    localKnown_ = true;
    return local_;
}

// Starts in local space and applies each ancestor from the nearest outwards. With a child at x = 3
// under an unrotated parent at x = 10 with scale 2, tx becomes 2 * 3 + 10 = 16.
Transform::Affine Transform::WorldAffine() const {
    Affine m = LocalAffine();
    for (const Transform* p = parent_; p; p = p->parent_) {
        Affine q = p->LocalAffine();
        Affine r;
        r.a = q.a * m.a + q.b * m.c;
        r.b = q.a * m.b + q.b * m.d;
        r.c = q.c * m.a + q.d * m.c;
        r.d = q.c * m.b + q.d * m.d;
        r.tx = q.a * m.tx + q.b * m.ty + q.tx;
        r.ty = q.c * m.tx + q.d * m.ty + q.ty;
        r.z = q.sz * m.z + q.z;
        r.sz = q.sz * m.sz;
        m = r;
    }
    return m;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    Affine m = WorldAffine();
    return {m.tx, m.ty, m.z};
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Affine m = WorldAffine();
    return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty, m.sz * p.z + m.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    Affine m = WorldAffine();
    float det = m.a * m.d - m.b * m.c;
    // A parent scaled to zero in x or y has no inverse; the zero vector comes back instead of a
    // division by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float x = w.x - m.tx, y = w.y - m.ty;
    return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det,
            std::fabs(m.sz) < 1e-12f ? 0.0f : (w.z - m.z) / m.sz};
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::eulerZ() const {
    float z = localEulerZ;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localEulerZ;
    return z;
}

void Transform::SetEulerZ(float worldDegrees) {
    localEulerZ = worldDegrees - (parent_ ? parent_->eulerZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

Vector2 Transform::right() const {
    float r = eulerZ() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vector2 Transform::up() const {
    float r = eulerZ() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    // IsChildOf starts at the object itself, so this also refuses making a transform its own
    // parent.
    if (newParent && newParent->IsChildOf(this)) return false;
    Vector3 wp{};
    float wr = 0;
    Vector3 ws{};
    // World values must be read before the link changes, since they depend on the old parent.
    if (worldPositionStays) {
        wp = position();
        wr = eulerZ();
        ws = lossyScale();
    }
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        // Dividing by the new parent's scale keeps the product: world scale 2 under a parent of
        // scale 4 gives a local 0.5. A near-zero divisor leaves the world value as the local one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        SetEulerZ(wr);
        SetPosition(wp);
    }
    gameObject_->OnParentChanged();
    return true;
}

// Descends one name per pass: "a/b" looks for "a" here, then "b" below it. The first sibling of a
// matching name is taken without trying later ones, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The range is taken after removal, so the index is the final place. SetAsLastSibling passes
    // the old size, one too many, and is clamped to the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace lp
