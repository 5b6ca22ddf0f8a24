/*
 * Checks Rigidbody2D and the colliders against what a fixed-step Box2D world should give: falling,
 * pushes, spin, time scale, attachment, landing and resets. Expected values come from repeating
 * the step arithmetic, by ExpectedFall or a local loop with the step kH, and not from continuous
 * formulas, so tolerances can stay tight. Frames(n) runs n frames of one step unless a test passes
 * another length. Results are read from both the body and the Transform it drives. Tests that loop
 * over cases shut the engine down between them so that no body or leftover time carries over.
 */
#include "PhysicsFixture.h"

#include "platform/Time.h"

#include <cmath>

namespace lp::test {
namespace {

TEST_F(PhysicsTest, DynamicBodiesFallByTheIntegratorsDistance) {
    struct Case {
        Vector2 gravity;
        float scale, drag;
        int frames;
    } cases[] = {
        {{0, -9.81f}, 1, 0, 60},
        {{0, -9.81f}, 2, 0, 30},
        {{0, -9.81f}, 1, 0.5f, 60},
        {{0, -20}, 0.5f, 0, 45},
        {{0, -9.81f}, 0, 0, 10},
    };
    for (const Case& c : cases) {
        Physics2D::SetGravity(c.gravity);
        GameObject* g = GameObject::Create("faller");
        // x and z are nonzero so the test can tell that a vertical fall leaves x alone and that 2D
        // physics never overwrites the depth.
        g->transform()->localPosition = {1, 100, 3};
        Rigidbody2D* rb = Body(g, c.scale);
        rb->SetLinearDrag(c.drag);
        Frames(c.frames);
        float v = 0;
        // Gravity scale multiplies gravity: -9.81 at scale 2 acts as -19.62. The function returns
        // the signed distance and hands back the final speed through v.
        float dy = ExpectedFall(c.frames, c.gravity.y * c.scale, c.drag, &v);
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " drag " << c.drag);
        EXPECT_NEAR(g->transform()->position().y, 100 + dy, kTol);
        EXPECT_FLOAT_EQ(g->transform()->position().x, 1);
        EXPECT_FLOAT_EQ(g->transform()->position().z, 3);
        EXPECT_NEAR(rb->velocity().y, v, kTol);
        Engine::Get().Shutdown();
    }
    // The discrete fall is what Box2D does, not the continuous g·t²/2.
    float v = 0;
    // Box2D updates the velocity before the position, so 60 steps making up 1 s fall 9.81 * (60 *
    // 61 / 2) / 3600, about 4.987, against 4.905 for the continuous formula. This guards the
    // tolerance: it must stay fine enough to tell the two apart.
    EXPECT_GT(std::fabs(ExpectedFall(60, -9.81f, 0, &v) - (-9.81f / 2)), 100 * kTol);
}

TEST_F(PhysicsTest, BodyUnderATurnedScaledParentFallsInWorldSpace) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 5};
    parent->transform()->localEulerZ = 90;
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent->transform());
    // Scaling (1, 0) by 2 gives (2, 0), the quarter turn makes it (0, 2), and the parent's (10, 5)
    // is added.
    child->transform()->localPosition = {1, 0};  // world (10, 7)
    Body(child);
    Frames(40);
    float v = 0;
    float dy = ExpectedFall(40, -9.81f, 0, &v);
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 10, kTol);
    EXPECT_NEAR(w.y, 7 + dy, kTol);
    EXPECT_NEAR(child->transform()->eulerZ(), 90, 1e-3f);
    // Falling along world -y is along the parent's -x, halved by its scale.
    EXPECT_NEAR(child->transform()->localPosition.x, 1 + dy / 2, kTol);
    EXPECT_NEAR(child->transform()->localPosition.y, 0, kTol);
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocityByMass) {
    struct Case {
        ForceMode2D mode;
        float mass;
        Vector2 push;
        // An impulse changes the velocity at once by push / mass, so {4, 6} on mass 2 gives {2,
        // 3}. A force waits for the step and adds push / mass * kH.
        Vector2 before, after;  // velocity at once, and after one step
    } cases[] = {
        {ForceMode2D::Impulse, 2, {4, 6}, {2, 3}, {2, 3}},
        {ForceMode2D::Impulse, 0.5f, {-1, 0}, {-2, 0}, {-2, 0}},
        {ForceMode2D::Force, 2, {120, -60}, {0, 0}, {120 / 2 * kH, -60 / 2 * kH}},
    };
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("pushed");
        // Gravity scale 0 leaves the push as the sole cause of motion.
        Rigidbody2D* rb = Body(g, 0);
        rb->SetMass(c.mass);
        rb->AddForce(c.push, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.before.x, kTol);
        EXPECT_NEAR(rb->velocity().y, c.before.y, kTol);
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.after.x, kTol);
        EXPECT_NEAR(rb->velocity().y, c.after.y, kTol);
        // A force lasts one step only.
        Frames(2);
        EXPECT_NEAR(rb->velocity().x, c.after.x, kTol);
        // Three steps have run in all. The first already moves at the full new speed, even for a
        // force, since a step changes velocity before position.
        EXPECT_NEAR(g->transform()->position().x, c.after.x * 3 * kH, kTol);
        Engine::Get().Shutdown();
    }
}

