/*
 * Checks how queued and scripted input reaches a component's Update. Scripts are parsed and fed
 * one frame at a time, or touches are queued directly, and each engine frame then lets a component
 * on a game object write down the input state as one string. The tests compare those strings by
 * position, so entry 0 is the first frame run after set-up. Other cases cover script lines that
 * must be refused and verbs registered by the game, which live outside any one script and have to
 * be cleared afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/InputScript.h"
#include "platform/Screen.h"

using namespace lp;

namespace {

// Records what Update sees of the pointer each frame.
struct Watcher : Component {
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        if (Input::BackPressed()) s += "back ";
        // A touch is written as t, finger id, colon, phase number and a space, so finger 7 in
        // phase 0 gives "t7:0 ".
        for (const Touch& t : Input::touches()) {
            s += 't';
            s += std::to_string(t.fingerId);
            s += ':';
            s += std::to_string(int(t.phase));
            s += ' ';
        }
        Vector2 m = Input::mousePosition();
        // The casts drop fractions. The position comes last with no space after it, so a frame
        // without input is just "x,y".
        s += std::to_string(int(m.x)) + "," + std::to_string(int(m.y));
        seen.push_back(s);
    }
};

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        watcher = GameObject::Create("w")->AddComponent<Watcher>();
    }
    // Feed comes before Frame, so events of script line "3 ..." are queued in time for the third
    // frame.
    void RunScript(const std::string& text, int frames) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(text, error)) << error;
        for (int f = 1; f <= frames; ++f) {
            script.Feed(f);
            Frame();
        }
    }
    Watcher* watcher = nullptr;
};

TEST_F(InputTest, ScriptedPressMoveReleaseGivesPhasesOnTheirFrames) {
    RunScript("2 down 100 900\n3 move 120 880\n5 up 120 880\n6 back\n", 6);
    ASSERT_EQ(watcher->seen.size(), 6u);
    EXPECT_EQ(watcher->seen[0], "0,0");
    // Scripts count y from the top: on a screen 960 high, 900 becomes 960 - 900 = 60.
    EXPECT_EQ(watcher->seen[1], "down held 100,60") << "y is flipped to a bottom-left origin";
    EXPECT_EQ(watcher->seen[2], "held 120,80");
    EXPECT_EQ(watcher->seen[3], "held 120,80");
    EXPECT_EQ(watcher->seen[4], "up 120,80");
    EXPECT_EQ(watcher->seen[5], "back 120,80");
}

// Both events are queued before frame 1, but the release is held back to frame 2. Otherwise a
// quick tap could go unseen by code that polls for the held state.
TEST_F(InputTest, PressAndReleaseInOneFrameSpanTwoFrames) {
    RunScript("1 down 10 10\n1 up 10 10\n", 3);
    EXPECT_EQ(watcher->seen[0], "down held 10,950");
    EXPECT_EQ(watcher->seen[1], "up 10,950");
    EXPECT_EQ(watcher->seen[2], "10,950");
}

TEST_F(InputTest, TouchPhasesBeganMovedStationaryEnded) {
    Input::QueueTouch(3, TouchPhase::Began, {5, 5});
    Input::QueueTouch(3, TouchPhase::Ended, {5, 5});  // must not hide the begin
    Frame();
    Input::QueueTouch(7, TouchPhase::Began, {1, 1});
    Frame();
    Input::QueueTouch(7, TouchPhase::Moved, {2, 2});
    Frame();
    // Nothing is queued for this frame, so finger 7 is still reported, now as stationary ("t7:2").
    Frame();
    Input::QueueTouch(7, TouchPhase::Canceled, {2, 2});
    Input::QueueTouch(9, TouchPhase::Moved, {2, 2});  // never began: ignored
    Frame();
    Frame();
    // One string per Frame call. The end of finger 3 slips to the second frame, beside the begin
    // of finger 7. A finished touch is listed once with phase 3 or 4 and is gone a frame later.
    // The mouse position stays 0,0 because touches do not move it.
    std::vector<std::string> want = {"t3:0 0,0", "t3:3 t7:0 0,0", "t7:1 0,0", "t7:2 0,0", "t7:4 0,0", "0,0"};
    EXPECT_EQ(watcher->seen, want);
}

TEST_F(InputTest, MalformedScriptLinesAreRejectedWithTheirLineNumber) {
    struct Case { const char* text; const char* mention; };
    for (Case c : {Case{"x down 1 2", "line 1"}, Case{"1 down 1", "line 1"}, Case{"# ok\n\n2 jump", "line 3"},
                   Case{"5 back\n4 back", "line 2"}, Case{"1 down a b", "line 1"}, Case{"-1 back", "line 1"},
                   Case{"1 key", "line 1"}, Case{"1 down nan 2", "line 1"}, Case{"1 back\n2 move 1 inf", "line 2"},
                   Case{"1 up 1e39 0", "line 1"}}) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(InputTest, GameVerbsRunOnTheirFrame) {
    std::vector<std::string> got;
    InputScript::RegisterVerb("shoot", [&](const std::vector<std::string>& args, std::string&) {
        // The verb runs inside Feed, before Frame advances the count. At Feed(3) two frames are
        // done, so 2 + 1 gives "45@3".
        got.push_back(args.at(0) + "@" + std::to_string(Time::frameCount() + 1));
        return true;
    });
    RunScript("3 shoot 45\n", 4);
    // The registered lambda refers to the local `got`, so it must be removed before the test
    // returns.
    InputScript::ClearVerbs();
    EXPECT_EQ(got, std::vector<std::string>{"45@3"});
}

}  // namespace
