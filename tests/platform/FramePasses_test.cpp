// The frame's Start, Update and LateUpdate passes visit only the objects with
// work in them. These cases pin the order and timing a walk over every
// object in creation order gives, where the shortcut could differ.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"

using namespace lp;

namespace {

// One log for all components, so the order of calls across objects can be compared as a whole.
// Tests clear it between frames to look at one stage at a time.
std::vector<std::string> g_log;

// Writes its line before running the hook, so whatever the hook sets off is logged after it. An
// empty hook is skipped.
struct Logger : Component {
    std::string id;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    void Start() override {
        g_log.push_back(id + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(id + ".Late"); }
};

// Has neither Update nor LateUpdate of its own.
struct Quiet : Component {
    void Start() override { g_log.push_back("quiet.Start"); }
};

// Sleeps its Update after each call until woken.
struct Sleeper : Logger {
    // Logs and runs the hook first, then goes to sleep, so a wake-up has to come after this call
    // to have an effect.
    void Update() override {
        Logger::Update();
        SleepUpdates();
    }
    void Wake() { WakeUpdates(); }
};

// The id is set after the component is added, which is early enough because Start waits for the
// next frame.
Sleeper* MakeSleeper(const std::string& id) {
    Sleeper* s = GameObject::Create(id)->AddComponent<Sleeper>();
    s->id = id;
    return s;
}

// Inherits its Update from Logger.
struct LoggerChild : Logger {};

// Creation order is the order of the walk, so the order of Make() calls in a test is part of its
// setup. A component disabled here, before any frame, has its Start held back until it is enabled.
Logger* Make(const std::string& id, bool enabled = true) {
    Logger* l = GameObject::Create(id)->AddComponent<Logger>();
    l->id = id;
    l->SetEnabled(enabled);
    return l;
}

using Log = std::vector<std::string>;

class FramePassesTest : public EngineTest {
protected:
    // The base version has to be called by hand, since this override replaces it; it shuts down
    // the engine left by the previous test.
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

TEST_F(FramePassesTest, AStartEnablingALaterObjectStartsItThisFrameAnEarlierOneNextFrame) {
    Logger* a = Make("a");
    Logger* b = Make("b", false);
    Logger* c = Make("c");
    Logger* d = Make("d", false);
    a->onStart = [d] { d->SetEnabled(true); };  // ahead of the walk
    c->onStart = [b] { b->SetEnabled(true); };  // behind it
    Frame();
    // The walk is at a when d is enabled, so d is still to come. It has passed b when c enables
    // it, and b gets no Update this frame either, because it has not started.
    EXPECT_EQ(g_log, (Log{"a.Start", "c.Start", "d.Start", "a.Update", "c.Update", "d.Update", "a.Late", "c.Late",
                          "d.Late"}));
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (Log{"b.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.Late", "b.Late", "c.Late",
                          "d.Late"}));
}

// The late starter was created first, so it must go in front of b and c. Appending it to the list
// of running objects when it starts would put it last.
TEST_F(FramePassesTest, AnObjectThatStartsLateUpdatesInCreationOrder) {
    Logger* a = Make("a", false);
    Make("b");
    Make("c");
    Frame();
    g_log.clear();
    a->SetEnabled(true);
    Frame();
    EXPECT_EQ(g_log, (Log{"a.Start", "a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
}

// Unlike an existing object enabled ahead of the walk, one created during the walk gets no Start,
// Update or LateUpdate in that frame.
TEST_F(FramePassesTest, ObjectsMadeDuringStartWaitForTheNextFrame) {
    Logger* a = Make("a");
    a->onStart = [] { Make("late"); };
    Frame();
    EXPECT_EQ(g_log, (Log{"a.Start", "a.Update", "a.Late"}));
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (Log{"late.Start", "a.Update", "late.Update", "a.Late", "late.Late"}));
}

TEST_F(FramePassesTest, AQuietObjectGainingAComponentWithUpdateRunsIt) {
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Quiet>();
    // Several frames, so the object has long been without work in the passes when the new
    // component has to bring it back.
    Frame(3);
    EXPECT_EQ(g_log, (Log{"quiet.Start"}));
    g_log.clear();
    Logger* l = g->AddComponent<LoggerChild>();
    l->id = "child";
    Frame(2);
    EXPECT_EQ(g_log, (Log{"child.Start", "child.Update", "child.Late", "child.Update", "child.Late"}))
        << "an Update inherited from a base class is still the component's own";
}

// Covers both ways of going quiet, the component's switch and the object's. The frames between
// give the passes time to drop both; they must return in creation order.
TEST_F(FramePassesTest, DisabledOrInactiveForAWhileThenBackUpdatesAgain) {
    Logger* a = Make("a");
    Logger* b = Make("b");
    Frame();
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    Frame(3);
    g_log.clear();
    a->SetEnabled(true);
    b->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(g_log, (Log{"a.Update", "b.Update", "a.Late", "b.Late"})) << "Start does not run again";
}

TEST_F(FramePassesTest, DestroyingDuringUpdateSkipsTheRestAndLaterObjectsGoOn) {
    Logger* a = Make("a");
    Logger* b = Make("b");
    Make("c");
    bool done = false;
    // The hook runs again in the second frame, when b is gone. The flag keeps it from reaching
    // through the old pointer.
    a->onUpdate = [b, &done] {
        if (!done) GameObject::Destroy(b->gameObject());
        done = true;
    };
    Frame();
    EXPECT_EQ(g_log, (Log{"a.Start", "b.Start", "c.Start", "a.Update", "c.Update", "a.Late", "c.Late"}));
    g_log.clear();
    // A new object after the removal shows that the gap b left does not disturb the order.
    Make("d");
    Frame();
    EXPECT_EQ(g_log, (Log{"d.Start", "a.Update", "c.Update", "d.Update", "a.Late", "c.Late", "d.Late"}));
}

TEST_F(FramePassesTest, ASleepingUpdateWokenAheadOfTheWalkRunsThisFrameBehindItNextFrame) {
    Sleeper* a = MakeSleeper("a");
    Logger* b = Make("b");
    Sleeper* c = MakeSleeper("c");
    Frame();  // all start; a and c update once and fall asleep
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (Log{"b.Update", "a.Late", "b.Late", "c.Late"})) << "asleep: Update only is skipped";
    g_log.clear();
    int round = 0;
    // The counter limits the wake-ups to the first frame; in the next, a runs because it was woken
    // behind the walk, while c has fallen asleep again and stays out.
    b->onUpdate = [&] {
        if (round++ == 0) {
            c->Wake();  // ahead of the walk
            a->Wake();  // behind it
            c->Wake();  // twice: still once
        }
    };
    Frame();
    EXPECT_EQ(g_log, (Log{"b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (Log{"a.Update", "b.Update", "a.Late", "b.Late", "c.Late"}));
    g_log.clear();
    // Woken in the very pass in which it fell asleep, ahead of the walk's end: one call a frame still.
    b->onUpdate = [&] { a->Wake(); };
    // In the first frame a is asleep and gets woken for the second. There it updates, sleeps and
    // is woken again by b, but the walk has passed it, so it is not called twice.
    Frame(2);
    EXPECT_EQ(g_log, (Log{"b.Update", "a.Late", "b.Late", "c.Late", "a.Update", "b.Update", "a.Late", "b.Late",
                          "c.Late"}));
}

TEST_F(FramePassesTest, ADestroyedComponentLeavesItsObjectsOthersRunning) {
    GameObject* g = GameObject::Create("g");
    auto* first = g->AddComponent<Logger>();
    first->id = "first";
    auto* second = g->AddComponent<Logger>();
    second->id = "second";
    Frame();
    g_log.clear();
    // Destroys one component, not the object. It still runs for the whole next frame, whereas an
    // object destroyed during Update is skipped at once.
    GameObject::Destroy(first);
    Frame(2);
    EXPECT_EQ(g_log, (Log{"first.Update", "second.Update", "first.Late", "second.Late", "second.Update", "second.Late"}))
        << "it goes at the end of the frame";
}

}  // namespace