TEST_F(PhysicsTest, PushesBeforeTheBodyExistsAreKept) {
    GameObject* g = GameObject::Create("sleeper");
    g->SetActive(false);
    Rigidbody2D* rb = Body(g, 0);
    rb->SetMass(4);
    rb->AddForce({8, 0}, ForceMode2D::Impulse);
    rb->AddForce({0, 240}, ForceMode2D::Force);
    // The impulse can be read back while the object is still inactive: 8 / 4 = 2. The force has to
    // be stored until the first step after activation, where it adds 240 / 4 * kH.
    EXPECT_FLOAT_EQ(rb->velocity().x, 2);
    g->SetActive(true);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 2, kTol);
    EXPECT_NEAR(rb->velocity().y, 240 / 4 * kH, kTol);
}

TEST_F(PhysicsTest, AngularDragSlowsTheSpinWrittenToTheTransform) {
    GameObject* g = GameObject::Create("spinner");
    g->AddComponent<CircleCollider2D>(0.5f);
    Rigidbody2D* rb = Body(g, 0);
    rb->SetAngularDrag(0.5f);
    rb->SetAngularVelocity(90);
    float w = 90, angle = 0;
    for (int i = 0; i < 30; ++i) {
        // Drag divides the spin by 1 + kH * drag before the angle advances; swapping these two
        // lines would give a different angle. The total stays below 45 degrees, so wrapping of
        // eulerZ plays no part.
        w /= 1 + kH * 0.5f;
        angle += w * kH;
    }
    Frames(30);
    EXPECT_NEAR(rb->angularVelocity(), w, 1e-3f);
    EXPECT_NEAR(g->transform()->eulerZ(), angle, 1e-3f);
    EXPECT_NEAR(rb->rotation(), angle, 1e-3f);
}

TEST_F(PhysicsTest, TorqueTurnsByTheInertiaOfTheColliders) {
    // A disc of radius r and mass m has inertia m·r²/2.
    GameObject* g = GameObject::Create("wheel");
    g->AddComponent<CircleCollider2D>(2.0f);
    Rigidbody2D* rb = Body(g, 0);
    rb->SetAngularDrag(0);
    // The mass has to be set before the torque, because the inertia follows from it: 3 * 2 * 2 / 2
    // = 6. A torque impulse of 12 then gives 2 radians a second, compared in degrees.
    rb->SetMass(3);
    const float inertia = 3 * 2.0f * 2.0f / 2;
    rb->AddTorque(12, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 12 / inertia * kRad2Deg, 1e-3f);
}

TEST_F(PhysicsTest, ZeroTimeScaleFreezesBodies) {
    GameObject* g = GameObject::Create("faller");
    Rigidbody2D* rb = Body(g);
    rb->SetVelocity({1, 2});
    Time::setTimeScale(0);
    // Steps are compared with a starting count, so the test does not depend on the counter
    // beginning at zero.
    int64_t steps = Physics2D::stepCount();
    Frames(20);
    EXPECT_EQ(Physics2D::stepCount(), steps);
    EXPECT_EQ(g->transform()->position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(rb->velocity().y, 2);
    Time::setTimeScale(1);
    Frames(1);
    // Exactly one step, so the 20 frozen frames stored no time to catch up on.
    EXPECT_EQ(Physics2D::stepCount(), steps + 1);
    EXPECT_GT(g->transform()->position().x, 0);
}

TEST_F(PhysicsTest, FrameTimeIsCutIntoFixedStepsWithACap) {
    GameObject* g = GameObject::Create("faller");
    Rigidbody2D* rb = Body(g);
    struct Case {
        float dt;
        int64_t steps;
    } cases[] = {
        {kH, 1}, {kH / 2, 0}, {kH / 2, 1}, {2 * kH, 2}, {1.0f, Physics2D::kMaxSubSteps},
        {kH, 1},  // the rest of the long frame was dropped
    };
    int64_t total = 0;
    for (const Case& c : cases) {
        int64_t before = Physics2D::stepCount();
        Frames(1, c.dt);
        EXPECT_EQ(Physics2D::stepCount() - before, c.steps) << "dt " << c.dt;
        total += c.steps;
    }
    // Gravity acts once a step, so the speed confirms that the counted steps really moved the
    // body.
    EXPECT_NEAR(rb->velocity().y, -9.81f * kH * static_cast<float>(total), kTol);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreGravityAndFollowVelocity) {
    GameObject* g = GameObject::Create("mover");
    Rigidbody2D* rb = Body(g);
    rb->SetKinematic(true);
    rb->SetVelocity({3, 0});
    // A kinematic body ignores this impulse and must not store it either: after the switch back to
    // dynamic, the vertical speed is that of one gravity step alone.
    rb->AddForce({0, 1000}, ForceMode2D::Impulse);
    Frames(60);
    EXPECT_NEAR(g->transform()->position().x, 3 * 60 * kH, kTol);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 0);
    // Dynamic again: gravity takes over from the kept velocity.
    rb->SetKinematic(false);
    Frames(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * kH, kTol);
    EXPECT_NEAR(rb->velocity().x, 3, kTol);
}

