// Gamepads through SDL, with a virtual pad plugged in and out: buttons and
// sticks reach Input under their names, start is the back key.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Input.h"
#include "platform/sdl/SdlGamepads.h"

using namespace lp;

namespace {

// Runs the real SDL event path without hardware: a virtual joystick is attached, its state is set
// by hand, and the resulting events go through SdlGamepads into Input.
class GamepadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(pads.Start());
    }
    // Undoes things in reverse order: the joystick is closed before its device is detached, and
    // the engine goes last. The guards cover a test that never plugged in a pad or already
    // unplugged it.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pads.Stop();
        EngineTest::TearDown();
    }
    // Takes SDL's pending events as the window does, then starts a frame.
    void Pump() {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) pads.Handle(e);
        Frame();
    }
    // The asserts here only leave this function, not the calling test. The final Pump delivers the
    // event that tells the pads about the new device.
    void Plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Pump();
    }
    void Button(SDL_GameControllerButton b, bool down) {
        // A virtual button's new state turns into an event only at the next joystick update, so
        // the update must come before Pump.
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        SDL_JoystickUpdate();
        Pump();
    }
    SdlGamepads pads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ButtonsSticksAndHotPlugging) {
    EXPECT_EQ(pads.count(), 0u);
    Plug();
    EXPECT_EQ(pads.count(), 1u) << "a pad plugged in while running is opened";

    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(Input::KeyDown("pad_a"));
    // No new event arrives, but the frame moves on: KeyDown is true for one frame, KeyHeld until
    // the release.
    Frame();
    EXPECT_FALSE(Input::KeyDown("pad_a"));
    EXPECT_TRUE(Input::KeyHeld("pad_a"));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(Input::KeyHeld("pad_a"));

    Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(Input::BackPressed()) << "start is the back key";
    Button(SDL_CONTROLLER_BUTTON_START, false);
    Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_TRUE(Input::KeyDown("pad_leftshoulder"));

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();
    Pump();
    EXPECT_FLOAT_EQ(Input::GetAxis("pad_leftx"), 1.0f);
    // About 9 percent of the axis range, which must read as exactly 0 and not as a small drift.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -3000);
    SDL_JoystickUpdate();
    Pump();
    EXPECT_FLOAT_EQ(Input::GetAxis("pad_leftx"), 0.0f) << "inside the dead zone";

    SDL_JoystickClose(joystick);
    // Cleared here and below so that TearDown does not close the joystick or detach the device a
    // second time.
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    device = -1;
    Pump();
    EXPECT_EQ(pads.count(), 0u) << "an unplugged pad is closed";
}

}  // namespace
