// Teardown paths that leave the engine holding pointers to objects that are
// already gone. Several of these only show as reads of freed memory, so they
// are most telling in the sanitizer build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

using namespace lp;

namespace {

std::vector<std::string> g_events;

struct Noted : Component {
    std::string id;
    Component* destroyOnDestroy = nullptr;  // destroyed from this one's OnDestroy
    bool destroySelfOnDisable = false;
    void OnDisable() override {
        if (destroySelfOnDisable) GameObject::Destroy(this);
    }
    void OnDestroy() override {
        g_events.push_back(id + ".OnDestroy");
        if (destroyOnDestroy) GameObject::Destroy(destroyOnDestroy);
    }
};

Noted* AddNoted(GameObject* g, const std::string& id) {
    Noted* n = g->AddComponent<Noted>();
    n->id = id;
    return n;
}

class TeardownTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

TEST_F(TeardownTest, DelayedDestroyOfAnObjectAlreadyGoneSurvivesASceneChange) {
    SceneManager::Register("First", 0, [] {});
    SceneManager::Register("Second", 1, [] { GameObject::Create("fresh"); });
    SceneManager::LoadNow(*SceneManager::Find("First"));
    GameObject* g = GameObject::Create("timed");
    GameObject::Destroy(g, 5.0f);
    GameObject::Destroy(g);
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    // The object goes at this frame's end, then the scene switch sweeps the
    // delayed destructions that are still waiting.
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    Frame(400);
    EXPECT_NE(GameObject::Find("fresh"), nullptr) << "the stale delay must not hit a newer object";
}

TEST_F(TeardownTest, ComponentDestroyedWhileItsObjectIsTornDownEndsOnce) {
    struct Case {
        const char* what;
        bool onChild;  // the second component sits on a child of the dying object
    };
    for (const Case& c : {Case{"sibling", false}, Case{"child's component", true}}) {
        SCOPED_TRACE(c.what);
        g_events.clear();
        GameObject* g = GameObject::Create("owner");
        Noted* first = AddNoted(g, "first");
        GameObject* holder = c.onChild ? GameObject::Create("child", g->transform()) : g;
        Noted* second = AddNoted(holder, "second");
        first->destroyOnDestroy = second;
        Frame();
        GameObject::Destroy(g);
        Frame();
        EXPECT_EQ(g_events, (std::vector<std::string>{"first.OnDestroy", "second.OnDestroy"}));
        // The queued component went with its object; the next frames must not reach it.
        Frame(2);
        EXPECT_EQ(g_events.size(), 2u);
        EXPECT_EQ(GameObject::Find("owner"), nullptr);
    }
}

TEST_F(TeardownTest, ComponentAskingForItsOwnEndFromOnDisableEndsOnce) {
    GameObject* g = GameObject::Create("holder");
    Noted* n = AddNoted(g, "self");
    n->destroySelfOnDisable = true;
    Frame();
    GameObject::Destroy(n);
    Frame(3);
    EXPECT_EQ(g_events, (std::vector<std::string>{"self.OnDestroy"}));
    EXPECT_EQ(g->GetComponent<Noted>(), nullptr);
    EXPECT_NE(GameObject::Find("holder"), nullptr);
}

TEST_F(TeardownTest, ObjectsMadeUnderADyingTreeDuringItsOnDestroyGoWithIt) {
    struct Spawner : Component {
        bool underParent = false;  // under the dying object's parent instead of under itself
        void OnDestroy() override {
            Transform* at = underParent ? transform()->parent() : transform();
            GameObject::Create("late", at)->AddComponent<Noted>()->id = "late";
        }
    };
    for (bool underParent : {false, true}) {
        SCOPED_TRACE(underParent ? "under the parent" : "under itself");
        g_events.clear();
        GameObject* root = GameObject::Create("root");
        GameObject* mid = GameObject::Create("mid", root->transform());
        GameObject::Create("leaf", mid->transform())->AddComponent<Spawner>()->underParent = underParent;
        Frame();
        GameObject::Destroy(root);
        Frame();
        EXPECT_EQ(GameObject::Find("late"), nullptr);
        EXPECT_EQ(GameObject::Find("root"), nullptr);
        EXPECT_EQ(g_events, (std::vector<std::string>{"late.OnDestroy"}));
        Frame(2);
        for (auto& o : Engine::Get().objects())
            EXPECT_EQ(o->transform()->parent(), nullptr) << o->name << " still hangs from a freed parent";
    }
}

TEST_F(TeardownTest, RefToAComponentDestroyedAloneLetsGo) {
    GameObject* g = GameObject::Create("holder");
    Noted* n = AddNoted(g, "alone");
    Ref<Noted> ref(n);
    Ref<GameObject> objRef(g);
    ASSERT_TRUE(ref);
    GameObject::Destroy(n);
    EXPECT_TRUE(ref) << "valid until the frame's end";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(objRef) << "its object stays";
    Noted* other = AddNoted(g, "other");
    Ref<Noted> otherRef(other);
    GameObject::Destroy(g);
    Frame();
    EXPECT_FALSE(otherRef) << "and a component still goes with its object";
}

}  // namespace
