// Teardown paths that leave the engine holding pointers to objects that are
// already gone. Several of these only show as reads of freed memory, so they
// are most telling in the sanitizer build.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace lp;

namespace {

// Kept outside the components because the checks read it after the components that wrote to it are
// gone.
std::vector<std::string> g_events;

// A component that records its end and can ask for another destruction from inside a teardown
// hook, the moment when the engine is already walking the objects involved.
struct Noted : Component {
    std::string id;
    Component* destroyOnDestroy = nullptr;  // destroyed from this one's OnDestroy
    bool destroySelfOnDisable = false;
    void OnDisable() override {
        if (destroySelfOnDisable) GameObject::Destroy(this);
    }
    // The event is recorded before the other component is destroyed, so the log shows this one
    // first even if that destruction were to run at once.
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
    // The log is global and outlives each test, so it starts empty here; tests that loop over
    // cases clear it again themselves.
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

// The same object is queued twice, once with a 5 second delay and once for this frame's end. The
// delayed entry then outlives its object and must neither be followed when the scene changes nor
// fire later.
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
    // At 60 frames a second, 400 frames are about 6.7 seconds, past the 5 second delay, so a
    // leftover entry would have come due by now.
    Frame(400);
    EXPECT_NE(GameObject::Find("fresh"), nullptr) << "the stale delay must not hit a newer object";
}

// The second component is reached by two routes in one teardown: the request from the first one's
// OnDestroy and the removal of the object that holds it. Whichever comes first, its OnDestroy may
// run only once.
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
        // Comparing the whole list catches a wrong order and a missing event as well as a repeated
        // one.
        EXPECT_EQ(g_events, (std::vector<std::string>{"first.OnDestroy", "second.OnDestroy"}));
        // The queued component went with its object; the next frames must not reach it.
        Frame(2);
        EXPECT_EQ(g_events.size(), 2u);
        EXPECT_EQ(GameObject::Find("owner"), nullptr);
    }
}

// Destroying the component runs OnDisable, which asks for the same destruction again. The second
// request must not bring a second OnDestroy, and the extra frames give a leftover request time to
// show itself.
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

// A leaf two levels down creates an object while its tree is being torn down, either below itself
// or below its parent. Both places are dying, so the newcomer has to go in the same frame and get
// its own OnDestroy; otherwise it would keep a parent that no longer exists.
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
        // The whole tree is gone, so whatever objects remain must be roots.
        for (auto& o : Engine::Get().objects())
            EXPECT_EQ(o->transform()->parent(), nullptr) << o->name << " still hangs from a freed parent";
    }
}

// Destroy takes effect at the end of the frame, so a Ref stays set until then and reads as null
// afterwards. It follows the component itself, not only the object that holds it.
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

TEST_F(TeardownTest, ThrowingHooksServicesAndBuildersAreLoggedAndTheFrameGoesOn) {
    // Throws from the one hook named in its field, so a single type can serve every round of the
    // loop below.
    struct Thrower : Component {
        std::string in;  // the hook that throws
        void Check(const char* hook) {
            if (in == hook) throw std::runtime_error(std::string("boom in ") + hook);
        }
        void Awake() override { Check("Awake"); }
        void OnEnable() override { Check("OnEnable"); }
        void Start() override { Check("Start"); }
        void Update() override { Check("Update"); }
        void LateUpdate() override { Check("LateUpdate"); }
        void OnDisable() override { Check("OnDisable"); }
        void OnDestroy() override { Check("OnDestroy"); }
    };
    // Made after the thrower, it shows whether an exception cuts short the updates of other
    // objects.
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        LogCapture log;
        GameObject* g = nullptr;
        {
            BuildScope scope;  // Awake and OnEnable run as the scope ends, in a destructor
            g = GameObject::Create("thrower");
            // The scope holds back Awake and OnEnable, so the hook name is in place before either
            // can run; set any later, those two rounds would never throw.
            g->AddComponent<Thrower>()->in = hook;
        }
        Counter* after = GameObject::Create("after")->AddComponent<Counter>();
        ASSERT_NO_THROW(Frame(2));
        EXPECT_EQ(after->updates, 2) << "the rest of the frame still runs";
        // OnDisable and OnDestroy throw only during this teardown, which is why the log is checked
        // after it for all hooks.
        GameObject::Destroy(g);
        ASSERT_NO_THROW(Frame());
        EXPECT_EQ(GameObject::Find("thrower"), nullptr) << "a throwing teardown still removes the object";
        EXPECT_TRUE(log.Contains(std::string(hook) + " of ")) << log.Text();
        EXPECT_TRUE(log.Contains("on 'thrower' threw: boom in " + std::string(hook))) << log.Text();
        // Removed so that the next round starts without this round's counter.
        GameObject::Destroy(after->gameObject());
        Frame();
    }

    LogCapture log;
    int serviceRuns = 0;
    // The throwing service is added before the counting one, so the count proves that the loop
    // over services carries on after an exception.
    Engine::Get().AddFrameService("bad", [] { throw std::runtime_error("service down"); });
    Engine::Get().AddFrameService("good", [&] { ++serviceRuns; });
    SceneManager::Register("Broken", 0, [] {
        GameObject::Create("half");
        throw std::runtime_error("no level data");
    });
    // The scene is found and its load accepted here; the builder throws later, inside the frame.
    ASSERT_TRUE(SceneManager::LoadScene("Broken"));
    ASSERT_NO_THROW(Frame());
    EXPECT_EQ(serviceRuns, 1) << "services after a throwing one still run";
    EXPECT_TRUE(log.Contains("\"bad\" threw: service down")) << log.Text();
    EXPECT_TRUE(log.Contains("\"Broken\" threw: no level data")) << log.Text();
    // A builder that fails halfway is not rolled back: the scene counts as active and keeps the
    // object it made before the exception.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Broken");
    EXPECT_NE(GameObject::Find("half"), nullptr);
}

}  // namespace
