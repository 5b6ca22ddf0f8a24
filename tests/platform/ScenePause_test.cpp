// The game's pause holds the scene: updates, sequences, delayed calls and
// delayed destruction wait with their time left, except for what is marked
// to run on, objects kept across scene changes, and a new scene.

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Scene.h"
#include "platform/ScenePause.h"

using namespace lp;

namespace {

// Counts each callback it receives, so a test can tell exactly which frames reached it. The
// sequence and the calls counter do the same for waits and delayed calls.
struct Counter : Component {
    int updates = 0, lateUpdates = 0, started = 0, calls = 0;
    bool waited = false;
    void Start() override { ++started; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    Sequence WaitHalfASecond() {
        co_await Wait{0.5f};
        waited = true;
    }
};

class ScenePauseTest : public EngineTest {
protected:
    // The pause is static state, so it is lifted here even when a test failed halfway; otherwise
    // the next test would start paused.
    void TearDown() override {
        ScenePause::Set(false);
        EngineTest::TearDown();
    }
    static Counter* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Counter>();
    }
};

TEST_F(ScenePauseTest, HeldComponentsStandStillAndContinueWhereTheyStopped) {
    Counter* held = Make("Held");
    Frame();  // Start and a first Update
    held->StartSequence(held->WaitHalfASecond());
    held->Invoke("call", 0.5f, [held] { ++held->calls; });
    Frame(10);  // 1/6 s of the half second gone
    ScenePause::Set(true);
    // Remembered after the pause is set, so the later checks compare with the exact moment of
    // stopping.
    const int updates = held->updates, late = held->lateUpdates;
    // Ten seconds at 60 frames a second, far beyond the half second both waits need, so any time
    // leaking through would finish them.
    Frame(600);
    EXPECT_EQ(held->updates, updates);
    EXPECT_EQ(held->lateUpdates, late);
    EXPECT_FALSE(held->waited);
    EXPECT_EQ(held->calls, 0);

    ScenePause::Set(false);
    // The 20 frames left of the half second, not one fewer.
    Frame(19);
    EXPECT_FALSE(held->waited);
    EXPECT_EQ(held->calls, 0);
    Frame();
    EXPECT_TRUE(held->waited);
    EXPECT_EQ(held->calls, 1);
    // 19 frames and then 1 since the pause ended, each with one Update: nothing is made up for the
    // 600 held frames.
    EXPECT_EQ(held->updates, updates + 20);
}

TEST_F(ScenePauseTest, MarkedObjectsTheirChildrenMarkedComponentsAndKeptObjectsRunOn) {
    GameObject* menus = GameObject::Create("Menus");
    menus->runsWhilePaused = true;
    // Not marked itself; it runs on because its parent is.
    Counter* child = Make("Button", menus->transform());
    Counter* own = Make("Controller");
    own->runsWhilePaused = true;
    // The mark on a component covers that component alone, while a mark on an object covers its
    // components and children.
    Counter* neighbour = own->gameObject()->AddComponent<Counter>();  // same object, not marked
    Counter* kept = Make("Audio");
    GameObject::DontDestroyOnLoad(kept->gameObject());
    // Gives each counter its Start and first Update before the pause. With the 30 paused frames
    // below, that makes the 31 updates expected.
    Frame();
    ScenePause::Set(true);
    // Started while paused: half a second is 30 frames, so it ends exactly within the frames run
    // below.
    child->StartSequence(child->WaitHalfASecond());
    const int before = neighbour->updates;
    Frame(30);
    EXPECT_TRUE(child->waited);
    EXPECT_EQ(child->updates, 31);
    EXPECT_EQ(own->updates, 31);
    EXPECT_EQ(kept->updates, 31);
    EXPECT_EQ(neighbour->updates, before);
}

TEST_F(ScenePauseTest, ObjectsMadeDuringThePauseStartOnlyAfterIt) {
    Frame();
    ScenePause::Set(true);
    Counter* late = Make("Late");
    // Start is held back as well as Update. Once the pause ends, both come in the same frame.
    Frame(5);
    EXPECT_EQ(late->started, 0);
    ScenePause::Set(false);
    Frame();
    EXPECT_EQ(late->started, 1);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(ScenePauseTest, DelayedDestructionWaitsWithThePause) {
    GameObject* text = GameObject::Create("FlyingText");
    GameObject::Destroy(text, 0.5f);
    // Taken while the object still exists. The token can be read after the destruction, when the
    // text pointer must no longer be used.
    const auto alive = text->aliveToken();
    Frame(10);
    ScenePause::Set(true);
    Frame(100);
    EXPECT_TRUE(*alive);
    ScenePause::Set(false);
    // 10 frames ran before the pause, so 19 more make 29 of the 30 in half a second; the object
    // goes in the next one.
    Frame(19);
    EXPECT_TRUE(*alive);
    Frame();
    EXPECT_FALSE(*alive);
}

TEST_F(ScenePauseTest, LoadingASceneEndsThePause) {
    SceneManager::Register("Next", -1, [] { GameObject::Create("Fresh")->AddComponent<Counter>(); });
    ScenePause::Set(true);
    SceneManager::LoadScene("Next");
    // The load is carried out within this frame, and the pause ends with it.
    Frame();
    EXPECT_FALSE(ScenePause::active());
    Frame();
    auto* fresh = GameObject::Find("Fresh")->GetComponent<Counter>();
    // Two frames have run but only one Update: the frame that loaded the scene gave the new object
    // none.
    EXPECT_EQ(fresh->updates, 1);
}

TEST_F(ScenePauseTest, FocusLossIsSeenForOneFrameAndTheFocusStaysLost) {
    Input::Reset();
    EXPECT_TRUE(Input::hasFocus());
    // Queued focus changes take effect with the next Frame, which is why each one here is followed
    // by a frame before the checks.
    Input::QueueFocus(false);
    Frame();
    EXPECT_TRUE(Input::FocusLost());
    EXPECT_FALSE(Input::hasFocus());
    Frame();
    EXPECT_FALSE(Input::FocusLost());
    EXPECT_FALSE(Input::hasFocus());
    // Losing a focus already lost is no new loss.
    Input::QueueFocus(false);
    Frame();
    EXPECT_FALSE(Input::FocusLost());
    Input::QueueFocus(true);
    Frame();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_FALSE(Input::FocusLost());
}

TEST_F(ScenePauseTest, InputScriptsLoseAndRegainTheFocus) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 focus out\n4 focus in\n", error)) << error;
    Input::Reset();
    bool lostOnTwo = false;
    // Feed comes before Frame, so an event scripted for frame 2 is already queued when that frame
    // begins.
    for (int64_t f = 1; f <= 4; ++f) {
        script.Feed(f);
        Frame();
        // Has to be sampled inside the loop, since the loss is reported for one frame only.
        if (f == 2) lostOnTwo = Input::FocusLost() && !Input::hasFocus();
    }
    EXPECT_TRUE(lostOnTwo);
    EXPECT_TRUE(Input::hasFocus());
    // A missing word, an unknown word and a word too many. The error must quote the accepted form.
    for (const char* bad : {"1 focus\n", "1 focus away\n", "1 focus out in\n"}) {
        InputScript s;
        EXPECT_FALSE(s.Parse(bad, error)) << bad;
        EXPECT_NE(error.find("focus out|in"), std::string::npos) << error;
    }
}

}  // namespace
