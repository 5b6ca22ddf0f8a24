#pragma once
// Position, rotation about the view axis and scale of a scene object, local to
// its parent; world values are derived on demand. Every GameObject owns one.

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace lp {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// Local values, relative to the parent (world values for a root object).
    Vector3 localPosition{};
    float localEulerZ = 0;  ///< degrees, counter-clockwise
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return gameObject_; }

    /// World position; setting it keeps the parent and adjusts localPosition.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    /// World rotation about the view axis, degrees.
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    /// Product of the local scales up the hierarchy.
    Vector3 lossyScale() const;

    /// Maps a point from this transform's local space to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// World-space direction of the local x and y axes (unit length).
    Vector2 right() const;
    Vector2 up() const;
    /// Moves by a world-space offset.
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr = root). With worldPositionStays the world position,
    /// rotation and scale are kept, else the local values are kept. Refuses
    /// (returns false) to make an object its own ancestor.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or a '/'-separated path of names; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Engine;
    struct Affine { float a, b, c, d, tx, ty, z, sz; };  // x' = a x + b y + tx, y' = c x + d y + ty
    Affine LocalAffine() const;
    Affine WorldAffine() const;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // LocalAffine of the local values it was worked out from: the sine and
    // cosine are computed again only when those change.
    mutable Affine local_{};
    mutable Vector3 localPos_{}, localScale_{};
    mutable float localEuler_ = 0;
    mutable bool localKnown_ = false;
};

}  // namespace lp