TEST_F(PhysicsTest, CollidersRideTheNearestBodyAndStayWhenItGoes) {
    GameObject* root = GameObject::Create("root");
    root->transform()->localPosition = {0, 10};
    root->AddComponent<CircleCollider2D>(0.5f);
    GameObject* arm = Box("arm", {2, 0}, {1, 1}, 0, root->transform());
    // The body is added after both colliders, and they still have to attach to it: the one on its
    // own object and the one on the child.
    Rigidbody2D* rb = Body(root);
    EXPECT_EQ(root->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Frames(30);
    EXPECT_EQ(arm->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    float v = 0;
    float y = 10 + ExpectedFall(30, -9.81f, 0, &v);
    EXPECT_NEAR(root->transform()->position().y, y, kTol);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({2, y})), arm);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({0, y})), root);
    // The arm's old place is empty. Thirty steps drop it by about 1.27, more than its half height
    // of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), nullptr);

    // The body still steps in the frame it is destroyed in, then the
    // colliders stay put as static ones.
    GameObject::Destroy(rb);
    Frames(1);
    EXPECT_EQ(arm->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    y = 10 + ExpectedFall(31, -9.81f, 0, &v);
    EXPECT_NEAR(root->transform()->position().y, y, kTol);
    // Ten more frames without a body change nothing, and both colliders are still found where the
    // fall ended.
    Frames(10);
    EXPECT_NEAR(root->transform()->position().y, y, kTol);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({2, y})), arm);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({0, y})), root);
}

TEST_F(PhysicsTest, SolidBodiesLandOnStaticCollidersAndTriggersPassThrough) {
    GameObject* floor = Box("floor", {0, 0}, {20, 1});  // top at 0.5
    GameObject* solid = Circle("solid", {-2, 3}, 0.5f);
    GameObject* ghost = Circle("ghost", {2, 3}, 0.5f);
    // As a trigger, this collider is to pass through the floor that stops the other circle; both
    // start above the floor's 20 unit width.
    ghost->GetComponent<Collider2D>()->SetTrigger(true);
    Body(solid);
    Body(ghost);
    // The floor moves before anything lands; bodies must meet it there.
    floor->transform()->localPosition = {0, -2};
    Frames(150);
    // Box2D keeps resting shapes within a couple of its slop lengths.
    EXPECT_NEAR(solid->transform()->position().y, -1.5f + 0.5f, 0.02f);
    EXPECT_LT(ghost->transform()->position().y, -5);
}

TEST_F(PhysicsTest, NonSimulatedBodiesNeitherMoveNorAreFound) {
    GameObject* g = Circle("c", {0, 0}, 1);
    Rigidbody2D* rb = Body(g);
    rb->SetSimulated(false);
    Frames(10);
    EXPECT_EQ(g->transform()->position(), Vector3(0, 0, 0));
    // The circle covers this point, yet a body that is not simulated takes its colliders out of
    // queries. Switching it on brings them back at once, before any frame.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    rb->SetSimulated(true);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({0, 0})), g);
    Frames(1);
    EXPECT_LT(g->transform()->position().y, 0);
}

TEST_F(PhysicsTest, StepsResumeAfterEngineShutdownAndReset) {
    // The second round must fall exactly like the first, so no speed, body or part of a step may
    // survive the shutdown.
    for (int round = 0; round < 2; ++round) {
        GameObject* g = GameObject::Create("faller");
        Body(g);
        Frames(5);
        float v = 0;
        EXPECT_NEAR(g->transform()->position().y, ExpectedFall(5, -9.81f, 0, &v), kTol) << "round " << round;
        Engine::Get().Shutdown();
    }
    // Reset gives live bodies a fresh world and restores default gravity.
    Physics2D::SetGravity({0, -1});
    GameObject* g = GameObject::Create("faller");
    Body(g);
    // The body already exists when the world is replaced, so it has to be made anew in the fresh
    // one and then fall under -9.81, not the -1 set above.
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    Frames(5);
    float v = 0;
    EXPECT_NEAR(g->transform()->position().y, ExpectedFall(5, -9.81f, 0, &v), kTol);
}

}  // namespace
}  // namespace lp::test
