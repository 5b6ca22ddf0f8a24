/*
 * Covers the path from an aiming angle to a bubble in flight. The angle, animation-name and
 * dot-sprite rules are static functions checked against tables. The fixture tests start a small
 * level, then either queue mouse input and step a frame so that it takes effect, or call the
 * controller directly. What they read back is shared state on the controller: the loaded bubble,
 * the flying bubbles, the throw flag and the arrow with its dots. Angles are in degrees, with 0 to
 * the right, 90 straight up and 180 to the left.
 */
#include <cmath>

#include "PlayFixture.h"
#include "board/CannonBubbleManager.h"
#include "platform/Collider2D.h"
#include "platform/SkeletonAnimation.h"

TEST(AimSector, BoundariesAndAnimationNames) {
    // The sector number falls as the angle grows: 3 is the right side, 2 the middle and 1 the
    // left. Both edges belong to the middle, so 85 and 105 give 2, while 84.9 gives 3 and 105.1
    // gives 1.
    struct Case {
        float angle;
        int sector;
    } cases[] = {{20, 3}, {84.9f, 3}, {85, 2}, {90, 2}, {105, 2}, {105.1f, 1}, {160, 1}};
    for (const Case& c : cases) EXPECT_EQ(GameplayController::GetStateIndex(c.angle), c.sector) << c.angle;

    // States 0 to 3 append the sector to the name, so state 0 in sector 2 gives "dung im2". States
    // 4 and 5 have one animation for the whole field and drop the sector.
    EXPECT_EQ(GameplayController::AnimationName(0, 2), "dung im2");
    EXPECT_EQ(GameplayController::AnimationName(1, 3), "lolang3");
    EXPECT_EQ(GameplayController::AnimationName(2, 1), "nem1");
    EXPECT_EQ(GameplayController::AnimationName(3, 2), "nem-lolang2");
    EXPECT_EQ(GameplayController::AnimationName(4, 3), "thua");
    EXPECT_EQ(GameplayController::AnimationName(5, 1), "thang");
}

TEST(TripleShot, SideAnglesAreClamped) {
    // The side shots lie 30 degrees either side of the main one and are held within 20 to 160.
    // From 150 they would be 180 and 120, so the first is cut to 160; from 40 they would be 70 and
    // 10, so the second is raised to 20.
    EXPECT_FLOAT_EQ(GameplayController::GetArrow1Angle(150), 160);
    EXPECT_FLOAT_EQ(GameplayController::GetArrow2Angle(150), 120);
    EXPECT_FLOAT_EQ(GameplayController::GetArrow1Angle(40), 70);
    EXPECT_FLOAT_EQ(GameplayController::GetArrow2Angle(40), 20);
}

TEST(DotColour, SpriteIndexByKindAndPower) {
    // An effect can override the colour: id 2 with effect 1 takes sprite 4, not 2. Id 69 keeps
    // sprite 6 even with effect 8, so its id is decisive. Id 12 without an effect also lands on 4.
    struct Case {
        int id, effect, index;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {2, 1, 4}, {69, 0, 6}, {70, 0, 5}, {69, 8, 6}, {12, 0, 4}};
    for (const Case& c : cases) EXPECT_EQ(ArrowController::DotSpriteIndex(c.id, c.effect), c.index) << c.id;
}

TEST_F(PlayTest, AimSectorDrivesTheCharacterAndTheThrowAnimation) {
    StartPlaying(TopRowLevel());
    lp::SkeletonAnimation* cat = ctrl->skeAnim;
    ASSERT_NE(cat, nullptr);
    // The second argument leaves the button down, so the aim stays active until the release queued
    // further on.
    Tap(Bearing(140), false);
    EXPECT_EQ(ctrl->stateIdx, 1);
    EXPECT_EQ(cat->AnimationName(), "dung im1");
    const lp::Vector3 right = Bearing(45);
    // Mouse input is given in screen points, so the world position has to go through the camera
    // first.
    const lp::Vector3 s = lp::Camera::main()->WorldToScreenPoint(right);
    lp::Input::QueueMouseMove({s.x, s.y});
    Frame();
    EXPECT_EQ(cat->AnimationName(), "dung im3");
    // The release happens at the point aimed at last, so the throw must use sector 3 and not
    // sector 1, where the press began.
    lp::Input::QueueMouseButton(0, false, {s.x, s.y});
    Frame();
    EXPECT_TRUE(ctrl->isThrowing);
    EXPECT_EQ(cat->AnimationName(), "nem3");
    EXPECT_FALSE(cat->Loop());
    // The throw lasts 0.5 s, then the idle of the sector comes back.
    ASSERT_TRUE(RunUntil([&] { return !ctrl->isThrowing; }, 60));
    EXPECT_EQ(cat->AnimationName(), "dung im3");
}

