/*
 * Checks overlap queries against colliders whose distances can be worked out by hand. A test
 * builds objects with the fixture's helpers, asks Physics2D for a point or circle overlap, and
 * compares the object found or the number of hits. Queries must see a changed transform, layer or
 * enabled state without a frame in between, whereas destruction waits for one. Engine and physics
 * are global state, which the fixture's TearDown clears between tests.
 */
#include "PhysicsFixture.h"

#include "platform/Log.h"

#include <cmath>
#include <limits>

namespace lp::test {
namespace {

// Turned by 45°, the box reaches (1 + 0.5) · 0.7071, about 1.06, from its centre in x and y, so
// points inside its bounds can still miss. (5.9, 0) is about (0.64, -0.64) in the box's own axes,
// beyond the half height of 0.5.
TEST_F(PhysicsTest, OverlapPointTestsTheExactCircleAndRotatedBox) {
    GameObject* circle = Circle("circle", {0, 0}, 1);
    // 2 × 1 box turned 45°: its bounding box is much larger than the box.
    GameObject* box = Box("box", {5, 0}, {2, 1}, 45);
    const float c45 = std::cos(45 * kDeg2Rad);
    struct Case {
        Vector2 p;
        GameObject* expected;
    } cases[] = {
        {{0, 0}, circle},
        {{0.7f, 0.7f}, circle},         // |p| = 0.99
        {{0.72f, 0.72f}, nullptr},      // |p| = 1.02
        {{1, 0}, circle},               // on the boundary
        {{5, 0}, box},
        {{5 + 0.95f * c45, 0.95f * c45}, box},      // along the long axis
        {{5 - 0.6f * c45, 0.6f * c45}, nullptr},    // past the short side, inside the bounds
        {{5.9f, 0}, nullptr},                        // inside the box were it not turned
        {{5, 0.9f * c45}, box},                      // the box's own (0.45, 0.45)
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitObject(Physics2D::OverlapPoint(c.p)), c.expected) << "point " << c.p.x << ", " << c.p.y;
}

// Bit n of the mask admits layer n. The circles share one spot, so the mask alone decides: bits 8
// and 0 admit l8 and l0, which makes two hits, and the single-result queries return l0 because it
// was created first.
TEST_F(PhysicsTest, LayerMaskSelectsByObjectLayer) {
    GameObject* l0 = Circle("l0", {0, 0}, 1);
    GameObject* l3 = Circle("l3", {0, 0}, 1);
    GameObject* l8 = Circle("l8", {0, 0}, 1);
    l3->layer = 3;
    l8->layer = 8;
    struct Case {
        int mask;
        GameObject* first;
        size_t all;
    } cases[] = {
        {Physics2D::kAllLayers, l0, 3},
        {1 << 3, l3, 1},
        {(1 << 8) | (1 << 0), l0, 2},
        {1 << 8, l8, 1},
        {1 << 5, nullptr, 0},
        {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitObject(Physics2D::OverlapPoint({0.1f, 0}, c.mask)), c.first) << "mask " << c.mask;
        EXPECT_EQ(HitObject(Physics2D::OverlapCircle({0.1f, 0}, 0.2f, c.mask)), c.first) << "mask " << c.mask;
        EXPECT_EQ(Physics2D::OverlapCircleAll({0.1f, 0}, 0.2f, c.mask).size(), c.all) << "mask " << c.mask;
    }
}

// Centres 0.9, 0.5 and 0.1 away are all within the summed radii of 1, so all three are hit and
// only their order is in question.
TEST_F(PhysicsTest, OverlapCircleAllComesInCreationOrder) {
    GameObject* a = Circle("a", {0.9f, 0}, 0.5f);
    // Switched off before b and c exist and on again after them, a would come last if the list
    // followed the order of enabling.
    a->GetComponent<Collider2D>()->SetEnabled(false);
    GameObject* b = Circle("b", {-0.5f, 0}, 0.5f);
    GameObject* c = Circle("c", {0.1f, 0}, 0.5f);
    // Enabled last, still listed first; nearest (c) is not first either.
    a->GetComponent<Collider2D>()->SetEnabled(true);
    auto hits = Physics2D::OverlapCircleAll({0, 0}, 0.5f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->gameObject(), a);
    EXPECT_EQ(hits[1]->gameObject(), b);
    EXPECT_EQ(hits[2]->gameObject(), c);
    EXPECT_EQ(HitObject(Physics2D::OverlapCircle({0, 0}, 0.5f)), a);
}

// Radii just below and just above a gap pin the distance, and an exact touch counts. From (2.5, 0)
// the ball is 0.5 away and the box 1.5, so 0.49 finds nothing, 0.5 the ball and 1.6 both.
TEST_F(PhysicsTest, OverlapCircleIsExactNearCornersAndEdges) {
    // Box corners at (±1, ±1); circle of radius 1 centred at (4, 0).
    Box("box", {0, 0}, {2, 2});
    Circle("ball", {4, 0}, 1);
    const float cornerGap = std::sqrt(0.5f * 0.5f * 2);  // from (1.5, 1.5) to (1, 1)
    struct Case {
        Vector2 c;
        float r;
        size_t hits;
    } cases[] = {
        {{1.5f, 1.5f}, cornerGap - 0.01f, 0},  // bounds overlap, shape does not
        {{1.5f, 1.5f}, cornerGap + 0.01f, 1},
        {{1.5f, 0}, 0.49f, 0},                 // facing the edge
        {{1.5f, 0}, 0.5f, 1},                  // touching the edge
        {{2.5f, 0}, 0.5f, 1},                  // touching the ball
        {{2.5f, 0}, 0.49f, 0},
        {{2.5f, 0}, 1.6f, 2},
        {{0, 0}, 0, 1},                        // a zero radius is a point
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapCircleAll(c.c, c.r).size(), c.hits) << c.c.x << ", " << c.c.y << " r " << c.r;
}

// A collider is found only while it is enabled and its object and parents are active. It sits on a
// child here, so that switching the parent shows the state reaching down.
TEST_F(PhysicsTest, DisabledOrInactiveCollidersAreNotFound) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* g = Circle("c", {0, 0}, 1, parent->transform());
    auto* col = g->GetComponent<Collider2D>();
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), col);
    col->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    col->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), col);
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), col);

    // Added to an inactive object: nothing until it is activated.
    GameObject* later = GameObject::Create("later");
    later->SetActive(false);
    later->transform()->localPosition = {5, 0};
    auto* late = later->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    later->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), late);
}

