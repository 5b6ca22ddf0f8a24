/*
 * Checks when the engine calls component hooks, when destroyed objects really go, which objects a
 * name lookup finds, and how scenes replace one another. Tracker components append "id.Hook"
 * strings to the shared list g_calls, and tests run frames with Frame() and compare the whole
 * list, so both a missing call and an extra one fail. The fixture empties that list before a test
 * body starts. Awake can run as early as AddComponent, so tests that need fields set first use a
 * BuildScope, a Template or an inactive object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace lp;

namespace {

std::vector<std::string> g_calls;

struct Tracker : Component {
    std::string id;
    int setByBuilder = 0;
    // Starts at -1, unlike setByBuilder's 0, so a failure tells "Awake never ran" (-1) from "Awake
    // ran before the builder set the field" (0).
    int seenInAwake = -1;
    void Awake() override {
        seenInAwake = setByBuilder;
        g_calls.push_back(id + ".Awake");
    }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// The id is assigned after AddComponent returns. On an active object outside a BuildScope, Awake
// and OnEnable have already run by then and logged an empty id, as ".Awake" and ".OnEnable"; later
// hooks log the real one.
Tracker* MakeTracker(const std::string& id, Transform* parent = nullptr) {
    Tracker* t = GameObject::Create(id, parent)->AddComponent<Tracker>();
    t->id = id;
    return t;
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // g_calls outlives a single test, so it is emptied here, after the base set-up, which also
        // drops anything logged during that set-up.
        g_calls.clear();
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOfHooksOverALife) {
    Tracker* t = nullptr;
    {
        BuildScope scope;  // so the id is set before Awake
        t = MakeTracker("a");
    }
    // Both hooks ran when the scope closed, before any frame. Start waits for the first frame and
    // comes ahead of that frame's Update.
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable"}));
    Frame(2);
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    g_calls.clear();
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    Frame();
    GameObject::Destroy(t->gameObject());
    EXPECT_EQ(g_calls, (Calls{"a.OnDisable", "a.OnEnable", "a.Update"})) << "Start runs once";
    // Destroy merely queued the object. This frame removes it without another Update, so the list
    // grows by OnDisable and OnDestroy alone.
    Frame();
    EXPECT_EQ(g_calls, (Calls{"a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
    // Instantiate has to hold Awake back until this builder returns, since the fields are set
    // after MakeTracker and no BuildScope is opened here.
    Template tpl = [](Transform* parent) {
        Tracker* root = MakeTracker("root", parent);
        root->setByBuilder = 7;
        Tracker* child = MakeTracker("child", root->transform());
        child->setByBuilder = 9;
        return root->gameObject();
    };
    GameObject* g = Instantiate(tpl, Vector3{1, 2, 0});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetComponent<Tracker>()->seenInAwake, 7);
    EXPECT_EQ(g->transform()->GetChild(0)->gameObject()->GetComponent<Tracker>()->seenInAwake, 9);
    EXPECT_EQ(g->transform()->position(), (Vector3{1, 2, 0}));
    // The whole hierarchy awakes, parent first, before any of it is enabled, so OnEnable in one
    // object can rely on the others having had their Awake.
    EXPECT_EQ(g_calls, (Calls{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    Tracker* t = g->AddComponent<Tracker>();
    // Setting the id this late still works because the inactive object has not run Awake, unlike
    // in MakeTracker on an active one.
    t->id = "t";
    Frame();
    EXPECT_TRUE(g_calls.empty());
    g->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (Calls{"t.Awake", "t.OnEnable", "t.Start", "t.Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool victimValidAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            GameObject::Destroy(victim);
            // The victim can still be queried after Destroy, though isDestroyed() already says
            // true; its memory goes at the frame's end. Clearing the pointer next keeps a later
            // Update from touching a dead object.
            victimValidAfterDestroy = victim->GetComponent<Tracker>() != nullptr && victim->isDestroyed();
            victim = nullptr;
        }
    };
    Tracker* victim = MakeTracker("v");
    GameObject* child = GameObject::Create("vchild", victim->transform());
    // A Ref turns false once its object is gone, so the checks below never read through the raw
    // pointers.
    Ref<GameObject> childRef(child);
    Ref<Tracker> ref(victim);
    Killer* k = GameObject::Create("k")->AddComponent<Killer>();
    k->victim = victim->gameObject();
    size_t before = Engine::Get().objects().size();
    Frame();
    EXPECT_TRUE(k->victimValidAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // The victim and its child leave the engine's list; the killer stays.
    EXPECT_EQ(Engine::Get().objects().size(), before - 2);
    EXPECT_EQ(GameObject::Find("v"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    Tracker* t = MakeTracker("d");
    Ref<Tracker> ref(t);
    GameObject::Destroy(t->gameObject(), 0.1f);
    // At 1/60 s a frame, five frames make about 0.083 s, short of the 0.1 s delay; the sixth
    // reaches it.
    Frame(5);
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            // Set before spawning so the second frame adds no further tracker and the expected
            // list stays exact.
            done = true;
            MakeTracker("spawned");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(g_calls, (Calls{".Awake", ".OnEnable"})) << "no Start or Update in the frame it was made";
    Frame();
    EXPECT_EQ(g_calls, (Calls{".Awake", ".OnEnable", "spawned.Start", "spawned.Update"}));
}

TEST_F(LifecycleTest, FindSkipsInactiveAndUsesPaths) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject::Create("B", a->transform())->tag = "Target";
    EXPECT_NE(GameObject::Find("Root/A/B"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("Target"), nullptr);
    // B keeps its own active flag but has an inactive parent, and that is enough to hide it from
    // path, name and tag lookup.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Root/A/B"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
}

TEST_F(LifecycleTest, SceneChangeKeepsOnlySurvivors) {
    SceneManager::Register("One", 0, [] {
        MakeTracker("plain");
        GameObject* keep = GameObject::Create("keeper");
        GameObject::Create("keeperChild", keep->transform());
        // Marking the root is enough: its child survives the change too, as the path lookup below
        // shows.
        GameObject::DontDestroyOnLoad(keep);
    });
    SceneManager::Register("Two", 1, [] { MakeTracker("fresh"); });
    // LoadNow switches at once, whereas LoadScene below queues the change for the end of the next
    // frame.
    SceneManager::LoadNow(*SceneManager::Find("One"));
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One") << "a load takes effect at the frame's end";
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(GameObject::Find("plain"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keeperChild"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(LifecycleTest, BackgroundLoadReportsCompletion) {
    SceneManager::Register("From", 0, [] { MakeTracker("from"); });
    SceneManager::Register("To", 1, [] { MakeTracker("to"); });
    SceneManager::LoadNow(*SceneManager::Find("From"));
    auto op = SceneManager::LoadSceneAsync("To");
    ASSERT_TRUE(op);
    // Holding activation back parks the load at progress 0.9 with isDone false and the old scene
    // active, however many frames pass. Allowing it lets the next frame finish the switch.
    op->allowSceneActivation = false;
    Frame(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "From");
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "To");
    EXPECT_NE(GameObject::Find("to"), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
    Tracker* t = MakeTracker("c");
    GameObject* g = t->gameObject();
    // Destroying a component is deferred like destroying an object, but leaves its GameObject
    // alive, so g stays valid after the frame.
    GameObject::Destroy(t);
    Frame();
    EXPECT_EQ(g->GetComponent<Tracker>(), nullptr);
    EXPECT_NE(GameObject::Find("c"), nullptr);
}

}  // namespace