TEST_F(PlayTest, ShotLeavesWithTheAimedVelocityAndBlocksTheNext) {
    StartPlaying(TopRowLevel());
    // The pointer is kept before the shot because firing clears _loadedBubble; the flying bubble
    // must be this same object.
    Bubble* loaded = ctrl->_loadedBubble;
    const int before = ctrl->BubblesLeft();
    ctrl->ShootBubble(Bearing(60));
    ASSERT_EQ(ctrl->_flyingBubbles.size(), 1u);
    EXPECT_EQ(ctrl->_flyingBubbles[0], loaded);
    // The speed is a quarter unit whatever the direction: at 60 degrees the velocity is 0.5 / 4 =
    // 0.125 across and about 0.866 / 4 = 0.2165 up.
    EXPECT_NEAR(loaded->velocity.x, std::cos(60 * lp::kDeg2Rad) / 4, 1e-5);
    EXPECT_NEAR(loaded->velocity.y, std::sin(60 * lp::kDeg2Rad) / 4, 1e-5);
    EXPECT_TRUE(loaded->isMoving);
    EXPECT_EQ(ctrl->State(), PlayState::ShotFired);
    EXPECT_EQ(ctrl->_loadedBubble, nullptr);
    EXPECT_FLOAT_EQ(ctrl->shootDelay, GameplayController::SHOOT_DELAY_TIME);
    EXPECT_TRUE(ctrl->isShooting);
    EXPECT_FALSE(ctrl->touchableArea->enabled());
    EXPECT_EQ(ctrl->BubblesLeft(), before - 1);

    // The next bubble loads, but cannot fire while the delay runs.
    ctrl->isShooting = false;
    // The flight is ended by hand, flags and list together, so that the next bubble can load
    // without waiting for a landing.
    ctrl->_flyingBubbles.clear();
    loaded->isMoving = false;
    ASSERT_TRUE(RunUntil([&] { return ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving; }, 60));
    // Loading can outlast the delay, so the refusal is tested only while some delay is left.
    if (ctrl->shootDelay > 0) {
        ctrl->ShootBubble(Bearing(60));
        EXPECT_TRUE(ctrl->_flyingBubbles.empty());
    }
}

TEST_F(PlayTest, EveryShotTogglesTheSmokeAndCountsTowardsTheCannons) {
    leveldocs::Doc doc = TopRowLevel();
    doc.bubbles.push_back(leveldocs::Doc::Bubble(4, 8, 72));
    doc.bubbles.push_back(leveldocs::Doc::Bubble(7, 8, 78));
    doc.bubbles.push_back(leveldocs::Doc::Bubble(9, 8, 2, 51));  // the level goes on after the shot
    doc.Set("@cannonFreq", leveldocs::Str("5,5,5,5,5,5"));
    StartPlaying(doc);
    // The cloud is looked up before the shot so that the same object can be read once it has been
    // switched off.
    lp::GameObject* cloud = board->BubbleAt(4, 8)->ShowingPart->transform()->GetChild(0)->gameObject();
    ASSERT_TRUE(cloud->activeSelf());
    ASSERT_EQ(ctrl->lstCannon.size(), 1u);
    ctrl->ShootBubble(Bearing(60));
    // The clouds toggle 0.5 s after the shot and fade for 0.9 s; the cannons count after 1 s.
    Frame(90);
    // Ninety frames are 1.5 s at 60 frames a second, just past the end of the fade at 0.5 + 0.9 =
    // 1.4 s.
    EXPECT_FALSE(cloud->activeSelf());
    EXPECT_EQ(ctrl->lstCannon.front()->count, 1);
}

TEST_F(PlayTest, VelocityFollowsTheAngle) {
    StartPlaying(TopRowLevel());
    // The diagonal case is 0.25 * 0.70711 = 0.17678 on both axes. The table is rounded to five
    // decimals, which the tolerance of 1e-4 allows for.
    struct Case {
        float angle, x, y;
    } cases[] = {{90, 0, 0.25f}, {0, 0.25f, 0}, {180, -0.25f, 0}, {45, 0.17678f, 0.17678f}};
    for (const Case& c : cases) {
        const lp::Vector2 v = ctrl->GetVelocity(c.angle);
        EXPECT_NEAR(v.x, c.x, 1e-4) << c.angle;
        EXPECT_NEAR(v.y, c.y, 1e-4) << c.angle;
    }
}

TEST_F(PlayTest, TripleShotSendsSideBubblesAtTheBranchAngles) {
    StartPlaying(TopRowLevel());
    // The side arrows must exist before the shot, since they are what turns it into three bubbles.
    ctrl->CreateBranchArrow();
    ASSERT_NE(ctrl->_shootArrow1, nullptr);
    ASSERT_NE(ctrl->_shootArrow2, nullptr);
    ctrl->ShootBubble(Bearing(150));
    ASSERT_EQ(ctrl->_flyingBubbles.size(), 3u);
    // The order is that of _flyingBubbles: the main shot, then arrow 1 at 150 + 30 cut to 160,
    // then arrow 2 at 150 - 30 = 120.
    const float expected[] = {150, 160, 120};
    for (size_t i = 0; i < 3; ++i) {
        const lp::Vector2 v = ctrl->_flyingBubbles[i]->velocity;
        EXPECT_NEAR(std::atan2(v.y, v.x) * lp::kRad2Deg, expected[i], 1e-3) << i;
        EXPECT_TRUE(ctrl->_flyingBubbles[i]->motionDelegate) << i;
    }
    // The side arrows last for one shot; with both pointers null the next shot is a single one
    // again.
    EXPECT_EQ(ctrl->_shootArrow1, nullptr);
    EXPECT_EQ(ctrl->_shootArrow2, nullptr);
}