TEST_F(PhysicsTest, DestroyedCollidersVanishWhenTheFrameEnds) {
    GameObject* whole = Circle("whole", {0, 0}, 1);
    GameObject* part = Circle("part", {5, 0}, 1);
    // One call takes the object, the other only its collider; the queries must treat both alike.
    GameObject::Destroy(whole);
    GameObject::Destroy(part->GetComponent<Collider2D>());
    // Destruction waits for the end of the frame.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5, 0}), nullptr);
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2.5f, 0}, 5).empty());
}

// No frame runs between the move and the first queries, so a query has to pick up the new
// transform itself. The box spans x from 3 to 7, and once turned y from -2 to 2.
TEST_F(PhysicsTest, MovedStaticCollidersAreFoundWhereTheyAre) {
    GameObject* g = Circle("c", {0, 0}, 0.5f);
    GameObject* box = Box("b", {5, 0}, {4, 0.5f});
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    g->transform()->localPosition = {3, 3};
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({3, 3.4f})), g);
    // Turning the box stands it up.
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({6.5f, 0})), box);
    box->transform()->localEulerZ = 90;
    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0}), nullptr);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({5, 1.5f})), box);
    Frames(1);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({5, 1.5f})), box);
}

// The parent's scale reaches position, size and offset. A circle stays round and takes the larger
// factor, 0.5 · 3 = 1.5, so 1.45 above its shifted centre hits and 1.55 misses.
TEST_F(PhysicsTest, ChildCollidersUseTheParentsScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0};
    parent->transform()->localScale = {2, 3, 1};
    GameObject* circle = Circle("circle", {1, 0}, 0.5f, parent->transform());   // world (12, 0), r 1.5
    GameObject* box = Box("box", {-1, 0}, {1, 1}, 0, parent->transform());      // world (8, 0), 2 × 3
    circle->GetComponent<Collider2D>()->SetOffset({0, 0.1f});                    // world +0.3 in y
    struct Case {
        Vector2 p;
        GameObject* expected;
    } cases[] = {
        {{12, 0.3f + 1.45f}, circle}, {{12, 0.3f + 1.55f}, nullptr}, {{13.45f, 0.3f}, circle},
        {{8.95f, 1.45f}, box},        {{9.05f, 0}, nullptr},         {{8, 1.55f}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitObject(Physics2D::OverlapPoint(c.p)), c.expected) << c.p.x << ", " << c.p.y;
    // Rescaling the parent later reshapes the children.
    parent->transform()->localScale = {1, 1, 1};
    EXPECT_EQ(Physics2D::OverlapPoint({12, 1.6f}), nullptr);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({11, 0.1f + 0.45f})), circle);
}

