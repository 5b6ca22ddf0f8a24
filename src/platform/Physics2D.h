#pragma once
// 2D physics: one Box2D world shared by every Rigidbody2D and Collider2D.
//
// Bodies exist only for enabled components on active objects. A collider
// belongs to the nearest enabled Rigidbody2D on its object or a parent; a
// collider without one gets a static body of its own that follows its
// Transform. The simulation advances in fixed steps of kFixedStep scaled
// seconds, run as the engine frame service "physics" (before Update); after a
// step, moving bodies write their pose back to their Transform.
//
// Queries see the scene as it is when they are called: Transforms moved since
// the last step are synchronised first. Results are exact shape tests (not
// bounding boxes) and come in collider creation order. Triggers are found
// too. Everything here runs on the main thread only.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

class b2World;

namespace lp {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    /// A layer mask that matches every layer (the default of every query).
    static constexpr int kAllLayers = ~0;
    /// Length of one simulation step, scaled seconds.
    static constexpr float kFixedStep = 1.0f / 60.0f;
    /// Most steps run for one frame; a longer frame drops the rest of its time.
    static constexpr int kMaxSubSteps = 4;

    /// Acceleration of every dynamic body (times its gravity scale), world
    /// units per second squared. Default (0, -9.81).
    static Vector2 gravity();
    /// Rejects (with a logged error) a non-finite value.
    static void SetGravity(Vector2 g);

    /// First collider (in creation order) containing the point, or nullptr.
    /// layerMask selects objects by bit GameObject::layer. The pointer stays
    /// valid until the collider's object is destroyed.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    /// First collider (in creation order) overlapping the circle (touching
    /// counts), or nullptr. radius >= 0, world units.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    /// Every collider overlapping the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers);

    /// Advances the simulation by dt scaled seconds: whole fixed steps out of
    /// an accumulator (at most kMaxSubSteps), nothing when dt is 0. Called by
    /// the engine each frame with Time::deltaTime(); tests may call it directly.
    static void Step(float dt);
    /// Fixed steps run since start-up or the last Reset.
    static int64_t stepCount();

    /// Back to the start state: default gravity, empty accumulator, a fresh
    /// world. Live components get new bodies at their Transforms (velocities
    /// are kept). For tests and new runs.
    static void Reset();

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    static b2World& World();
    static void Add(Collider2D* c);
    static void Remove(Collider2D* c);
    static void Add(Rigidbody2D* rb);
    static void Remove(Rigidbody2D* rb);
    /// Some collider may now belong to a different body.
    static void MarkAttachmentsDirty();
    /// Pushes moved Transforms into the world.
    static void Sync(bool recheckAttachments);
    static std::vector<Collider2D*> Query(Vector2 center, float radius, int layerMask, bool firstOnly,
                                          const char* what);
    /// Called as a component joins; starts the frame service when needed.
    static void ComponentAdded();
    static uint64_t NextSerial();
};

}  // namespace lp
