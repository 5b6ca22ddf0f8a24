// A recording replays as the same events on the same frames, positions exact.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Input.h"
#include "platform/InputRecorder.h"
#include "platform/InputScript.h"
#include "platform/Screen.h"

using namespace lp;

namespace {

// Positions are compared with plain float ==, so a replay that loses even the last bit of a
// coordinate counts as different.
struct Seen {
    int64_t frame;
    Input::Event::Kind kind;
    int a;
    bool down;
    TouchPhase phase;
    float x, y;
    std::string key;
    bool operator==(const Seen& o) const {
        return frame == o.frame && kind == o.kind && a == o.a && down == o.down && phase == o.phase && x == o.x &&
               y == o.y && key == o.key;
    }
};

class InputRecorderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    // Runs even when an ASSERT ends the test early, so no observer or running recording is carried
    // into the next test.
    void TearDown() override {
        Input::SetObserver({});
        InputRecorder::Stop();
        EngineTest::TearDown();
    }
    // Collects what the frames take while `feed` queues events before each one.
    std::vector<Seen> Watch(int frames, const std::function<void(int)>& feed) {
        std::vector<Seen> seen;
        // Holds `seen` by reference, so the observer must be cleared before Watch returns.
        auto previous = [&](const Input::Event& e) {
            seen.push_back({Time::frameCount(), e.kind, e.a, e.down, e.phase, e.pos.x, e.pos.y, e.key});
        };
        for (int f = 1; f <= frames; ++f) {
            feed(f);
            Input::SetObserver(previous);
            Frame();
        }
        Input::SetObserver({});
        return seen;
    }
};

TEST_F(InputRecorderTest, ARecordingReplaysTheSameEventsOnTheSameFrames) {
    // Awkward positions: fractions a float holds but a short decimal does not.
    const Vector2 a{100.1f, 33.3333f}, b{0.0001f, 959.99f}, c{539.5f, 0.5f};
    auto live = [&](int f) {
        if (f == 2) Input::QueueMouseButton(0, true, a);
        if (f == 3) Input::QueueMouseMove(b);
        if (f == 3) Input::QueueMouseButton(0, false, b);
        if (f == 3) Input::QueueMouseButton(0, true, c);  // waits for frame 4: one change a frame
        if (f == 5) Input::QueueTouch(7, TouchPhase::Began, c);
        if (f == 6) Input::QueueTouch(7, TouchPhase::Moved, a);
        if (f == 7) Input::QueueTouch(7, TouchPhase::Ended, a);
        if (f == 8) Input::QueueKey("back");
        if (f == 8) Input::QueueKey("left_shift");
        if (f == 9) Input::QueueMouseButton(0, false, c);
    };
    InputRecorder::Start();
    for (int f = 1; f <= 10; ++f) {
        live(f);
        Frame();
    }
    InputRecorder::Stop();
    // The note has two lines and each must become its own # line. rfind from position 0 can match
    // only at the very start of the text.
    const std::string text = InputRecorder::Text("replay me\nwith care");
    EXPECT_EQ(text.rfind("# replay me\n# with care\n", 0), 0u) << text;

    // Seen includes the frame number, so both watched runs start from a freshly shut down engine.
    // The screen size is set again after each shutdown, as SetUp does.
    Engine::Get().Shutdown();
    Screen::SetSize(540, 960);
    // The live feed runs a second time, now observed instead of recorded, to give the list the
    // replay has to match.
    std::vector<Seen> original = Watch(10, live);
    Engine::Get().Shutdown();
    Screen::SetSize(540, 960);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error << "\n" << text;
    std::vector<Seen> replayed = Watch(10, [&](int f) { script.Feed(f); });
    // One event per Queue call in `live`: 1 on frame 2, 3 on frame 3, 1 each on 5, 6 and 7, 2 on 8
    // and 1 on 9. Without this check two empty lists would pass as equal.
    ASSERT_EQ(original.size(), 10u);
    EXPECT_TRUE(replayed == original) << text;
}

}  // namespace