TEST_F(PhysicsTest, BadValuesAreRejectedWithAnErrorAndChangeNothing) {
    LogCapture log;
    Log::SetQuiet(true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* g = Circle("probe", {0, 0}, 1);
    auto* circle = g->GetComponent<CircleCollider2D>();
    GameObject* b = Box("crate", {5, 0}, {1, 1});
    auto* box = b->GetComponent<BoxCollider2D>();
    // Gravity scale 0 keeps the probe at the origin during the frames run below, and it is also
    // the value that the NaN call must leave in place.
    Rigidbody2D* rb = Body(g, 0);

    circle->SetRadius(-1);
    EXPECT_TRUE(log.Contains("radius")) << log.Text();
    EXPECT_FLOAT_EQ(circle->radius(), 1);
    box->SetSize({-1, 2});
    EXPECT_TRUE(log.Contains("size")) << log.Text();
    EXPECT_EQ(box->size(), Vector2(1, 1));
    rb->SetMass(0);
    rb->SetLinearDrag(-1);
    rb->SetGravityScale(nan);
    EXPECT_TRUE(log.Contains("mass"));
    EXPECT_TRUE(log.Contains("linear drag"));
    EXPECT_TRUE(log.Contains("gravity scale"));
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    EXPECT_FLOAT_EQ(rb->linearDrag(), 0);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    Physics2D::SetGravity({nan, 0});
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));

    // Cleared because "radius" is already in the log from SetRadius and would satisfy the check on
    // OverlapCircle.
    log.Clear();
    EXPECT_EQ(Physics2D::OverlapPoint({nan, 0}), nullptr);
    EXPECT_TRUE(log.Contains("OverlapPoint")) << log.Text();
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -0.5f), nullptr);
    EXPECT_TRUE(log.Contains("radius")) << log.Text();
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, nan).empty());
    int64_t steps = Physics2D::stepCount();
    Physics2D::Step(-1);
    Physics2D::Step(nan);
    EXPECT_EQ(Physics2D::stepCount(), steps);
    EXPECT_TRUE(log.Contains("Physics2D::Step")) << log.Text();

    // A broken Transform is reported once and the collider keeps its place.
    log.Clear();
    // Two queries and two frames follow, yet the message naming the object must appear once. The
    // collider stays at (5, 0), its last valid place.
    b->transform()->localPosition = {nan, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), circle);
    EXPECT_EQ(HitObject(Physics2D::OverlapPoint({5, 0})), b);
    EXPECT_EQ(log.Count("crate"), 1) << log.Text();
    Frames(2);
    EXPECT_EQ(log.Count("crate"), 1) << log.Text();
    // Quiet mode is static and would carry over into later tests.
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lp::test