TEST_F(PlayTest, ReleaseOutsideTheAreaCancelsAndPointsTheArrowUp) {
    StartPlaying(TopRowLevel());
    Tap(Bearing(60), false);
    EXPECT_TRUE(ctrl->_usingArrow);
    const lp::Vector3 above{0, 2.5f, 0};  // over the field, outside the touchable area
    const lp::Vector3 s = lp::Camera::main()->WorldToScreenPoint(above);
    lp::Input::QueueMouseButton(0, false, {s.x, s.y});
    Frame();
    EXPECT_FALSE(ctrl->_usingArrow);
    EXPECT_FALSE(ctrl->isThrowing);
    // The arrow has to leave the 60 degrees it was aimed at and return to upright.
    EXPECT_NEAR(ctrl->_shootArrow->transform()->eulerZ(), 90, 1e-3);
    EXPECT_EQ(ctrl->_shootArrow->VisibleMainDots(), 0);
}

// The extender after a side wall: below LimitLevel one dot, from it on three,
// with the super-aim upgrade up to ten.
TEST_F(PlayTest, ExtenderDotCountsAfterAWall) {
    struct Case {
        int limitLevel;
        bool upgraded;
        int minDots, maxDots;
    } cases[] = {{kLevel + 1, false, 1, 1}, {kLevel, false, 3, 3}, {kLevel, true, 4, 10}};
    for (const Case& c : cases) {
        StartPlaying(TopRowLevel());
        ArrowController* arrow = ctrl->_shootArrow;
        // LimitLevel is changed after the scene has started, so the dots are created again under
        // the limit of this case.
        arrow->LimitLevel = c.limitLevel;
        arrow->CreateDots();
        Frame();
        ctrl->_arrowUpgraded = c.upgraded;
        // A bearing of 160 is flat enough for the line to reach the left wall before the top row.
        Tap(Bearing(160), false);
        Frame(2);
        EXPECT_EQ(arrow->needExtend, ArrowController::EXTEND_LEFT);
        const int dots = arrow->VisibleExtenderDots();
        EXPECT_GE(dots, c.minDots) << c.limitLevel << " " << c.upgraded;
        EXPECT_LE(dots, c.maxDots) << c.limitLevel << " " << c.upgraded;
        // The extender starts at the wall, at the height where the line met it, mirrored.
        const lp::Transform* e = arrow->extender->transform();
        EXPECT_NEAR(e->position().x, GameplayController::LeftWall + Bubble::BUBBLE_RADIUS / 2, 1e-4);
        EXPECT_NEAR(e->position().y, arrow->bounceY, 1e-4);
        // A bounce off a vertical wall turns 160 into 180 - 160 = 20. Adding 360 before the
        // remainder makes a negative reading comparable too: -340 becomes 20.
        EXPECT_NEAR(std::fmod(e->eulerZ() + 360, 360), 20, 1e-3);
        EXPECT_EQ(ArrowController::punchPosition, (lp::Vector3{0, 0, 0}));
        // Every second main dot at most, none past the wall.
        EXPECT_GT(arrow->VisibleMainDots(), 0);
        EXPECT_LE(arrow->VisibleMainDots(), static_cast<int>(arrow->ArrowParts.size()) / 2);
        // Each case needs a fresh scene. Ending with SetUp leaves one standing for the fixture's
        // own TearDown after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, LineStopsAtTheFirstBubbleAndShowsNoExtender) {
    leveldocs::Doc d = TopRowLevel();
    StartPlaying(d);
    // Straight up, the line meets the top row and never a side wall, so there is nothing to
    // extend.
    Tap(Bearing(90), false);
    Frame(2);
    ArrowController* arrow = ctrl->_shootArrow;
    EXPECT_EQ(arrow->needExtend, ArrowController::EXTEND_NONE);
    EXPECT_EQ(arrow->VisibleExtenderDots(), 0);
    EXPECT_GT(arrow->VisibleMainDots(), 0);
}

TEST_F(PlayTest, DotsTakeTheLoadedBubblesColour) {
    StartPlaying(TopRowLevel());
    const int expected = ArrowController::DotSpriteIndex(ctrl->_loadedBubble->ID, ctrl->_loadedBubble->effectID);
    ArrowController* arrow = ctrl->_shootArrow;
    ASSERT_FALSE(arrow->ArrowParts.empty());
    // currentID holds the sprite index, not the bubble's ID; the two differ for special bubbles
    // such as id 69, which has sprite 6.
    EXPECT_EQ(arrow->currentID, expected);
    EXPECT_EQ(arrow->ArrowParts.front()->sprite, arrow->colorPack[static_cast<size_t>(expected)]);
    EXPECT_EQ(arrow->extenderParts.front()->sprite, arrow->colorPack[static_cast<size_t>(expected)]);
}
