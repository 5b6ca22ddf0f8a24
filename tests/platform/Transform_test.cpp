/*
 * Checks how a child's world position, angle and scale follow from its local values and its
 * parent's, and how a world value is worked back to a local one. The tests write local fields
 * directly and read world values without running a frame in between. Reparenting is checked for
 * placement, sibling order and active state.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/GameObject.h"

using namespace lp;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldValuesComposeTranslateRotateScale) {
    GameObject* p = GameObject::Create("p");
    p->transform()->localPosition = {10, 0, 1};
    p->transform()->localEulerZ = 90;
    p->transform()->localScale = {2, 3, 1};
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->localPosition = {1, 1, 0};
    c->transform()->localEulerZ = 30;
    // Scale (2,3) then rotate 90° ccw: (1,1) -> (2,3) -> (-3,2), then + (10,0).
    ExpectNear(c->transform()->position(), {7, 2, 1});
    EXPECT_NEAR(c->transform()->eulerZ(), 120, 1e-4f);
    ExpectNear(c->transform()->lossyScale(), {2, 3, 1});
    ExpectNear(c->transform()->InverseTransformPoint(c->transform()->TransformPoint({0.5f, -2, 0})), {0.5f, -2, 0});
}

TEST_F(TransformTest, SettingWorldPositionUnderParentAdjustsLocal) {
    GameObject* p = GameObject::Create("p");
    p->transform()->localPosition = {5, 5, 0};
    p->transform()->localScale = {0.5f, 0.5f, 1};
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetPosition({6, 4, 0});
    // The parent's offset is undone first, then its scale: (6 - 5) / 0.5 = 2 and (4 - 5) / 0.5 =
    // -2.
    ExpectNear(c->transform()->localPosition, {2, -2, 0});
    ExpectNear(c->transform()->position(), {6, 4, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalValuesOnRequest) {
    GameObject* a = GameObject::Create("a");
    a->transform()->localPosition = {3, 0, 0};
    a->transform()->localScale = {2, 2, 1};
    GameObject* b = GameObject::Create("b");
    b->transform()->localPosition = {4, 4, 0};
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {4, 4, 0});
    // Keeping the world size under a parent of scale 2 needs a local scale of 1 / 2.
    ExpectNear(b->transform()->localScale, {0.5f, 0.5f, 1});
    GameObject* c = GameObject::Create("c");
    c->transform()->localPosition = {1, 0, 0};
    c->transform()->SetParent(a->transform(), false);
    // With false the local (1, 0) stays and is read in a's space: 3 + 2 * 1 = 5.
    ExpectNear(c->transform()->position(), {5, 0, 0});
    // c is already a child of a, so this would close a loop. The call is refused and a keeps both
    // children.
    EXPECT_FALSE(a->transform()->SetParent(c->transform())) << "no cycles";
    EXPECT_EQ(a->transform()->childCount(), 2);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), c->transform());
}

TEST_F(TransformTest, ParentingUnderInactiveObjectDeactivatesInHierarchy) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(off->transform());
    // The child's own flag stays true under an inactive parent, so detaching it is enough to make
    // it active again.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace
