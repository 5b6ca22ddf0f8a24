/*
 * Pins down when sequences, the engine's coroutines, run and when they stop. A component starts a
 * sequence, which runs at once up to its first wait; later frames resume it when time, a condition
 * or the end of the frame allows. Most checks compare frame numbers recorded by a small probe
 * component, at 60 frames a second. Others cover stopping by handle, by component, by deactivation
 * and by destruction, exceptions kept to the sequence that threw them, and delayed calls, which
 * are separate from sequences.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/SequenceScheduler.h"

using namespace lp;

namespace {

// Records the frame on which each step of a sequence ran.
struct Probe : Component {
    std::vector<int64_t> marks;
    Sequence WaitThenMark(float seconds) {
        // Recorded before the first wait, so this mark appears already during StartSequence.
        marks.push_back(Time::frameCount());
        co_await Wait{seconds};
        marks.push_back(Time::frameCount());
    }
    Sequence Forever() {
        for (;;) {
            co_await NextFrame{};
            marks.push_back(Time::frameCount());
        }
    }
    Sequence Child() {
        co_await Wait{0.1f};
        marks.push_back(Time::frameCount());
    }
    Sequence Parent() {
        co_await Child();
        // Negated so that the parent's mark cannot be mistaken for the child's, although both fall
        // on the same frame.
        marks.push_back(-Time::frameCount());
    }
    Sequence Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Sequence StopsItself() {
        co_await NextFrame{};
        // The sequence is in the middle of a step and cannot be torn down under its own feet: it
        // runs on to the next co_await, so 1 is still recorded.
        StopAllSequences();
        marks.push_back(1);
        co_await NextFrame{};
        marks.push_back(2);  // never reached
    }
};

class SequenceTest : public EngineTest {
protected:
    Probe* MakeProbe() { return GameObject::Create("probe")->AddComponent<Probe>(); }
};

TEST_F(SequenceTest, HalfSecondWaitResumesOnThirtiethFrameAfterStart) {
    Probe* p = MakeProbe();
    Frame(3);
    int64_t start = Time::frameCount();
    p->StartSequence(p->WaitThenMark(0.5f));
    ASSERT_EQ(p->marks.size(), 1u);  // ran up to the wait at once
    // One frame short of 0.5 s at 60 frames a second. Checking after every frame shows exactly
    // where an early resume happens.
    for (int i = 0; i < 29; ++i) {
        Frame();
        ASSERT_EQ(p->marks.size(), 1u) << "resumed early, frame " << Time::frameCount();
    }
    Frame();
    ASSERT_EQ(p->marks.size(), 2u);
    EXPECT_EQ(p->marks[1] - start, 30);
}

TEST_F(SequenceTest, WaitTimesAcrossFrameCounts) {
    struct Case { float seconds; int frames; };
    // A wait of zero still costs one frame. The others are seconds times 60, such as 0.05 s for 3
    // frames; the 240 steps of the longest would show rounding errors adding up.
    for (Case c : {Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.05f, 3}, Case{0.3f, 18}, Case{4.0f, 240}}) {
        Engine::Get().Shutdown();
        Probe* p = MakeProbe();
        Frame();
        int64_t start = Time::frameCount();
        p->StartSequence(p->WaitThenMark(c.seconds));
        // The limit of two extra frames lets a late resume show up as a wrong count and keeps a
        // lost one from looping forever.
        for (int i = 0; i < c.frames + 2 && p->marks.size() < 2; ++i) Frame();
        ASSERT_EQ(p->marks.size(), 2u) << c.seconds;
        EXPECT_EQ(p->marks[1] - start, c.frames) << c.seconds << " s";
    }
}

TEST_F(SequenceTest, TimeScaleZeroFreezesWaits) {
    Probe* p = MakeProbe();
    p->StartSequence(p->WaitThenMark(0.1f));
    Time::setTimeScale(0);
    // Frames go on but game time does not, so the whole 0.1 s is still due afterwards: the 6
    // frames run below.
    Frame(100);
    EXPECT_EQ(p->marks.size(), 1u);
    Time::setTimeScale(1);
    Frame(6);
    EXPECT_EQ(p->marks.size(), 2u);
}

TEST_F(SequenceTest, StopAllStopsEverySequenceOfThatComponentOnly) {
    Probe* a = MakeProbe();
    Probe* b = MakeProbe();
    a->StartSequence(a->Forever());
    a->StartSequence(a->Forever());
    b->StartSequence(b->Forever());
    Frame(2);
    // Two sequences with one mark per frame over two frames. The other probe has one sequence and
    // ends with 2 + 3 = 5 marks.
    EXPECT_EQ(a->marks.size(), 4u);
    a->StopAllSequences();
    EXPECT_EQ(a->RunningSequenceCount(), 0);
    Frame(3);
    EXPECT_EQ(a->marks.size(), 4u);
    EXPECT_EQ(b->marks.size(), 5u);
}

TEST_F(SequenceTest, StopOneSequenceByHandle) {
    Probe* p = MakeProbe();
    SequenceHandle h = p->StartSequence(p->Forever());
    p->StartSequence(p->WaitThenMark(0.05f));
    p->StopSequence(h);
    Frame(4);
    // The stopped sequence never got a frame, so it left no mark.
    EXPECT_EQ(p->marks.size(), 2u);  // only the wait sequence's two marks
}

TEST_F(SequenceTest, DeactivatingTheObjectOrItsParentStopsSequences) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* p = child->AddComponent<Probe>();
    p->StartSequence(p->Forever());
    Frame();
    // Deactivating the parent reaches the child's component too. It ends the sequences instead of
    // suspending them, so reactivation brings nothing back.
    parent->SetActive(false);
    Frame(3);
    EXPECT_EQ(p->marks.size(), 1u);
    parent->SetActive(true);
    Frame(3);
    EXPECT_EQ(p->marks.size(), 1u) << "a stopped sequence must not come back";
    // Starting on an inactive object runs nothing.
    parent->SetActive(false);
    // The returned handle is false when nothing was started.
    EXPECT_FALSE(p->StartSequence(p->Forever()));
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopSequences) {
    Probe* p = MakeProbe();
    p->StartSequence(p->Forever());
    // Unlike deactivating the object, this leaves its sequences running, one mark per frame.
    p->SetEnabled(false);
    Frame(2);
    EXPECT_EQ(p->marks.size(), 2u);
}

TEST_F(SequenceTest, DestroyingTheObjectStopsSequencesAtFrameEnd) {
    Probe* p = MakeProbe();
    p->StartSequence(p->Forever());
    GameObject::Destroy(p->gameObject());
    Frame(3);
    // Counts the sequences of the whole scheduler, so nothing of the destroyed object may remain
    // registered.
    EXPECT_EQ(SequenceScheduler::Count(), 0u);
}

TEST_F(SequenceTest, NestedSequenceResumesParentWhenChildEnds) {
    Probe* p = MakeProbe();
    Frame();
    int64_t start = Time::frameCount();
    p->StartSequence(p->Parent());
    Frame(6);
    ASSERT_EQ(p->marks.size(), 2u);
    // The child starts in the same call as its parent, so its 0.1 s count from there: 6 frames,
    // with none lost to the nesting.
    EXPECT_EQ(p->marks[0] - start, 6);
    EXPECT_EQ(-p->marks[1], p->marks[0]) << "parent resumes in the frame the child ends";
}

TEST_F(SequenceTest, ExceptionIsLoggedWithComponentNameAndStopsOnlyThatSequence) {
    LogCapture log;
    Probe* p = MakeProbe();
    p->StartSequence(p->Throws());
    p->StartSequence(p->Forever());
    Frame(3);
    EXPECT_TRUE(log.Contains("Probe")) << log.Text();
    EXPECT_TRUE(log.Contains("'probe'")) << log.Text();
    EXPECT_TRUE(log.Contains("boom")) << log.Text();
    EXPECT_EQ(p->RunningSequenceCount(), 1);
    // All three marks come from the endless sequence, one per frame; the throwing one records
    // nothing.
    EXPECT_EQ(p->marks.size(), 3u);
}

TEST_F(SequenceTest, SequenceStoppingItsOwnComponentEndsAfterItsStep) {
    Probe* p = MakeProbe();
    p->StartSequence(p->StopsItself());
    Frame(4);
    EXPECT_EQ(p->marks, std::vector<int64_t>{1});
}

TEST_F(SequenceTest, WaitUntilChecksFromNextFrame) {
    Probe* p = MakeProbe();
    bool flag = true;
    int checks = 0;
    // The pointers are passed as parameters because a coroutine copies its parameters into its own
    // frame, while a lambda's captures stay in the lambda object and would dangle if that went
    // first.
    auto seq = [](Probe* pr, bool* f, int* n) -> Sequence {
        co_await WaitUntil{[f, n] { ++*n; return *f; }};
        pr->marks.push_back(Time::frameCount());
    };
    int64_t start = Time::frameCount();
    p->StartSequence(seq(p, &flag, &checks));
    // The condition is already true, but starting the sequence must not evaluate it yet.
    EXPECT_EQ(checks, 0);
    flag = false;
    Frame(5);
    EXPECT_TRUE(p->marks.empty());
    flag = true;
    Frame();
    ASSERT_EQ(p->marks.size(), 1u);
    // Five frames with the flag down and one with it up.
    EXPECT_EQ(p->marks[0] - start, 6);
}

TEST_F(SequenceTest, ThrowingWaitConditionStopsOnlyItsSequence) {
    struct Case {
        const char* what;
        void (*raise)();
        const char* logged;
    };
    // An int is not a std::exception and has no message to log, so it needs a handler of its own
    // and a fixed text.
    for (const Case& c : {Case{"std::exception", [] { throw std::runtime_error("no target"); }, "no target"},
                          Case{"anything else", [] { throw 7; }, "unknown exception"}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Probe* p = MakeProbe();
        auto seq = [](Probe* pr, void (*raise)()) -> Sequence {
            co_await WaitUntil{[raise] {
                raise();
                return true;
            }};
            pr->marks.push_back(-1);  // never reached
        };
        p->StartSequence(seq(p, c.raise));
        p->StartSequence(p->Forever());
        // The exception must be caught inside the engine and not escape through the frame loop.
        ASSERT_NO_THROW(Frame(2));
        EXPECT_EQ(p->marks.size(), 2u) << "the other sequence goes on";
        EXPECT_EQ(p->RunningSequenceCount(), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_TRUE(log.Contains("'probe'")) << log.Text();
        // Destruction is carried out at the end of a frame, so the Frame after it is needed to
        // remove the probe, with its endless sequence, before the next case.
        GameObject::Destroy(p->gameObject());
        Frame();
    }
}

TEST_F(SequenceTest, EndOfFrameRunsAfterLateUpdateInTheSameFrame) {
    struct Order : Component {
        std::vector<std::string> log;
        void LateUpdate() override { log.push_back("late" + std::to_string(Time::frameCount())); }
        Sequence AtEnd() {
            co_await EndOfFrame{};
            log.push_back("end" + std::to_string(Time::frameCount()));
            co_await EndOfFrame{};
            log.push_back("end" + std::to_string(Time::frameCount()));
        }
    };
    Order* o = GameObject::Create("o")->AddComponent<Order>();
    // Uses up frame 1, so the log, cleared below, begins with frame 2.
    Frame();
    o->log.clear();
    o->StartSequence(o->AtEnd());
    Frame(2);
    // The second EndOfFrame is awaited while frame 2 is already ending, and must wait for the end
    // of frame 3 instead of resuming at once.
    EXPECT_EQ(o->log, (std::vector<std::string>{"late2", "end2", "late3", "end3"}));
}

TEST_F(SequenceTest, InvokeAndRepeatingCallsAndCancel) {
    Probe* p = MakeProbe();
    int once = 0, rep = 0;
    p->Invoke("once", 0.1f, [&] { ++once; });
    // No delay and then every 0.05 s, which is 3 frames: the calls fall on frames 1, 4, 7 and so
    // on.
    p->InvokeRepeating("rep", 0.0f, 0.05f, [&] { ++rep; });
    EXPECT_TRUE(p->IsInvoking("once"));
    Frame(6);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(p->IsInvoking("once"));
    EXPECT_EQ(rep, 2);  // frame 1 and frame 4
    p->StopAllSequences();  // leaves delayed calls alone
    // Frames 7 to 9 hold one more call, which shows that stopping the sequences did not cancel it.
    Frame(3);
    EXPECT_EQ(rep, 3);
    p->CancelInvoke("rep");
    // Without the cancel, calls would follow on frames 10 and 13.
    Frame(6);
    EXPECT_EQ(rep, 3);
}

}  // namespace
