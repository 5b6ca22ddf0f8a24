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

}  // namespace
