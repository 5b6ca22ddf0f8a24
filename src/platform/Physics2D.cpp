/*
 * A single lazily built Box2D world is kept in step with the game's components through two lists
 * of enabled colliders and bodies, both sorted by serial. A frame service feeds scaled time to
 * Step, which pushes Transforms in, runs whole fixed steps and writes the bodies' poses back.
 * Queries push Transforms in as well, then narrow Box2D's coarse candidates with exact shape
 * tests. Everything shares one state object without locks, so calls must stay on one thread.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/ScenePause.h"
#include "platform/Time.h"

namespace lp {

namespace {

constexpr Vector2 kDefaultGravity{0, -9.81f};
// Solver passes per step: more of them make contacts and joints more accurate and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct State {
    std::unique_ptr<b2World> world;
    Vector2 gravity = kDefaultGravity;
    double accumulator = 0;
    int64_t steps = 0;
    uint64_t nextSerial = 1;
    // Set when a collider may belong to another body; the next Sync consumes it.
    bool attachmentsDirty = false;
    // Enabled components, by creation order.
    std::vector<Collider2D*> colliders;
    // Neither list owns its components; Remove must run before one is destroyed.
    std::vector<Rigidbody2D*> bodies;
};

// Never destroyed: components may outlive any static destructor order
// (the engine's objects die at exit too).
State& S() {
    static State* state = new State;
    return *state;
}

bool InMask(int layer, int mask) {
    // A layer outside the 32 mask bits is matched only by "every layer".
    if (layer < 0 || layer > 31) return mask == Physics2D::kAllLayers;
    // The unsigned cast keeps the shift free of sign bits. Layer 3 with mask 8 gives 8 >> 3 = 1, a
    // match.
    return ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

std::string Describe(Vector2 v) {
    std::string s = "(";
    s += std::to_string(v.x);
    s += ", ";
    s += std::to_string(v.y);
    s += ")";
    return s;
}

// Gathers candidates from a box query. Returning true keeps the query going, and the cast relies
// on the fixture's user data holding its Collider2D.
class Collector : public b2QueryCallback {
public:
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
        return true;
    }
};

}  // namespace

Vector2 Physics2D::gravity() { return S().gravity; }

void Physics2D::SetGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics2D::SetGravity: gravity " + Describe(g) + " is not finite; keeping " +
                   Describe(S().gravity));
        return;
    }
    S().gravity = g;
    // Without a world the stored value is enough, because World() builds with it.
    if (S().world) S().world->SetGravity({g.x, g.y});
}

b2World& Physics2D::World() {
    State& s = S();
    if (!s.world) s.world = std::make_unique<b2World>(b2Vec2{s.gravity.x, s.gravity.y});
    return *s.world;
}

uint64_t Physics2D::NextSerial() { return S().nextSerial++; }

// Add calls this before inserting. Afterwards the lists would no longer be empty and the frame
// service would not be registered.
void Physics2D::ComponentAdded() {
    State& s = S();
    if (!s.colliders.empty() || !s.bodies.empty()) return;
    // The first physics component since start-up or since the engine was shut
    // down (which forgets services): (re)start stepping. Re-adding under the
    // same name replaces, so this is harmless when the service is still there.
    s.accumulator = 0;
    Engine::Get().AddFrameService("physics", [] {
        // Nothing held by the game's pause moves; no menu of ours uses bodies.
        if (!ScenePause::active()) Physics2D::Step(Time::deltaTime());
    });
}

void Physics2D::Add(Collider2D* c) {
    ComponentAdded();
    auto& list = S().colliders;
    // Inserting by serial keeps creation order even when an older component joins after a younger
    // one.
    auto it = std::upper_bound(list.begin(), list.end(), c,
                               [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    list.insert(it, c);
}

void Physics2D::Remove(Collider2D* c) {
    auto& list = S().colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void Physics2D::Add(Rigidbody2D* rb) {
    ComponentAdded();
    auto& list = S().bodies;
    auto it = std::upper_bound(list.begin(), list.end(), rb,
                               [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->serial_ < b->serial_; });
    list.insert(it, rb);
}

void Physics2D::Remove(Rigidbody2D* rb) {
    auto& list = S().bodies;
    list.erase(std::remove(list.begin(), list.end(), rb), list.end());
}

void Physics2D::MarkAttachmentsDirty() { S().attachmentsDirty = true; }

void Physics2D::Sync(bool recheckAttachments) {
    State& s = S();
    const bool recheck = recheckAttachments || s.attachmentsDirty;
    // Cleared before the loops, so a mark made while they run survives until the next Sync.
    s.attachmentsDirty = false;
    // Bodies come first, so colliders are then matched against bodies that already follow their
    // Transforms.
    for (Rigidbody2D* rb : s.bodies) rb->SyncFromTransform();
    for (Collider2D* c : s.colliders) c->SyncToBody(recheck);
}

std::vector<Collider2D*> Physics2D::Query(Vector2 center, float radius, int layerMask, bool firstOnly,
                                          const char* what) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) {
        Log::Error(std::string("Physics2D::") + what + ": point " + Describe(center) + " is not finite");
        return {};
    }
    if (!std::isfinite(radius) || radius < 0) {
        Log::Error(std::string("Physics2D::") + what + ": radius " + std::to_string(radius) +
                   " must be a finite number >= 0");
        return {};
    }
    State& s = S();
    // With no colliders there is nothing to hit, and returning here avoids building a world for
    // it.
    if (s.colliders.empty()) return {};
    Sync(false);

    Collector cb;
    // For a point query the box shrinks to a single point; Box2D's overlap test counts touching,
    // so it still finds candidates.
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    World().QueryAABB(&cb, box);

    std::vector<Collider2D*> out;
    for (Collider2D* c : cb.found) {
        if (!InMask(c->gameObject()->layer, layerMask)) continue;
        // The box query compares bounding boxes, which are larger than the shapes, so the real
        // shape decides here.
        const bool hit = radius == 0 ? c->world_.ContainsPoint(center) : c->world_.OverlapsCircle(center, radius);
        if (!hit) continue;
        // The search can't end at the first hit, since candidates arrive in tree order; the lowest
        // serial so far is kept instead.
        if (!firstOnly)
            out.push_back(c);
        else if (out.empty())
            out.push_back(c);
        else if (c->serial_ < out.front()->serial_)
            out.front() = c;
    }
    // The broad phase reports in tree order; callers get creation order.
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto hits = Query(point, 0, layerMask, true, "OverlapPoint");
    return hits.empty() ? nullptr : hits.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto hits = Query(center, radius, layerMask, true, "OverlapCircle");
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return Query(center, radius, layerMask, false, "OverlapCircleAll");
}

void Physics2D::Step(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        Log::Error("Physics2D::Step: frame time " + std::to_string(dt) + " must be a finite number >= 0");
        return;
    }
    if (dt == 0) return;
    State& s = S();
    // Steps are compared with a tolerance so that a frame of exactly one step
    // (as a float) is never rounded down to none.
    constexpr double kStep = Physics2D::kFixedStep;
    constexpr double kSlack = 1e-7;
    // Time shorter than a step waits here: a frame of 0.04 s runs two steps and leaves about
    // 0.0067 s.
    s.accumulator += dt;
    if (s.accumulator + kSlack < kStep) return;
    if (s.colliders.empty() && s.bodies.empty()) {
        // With nothing to simulate, whole steps are discarded and just the fraction stays, so the
        // first component added does not trigger a burst of old steps.
        s.accumulator = std::fmod(s.accumulator, kStep);
        return;
    }

    Sync(true);
    b2World& world = World();
    int n = 0;
    // A frame of 0.1 s is worth six steps: four run, and the two left over are dropped below.
    while (s.accumulator + kSlack >= kStep && n < kMaxSubSteps) {
        world.Step(kFixedStep, kVelocityIterations, kPositionIterations);
        // The tolerance can start a step slightly early, which would leave a tiny negative
        // remainder without the clamp.
        s.accumulator = std::max(0.0, s.accumulator - kStep);
        ++s.steps;
        ++n;
    }
    // A long frame (a stall) is not caught up later: the time is dropped.
    if (s.accumulator + kSlack >= kStep) s.accumulator = 0;

    for (Rigidbody2D* rb : s.bodies) rb->WriteBack();
}

int64_t Physics2D::stepCount() { return S().steps; }

// Velocities must be read and body pointers cleared before the world goes, because destroying it
// frees its bodies. The serial counter is not reset, so live components keep distinct serials.
void Physics2D::Reset() {
    State& s = S();
    for (Collider2D* c : s.colliders) c->ForgetBody();
    for (Rigidbody2D* rb : s.bodies) {
        if (rb->body_) {
            b2Vec2 v = rb->body_->GetLinearVelocity();
            rb->velocity_ = {v.x, v.y};
            rb->angularVelocity_ = rb->body_->GetAngularVelocity();
        }
        rb->body_ = nullptr;
        rb->attached_.clear();
    }
    s.world.reset();
    s.gravity = kDefaultGravity;
    s.accumulator = 0;
    s.steps = 0;
    // New bodies must exist before the Sync below can attach colliders to them.
    for (Rigidbody2D* rb : s.bodies) rb->CreateBody();
    Sync(true);
}

}  // namespace lp
