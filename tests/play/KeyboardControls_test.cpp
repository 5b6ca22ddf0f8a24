// Keyboard and gamepad aiming through the real game binary: the aim a held
// key reaches shoots exactly where the mouse aimed at that bearing does.
#include <string>

#include "OneRowFixture.h"
#include "play/KeyboardControls.h"

namespace {

using KeyboardAim = onerow::OneRowLevel;

TEST_F(KeyboardAim, HeldKeysAndTheStickShootWhereTheMouseDoesAtTheSameBearing) {
    struct Case {
        std::string hold;  // script lines turning the aim from frame 400
        std::string shoot;
    } cases[] = {
        {"400 keydown left\n412 keyup left\n", "420 key space\n"},
        {"400 keydown right\n460 keyup right\n", "470 key return\n"},
        {"400 keydown d\n405 keyup d\n", "410 key up\n"},
        {"400 axis pad_leftx -0.6\n430 axis pad_leftx 0\n", "440 keydown pad_a\n441 keyup pad_a\n"},
        // Held far past the limit: the aim stops at it.
        {"400 keydown a\n560 keyup a\n", "565 key space\n"},
    };
    for (const Case& c : cases) {
        lp::JsonValue keys = Run(c.hold + c.shoot, 1500);
        ASSERT_TRUE(keys["lastLanding"].IsObject()) << c.hold << "the keyboard shot did not land";
        const double angle = keys["keyboard"]["angle"].AsNumber(-1);
        EXPECT_GE(angle, KeyboardControls::kMinAngle);
        EXPECT_LE(angle, KeyboardControls::kMaxAngle);
        EXPECT_NE(angle, KeyboardControls::kStartAngle) << c.hold;
        lp::JsonValue mouse = Run("420 shoot " + std::to_string(angle) + "\n", 1500);
        EXPECT_EQ(lp::Json::Serialize(keys["lastLanding"]), lp::Json::Serialize(mouse["lastLanding"]))
            << c.hold << "angle " << angle;
    }
}

TEST(KeyboardTurn, SpeedRampsUpWhileAKeyIsHeld) {
    const float dt = 1.0f / 60;
    EXPECT_FLOAT_EQ(KeyboardControls::TurnBy(0, dt), KeyboardControls::kSlowSpeed * dt);
    // Five ramp lengths in, the speed must have stopped at kFastSpeed instead of growing further.
    EXPECT_FLOAT_EQ(KeyboardControls::TurnBy(KeyboardControls::kRampSeconds * 5, dt), KeyboardControls::kFastSpeed * dt);
    // This needs a ramp longer than 0.2 s; with a shorter one both speeds would be equal.
    EXPECT_LT(KeyboardControls::TurnBy(0.2f, dt), KeyboardControls::TurnBy(0.4f, dt));
}

}  // namespace
