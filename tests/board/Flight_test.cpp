// Shots in flight: the fixed step, the walls, contact with the field, the
// bumpers, and what a landing does to its new neighbours. The step and the
// walls, and whole flights between them, run in the game scene, whose
// controller raises the wall events; contact, bumpers and landings run on
// the board alone, hosted by the fake.

#include <gtest/gtest.h>

#include <cmath>

#include "FlightFixture.h"
#include "platform/CircleCollider2D.h"

class FlightStepTest : public FlightTest {};

TEST_F(FlightStepTest, EachFrameMovesTheShotBy1Point2TimesItsVelocity) {
    Play(Level({{0, 8, 0, -1, -1}}));
    Bubble* shot = Fly(MakeShot(1, {0, -3, 0}, {0.05f, 0.1f}));
    EXPECT_NEAR(shot->transform()->position().y, -3 + 0.12f, 1e-5) << "the first step runs at once";
    Frame(3);
    EXPECT_NEAR(shot->transform()->position().x, 4 * 0.06f, 1e-5);
    EXPECT_NEAR(shot->transform()->position().y, -3 + 4 * 0.12f, 1e-5);
    shot->isMoving = false;
    Frame();
    const float y = shot->transform()->position().y;
    Frame(2);
    EXPECT_FLOAT_EQ(shot->transform()->position().y, y) << "the flight ends with isMoving";
}

TEST_F(FlightStepTest, SideWallPutsTheShotAgainstItAndReversesX) {
    Play(Level({{0, 8, 0, -1, -1}}));
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    for (float dir : {-1.0f, 1.0f}) {
        sounds.clear();
        const float wall = dir < 0 ? GameplayController::LeftWall + half : GameplayController::RightWall - half;
        Bubble* shot = Fly(MakeShot(1, {wall - dir * 0.05f, -3, 0}, {dir * 0.1f, 0.1f}));
        EXPECT_FLOAT_EQ(shot->transform()->position().x, wall);
        EXPECT_FLOAT_EQ(shot->velocity.x, -dir * 0.1f);
        EXPECT_FLOAT_EQ(shot->velocity.y, 0.1f);
        EXPECT_TRUE(shot->metWall);
        EXPECT_TRUE(Played("Bounce"));
        Frame();
        EXPECT_NEAR(shot->transform()->position().x, wall - dir * 0.12f, 1e-5) << "moving away again";
        shot->isMoving = false;
        std::erase(ctrl->_flyingBubbles, shot);
    }
}

TEST_F(FlightStepTest, WallEvents) {
    Play(Level({{0, 8, 0, -1, -1}}));
    GameplayController::TopWall = 3.0f;
    GameplayController::BotWall = -4.0f;
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    const float L = GameplayController::LeftWall + half, Rw = GameplayController::RightWall - half;
    struct Case {
        float x, y;
        bool bounced;
        int event;
    } cases[] = {
        {L - 0.01f, 0, false, 1},   {L + 0.01f, 0, false, 0},
        {Rw + 0.01f, 0, false, 2},  {L - 0.01f, 5, false, 1},  // the left wall is tested first
        {0, 3.0f - half + 0.01f, false, 3}, {0, 3.0f - half - 0.01f, false, 0},
        {0, -4.0f - half - 0.01f, false, 0},  // a fresh shot may start below the floor line
    };
    for (const Case& c : cases) {
        Bubble* b = MakeShot(1, {c.x, c.y, 0});
        b->isBounced = c.bounced;
        EXPECT_EQ(ctrl->onBubbleMove({c.x, c.y, 0}, b), c.event) << c.x << ", " << c.y;
    }
}

TEST_F(FlightStepTest, LostShotBelowTheFloorAfterABounceIsKilledAndEndsTheTurn) {
    Play(Level({{0, 8, 0, -1, -1}}));
    GameplayController::BotWall = -4.0f;
    ctrl->isShooting = true;
    board->needUpdateBoard = false;
    Bubble* shot = MakeShot(2, {0, -4.1f, 0}, Heading(-90));
    shot->isBounced = true;
    Fly(shot);
    // The first step already leaves the field: the shot ends the turn and is queued to pop.
    EXPECT_EQ(board->_lastFlyingBubble, shot);
    EXPECT_TRUE(ctrl->NeedExecutingBubbleList);
    ASSERT_EQ(ctrl->KillList.size(), 1u);
    EXPECT_EQ(ctrl->KillList[0], shot);
    Frame(2);
    EXPECT_TRUE(ctrl->_flyingBubbles.empty());
    EXPECT_FALSE(shot->isMoving);
    EXPECT_TRUE(shot->isForceKill);
    EXPECT_FALSE(ctrl->isShooting);
    // The frame loop has taken the kill list and started the shot's pop.
    EXPECT_FALSE(ctrl->NeedExecutingBubbleList);
    EXPECT_TRUE(ctrl->KillList.empty());
    EXPECT_TRUE(shot->markedToKill);
    // The board has resolved that turn since.
    EXPECT_EQ(board->_lastFlyingBubble, nullptr);
    EXPECT_FALSE(board->needUpdateBoard);
    EXPECT_EQ(board->BubbleAt(shot->_positionX, shot->_positionY), nullptr) << "never snapped";
    EXPECT_EQ(board->lastLanding.x, -1);
}

TEST_F(FlightStepTest, LostShotWhileAnotherStillFliesLeavesTheTurnOpen) {
    Play(Level({{0, 8, 0, -1, -1}}));
    GameplayController::BotWall = -4.0f;
    Bubble* other = Fly(MakeShot(1, {0, -3, 0}, Heading(90)));
    Bubble* lost = MakeShot(2, {1, -4.5f, 0});
    lost->isBounced = true;
    ctrl->_flyingBubbles.push_back(lost);
    EXPECT_EQ(ctrl->onBubbleMove({1, -4.5f, 0}, lost), 4);
    EXPECT_EQ(board->_lastFlyingBubble, nullptr);
    EXPECT_EQ(ctrl->_flyingBubbles, std::vector<Bubble*>{other});
}

class ContactTest : public FlightTest {};

TEST_F(ContactTest, MeetAnyBubbleUsesASquareAndTheLatestPlacedBubbleFirst) {
    PlayHosted(Level({{4, 8, 0, -1, -1}, {5, 8, 1, -1, -1}}));
    const float C = Bubble::BUBBLE_COLLIDE_RADIUS;
    const lp::Vector3 c4 = CellWorld(4, 8), c5 = CellWorld(5, 8);
    Bubble* b4 = board->BubbleAt(4, 8);
    Bubble* b5 = board->BubbleAt(5, 8);
    // A corner of the square lies outside the circle of radius C.
    EXPECT_EQ(board->MeetAnyBubble({c4.x - 0.95f * C, c4.y + 0.95f * C, 0}, false, nullptr), b4);
    EXPECT_EQ(board->MeetAnyBubble({c4.x - 1.01f * C, c4.y, 0}, false, nullptr), nullptr);
    // Where both squares hold the point, the later one (column 5) answers.
    const float mid = (c4.x + c5.x) / 2;
    ASSERT_LT(c5.x - mid, C);
    EXPECT_EQ(board->MeetAnyBubble({mid, c4.y, 0}, false, nullptr), b5);
    // Far below the lowest bubble nothing is met, whatever lies there.
    EXPECT_EQ(board->MeetAnyBubble({c4.x, board->lowestBubblePos - 2, 0}, false, nullptr), nullptr);
}

TEST_F(ContactTest, RepeatedContactWithTheSameBubbleIsIgnored) {
    PlayHosted(Level({{4, 8, 0, -1, -1}}));
    Bubble* b4 = board->BubbleAt(4, 8);
    Bubble* shot = MakeShot(1, {0, -3, 0});
    const lp::Vector3 p = CellWorld(4, 8);
    EXPECT_EQ(board->MeetAnyBubble(p, true, shot), b4);
    EXPECT_EQ(shot->touchedBubble, b4);
    EXPECT_EQ(board->MeetAnyBubble(p, true, shot), nullptr);
    EXPECT_EQ(board->MeetAnyBubble(p, true, nullptr), b4) << "without a root there is no memory";

    // In flight: a shot that already touched the bubble goes on through it.
    lp::Vector3 w = CellWorld(4, 8);
    w.y -= 0.6f;
    Bubble* flying = Fly(MakeShot(2, w, Heading(90)));
    flying->touchedBubble = b4;
    Frame();
    EXPECT_TRUE(flying->isMoving);
    EXPECT_EQ(host->flying.size(), 1u);
}

TEST_F(ContactTest, AtMostOneShotLandsPerFrame) {
    PlayHosted(Level({{4, 8, 0, -1, -1}, {8, 8, 1, -1, -1}}));
    // Just within a bubble's radius below their targets, where the contact step looks.
    lp::Vector3 a = CellWorld(4, 8), b = CellWorld(8, 8);
    a.y -= Bubble::BUBBLE_RADIUS - 0.02f;
    b.y -= Bubble::BUBBLE_RADIUS - 0.02f;
    Bubble* s1 = MakeShot(2, a, Heading(90));
    Bubble* s2 = MakeShot(3, b, Heading(90));
    host->flying = {s1, s2};
    Frame();
    EXPECT_EQ(host->flying, std::vector<Bubble*>{s2}) << "the first in firing order lands first";
    EXPECT_EQ(host->landed, std::vector<Bubble*>{s1});
    EXPECT_EQ(board->_lastFlyingBubble, nullptr) << "the turn waits for the last shot";
    Frame();
    EXPECT_TRUE(host->flying.empty());
    EXPECT_EQ(host->landed, (std::vector<Bubble*>{s1, s2}));
    EXPECT_EQ(board->_lastFlyingBubble, s2);
}

class BumperTest : public FlightTest {};

TEST_F(BumperTest, Deflections) {
    PlayHosted(Level({{0, 8, 0, -1, -1}}));
    struct Case {
        int id;
        float degrees;
        bool bounced;
        bool colliderNear;
        float outDegrees;  // NAN: the velocity is (vx, -vy) at the same speed
        float outX, outY;  // when outDegrees is NAN: multipliers of (vx, vy)
    } cases[] = {
        {22, 45, false, false, NAN, 1, -1},
        {22, 45, true, true, NAN, 1, -1},
        {23, 45, false, false, NAN, 1, -1},
        {23, 45, false, true, NAN, -1, 1},   // a collider close by: mirrored sideways
        {41, 135, false, true, NAN, -1, 1},
        {29, 60, false, false, 180, 0, 0},   // u = 60, t = 120, 60 + 120 = 180
        {29, 150, false, false, 90, 0, 0},   // u = 30, t = 60, 210 > 180: 150 - 60
        {29, 300, false, false, 300, 0, 0},  // coming down: unchanged direction
        {30, 100, false, false, 180, 0, 0},  // u = 40, t = 80
        {30, 120, false, false, 0, 0, 0},    // u = 60, 240 > 180: 120 - 120
        {42, 40, true, false, 20, 0, 0},     // later: u = 80, w = 10, t = 160, 200 - 180
        {33, 20, true, false, 220, 0, 0},    // later, d <= 30: u = 100, w = 10, t = 160, 20 + 360 - 160
        {29, 240, true, false, 360, 0, 0},   // later, coming down: 240 + 180 - 60
        {30, 30, true, false, 90, 0, 0},     // later: u = 30, w = 60, t = 60
        {43, 160, true, false, 360, 0, 0},   // later, d >= 150: u = 100, w = 10, t = 160, (360 - 160) + 160
        {34, 250, true, false, 230, 0, 0},   // later, coming down: w = |190 - 90| = 100, 250 + 180 - 200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bumper " << c.id << " at " << c.degrees);
        Bubble* bumper = MakeShot(0, {0, 0, 0});
        bumper->ID = c.id;
        // Above the touchable area, whose trigger collider would count as "near".
        Bubble* shot = MakeShot(1, {0.3f, 1, 0}, Heading(c.degrees));
        shot->isBounced = c.bounced;
        lp::GameObject* near = nullptr;
        if (c.colliderNear) {
            near = lp::GameObject::Create("Near");
            near->transform()->SetPosition({0.3f, 1.15f, 0});
            near->AddComponent<lp::CircleCollider2D>(0.05f);
        }
        const lp::Vector2 v = shot->velocity;
        board->CalculateVelocity(shot, bumper);
        if (std::isnan(c.outDegrees)) {
            EXPECT_NEAR(shot->velocity.x, c.outX * v.x, 1e-6);
            EXPECT_NEAR(shot->velocity.y, c.outY * v.y, 1e-6);
        } else {
            const lp::Vector2 want = Heading(c.outDegrees);
            EXPECT_NEAR(shot->velocity.x, want.x, 1e-5);
            EXPECT_NEAR(shot->velocity.y, want.y, 1e-5);
        }
        if (near) lp::GameObject::Destroy(near);
        Frame();
    }
}

TEST_F(BumperTest, ShotHittingBumper22At45DegreesContinuesDownRight) {
    PlayHosted(Level({{0, 8, 0, -1, -1}, {5, 6, 22, -1, -1}}));
    lp::Vector3 w = CellWorld(5, 6);
    w.x -= 0.3f;
    w.y -= 0.45f;
    Bubble* shot = Fly(MakeShot(1, w, Heading(45)));
    const lp::Vector2 v = Heading(45);
    for (int n = 0; n < 10 && !shot->isBounced; ++n) Frame();
    ASSERT_TRUE(shot->isBounced);
    EXPECT_NEAR(shot->velocity.x, v.x, 1e-6);
    EXPECT_NEAR(shot->velocity.y, -v.y, 1e-6);
    EXPECT_TRUE(shot->isMoving) << "a bumper contact does not land the shot";
    EXPECT_EQ(shot->touchedBubble, nullptr);
    EXPECT_EQ(board->BubbleAt(5, 6)->ID, 22);
}

TEST_F(BumperTest, TurnedBumperOnTheEdgeWithACollidersNearPutsTheShotBesideIt) {
    PlayHosted(Level({{0, 8, 0, -1, -1}, {10, 7, 42, -1, -1}}));
    Bubble* bumper = board->BubbleAt(10, 7);
    Bubble* shot = MakeShot(2, CellWorld(10, 6), Heading(80));
    host->flying.push_back(shot);
    shot->gameObject()->AddComponent<lp::CircleCollider2D>(0.15f);
    board->CalculateVelocity(shot, bumper);
    EXPECT_EQ(board->BubbleAt(11, 6), nullptr) << "the shot's own collider does not count";
    lp::GameObject* near = lp::GameObject::Create("Near");
    near->transform()->SetPosition(shot->transform()->position() + lp::Vector3{0.1f, 0, 0});
    near->AddComponent<lp::CircleCollider2D>(0.05f);
    board->CalculateVelocity(shot, bumper);
    EXPECT_EQ(board->BubbleAt(11, 6), shot);
    EXPECT_TRUE(host->flying.empty());
    EXPECT_EQ(host->landed, std::vector<Bubble*>{shot});
}

class LandingTest : public FlightTest {
protected:
    /// Lands a blue shot in (5, 7), below (5, 8) and (6, 8) of the top row.
    Bubble* Land(int id = 0, int effect = 0) {
        Bubble* shot = MakeShot(id, CellWorld(5, 7), Heading(90));
        shot->effectID = effect;
        Host()->FlyingBubbles().push_back(shot);
        board->AddFlyingBubble(shot, 5, 7);
        return shot;
    }
    bool Queued(const Bubble* b) const {
        return std::find(board->_nextProcessList.begin(), board->_nextProcessList.end(), b) !=
               board->_nextProcessList.end();
    }
};

TEST_F(LandingTest, SpikeWithoutANormalNeighbourPopsTheShot) {
    struct Case {
        int other;  // the kind beside the spike at (6, 8); -1 none
        bool pops;
    } cases[] = {{-1, true}, {10, true}, {1, false}, {70, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        if (board) lp::Engine::Get().Shutdown();
        sounds.clear();
        if (c.other < 0)
            PlayHosted(Level({{5, 8, 11, -1, -1}}));
        else
            PlayHosted(Level({{5, 8, 11, -1, -1}, {6, 8, c.other, -1, -1}}));
        Bubble* shot = Land();
        EXPECT_EQ(shot->markedToKill, c.pops);
        EXPECT_EQ(Queued(shot), c.pops);
        EXPECT_EQ(Played("SpikeHit"), c.pops);
        EXPECT_FALSE(board->BubbleAt(5, 8)->markedToKill) << "the spike stays";
        EXPECT_EQ(board->_lastFlyingBubble, shot);
        EXPECT_TRUE(board->needUpdateBoard);
    }
}

TEST_F(LandingTest, DeathWithoutANormalNeighbourLosesTheLevel) {
    for (bool withNormal : {false, true}) {
        SCOPED_TRACE(withNormal);
        if (board) lp::Engine::Get().Shutdown();
        sounds.clear();
        // The host has kits left to rescue and a shot to come, so the
        // turn's own victory and defeat check ends nothing.
        if (withNormal)
            PlayHosted(Level({{5, 8, 13, -1, -1}, {6, 8, 2, -1, -1}, {0, 8, 1, 51, -1}}));
        else
            PlayHosted(Level({{5, 8, 13, -1, -1}, {6, 8, 63, -1, -1}, {0, 8, 1, 51, -1}}));
        Bubble* shot = Land();
        EXPECT_EQ(Played("DeathActive"), !withNormal);
        EXPECT_EQ(board->_lastFlyingBubble, withNormal ? shot : nullptr) << "the turn is not resolved";
        EXPECT_TRUE(board->needUpdateBoard);
        // Without a normal neighbour the reactions stop at the death bubble:
        // the cloud after it in link order is not taken.
        if (!withNormal) {
            EXPECT_FALSE(board->BubbleAt(6, 8)->markedToKill);
        }
        Frame(30);
        EXPECT_FALSE(host->ended) << "the level ends 0.8 s later";
        EXPECT_EQ(host->defeats, 0);
        Frame(30);
        EXPECT_EQ(host->ended, !withNormal);
        EXPECT_EQ(host->defeats, withNormal ? 0 : 1);
        EXPECT_EQ(host->victories, 0);
    }
}

TEST_F(LandingTest, ObstaclesBesideTheShotAreTakenAndTwoDrainsDrainOnce) {
    struct Case {
        int a, b;
        int drains;
    } cases[] = {{64, 64, 1}, {63, 72, 0}, {999, 77, 0}, {64, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
        if (board) lp::Engine::Get().Shutdown();
        drains = 0;
        PlayHosted(Level({{5, 8, c.a, -1, -1}, {6, 8, c.b, -1, -1}}));
        if (c.a == 999) board->BubbleAt(5, 8)->ResetBadBubble();
        Land();
        EXPECT_EQ(drains, c.drains);
        for (int x : {5, 6}) {
            Bubble* n = board->BubbleAt(x, 8);
            const bool taken = n->ID != 0;
            EXPECT_EQ(n->markedToKill, taken) << x;
            EXPECT_EQ(n->isInSpecialList, taken) << x;
            EXPECT_EQ(Queued(n), taken) << x;
        }
    }
}

TEST_F(LandingTest, PowerShotAboveTheTopWallLiftsTheField) {
    PlayHosted(Level({{5, 8, 0, -1, -1}}));
    const float topY = CellWorld(5, 7).y;
    host->field.TopWall = topY - 0.5f;
    Land(1, Bubble::EFFECT_FIRE);
    EXPECT_NEAR(board->distance, 0.5f, 1e-5);
    EXPECT_TRUE(BubbleBoard::needUpdateMoving);

    lp::Engine::Get().Shutdown();
    PlayHosted(Level({{5, 8, 0, -1, -1}}));
    host->field.TopWall = topY - 0.5f;
    BubbleBoard::needUpdateMoving = false;
    Land(1, 0);
    EXPECT_FLOAT_EQ(board->distance, 0);
    EXPECT_FALSE(BubbleBoard::needUpdateMoving) << "a plain shot lifts nothing";
}

TEST_F(LandingTest, NeighbourIsNudgedAwayAndSpringsBack) {
    PlayHosted(Level({{5, 8, 1, -1, -1}, {6, 8, 22, -1, -1}}));
    Bubble* n = board->BubbleAt(5, 8);
    Bubble* bumper = board->BubbleAt(6, 8);
    const lp::Vector3 home = n->transform()->localPosition, bumperHome = bumper->transform()->localPosition;
    Land();
    Frame();
    const lp::Vector3 pushed = n->transform()->localPosition;
    EXPECT_GT(pushed.y, home.y) << "pushed away from the shot below it";
    EXPECT_EQ(bumper->transform()->localPosition, bumperHome) << "bumpers are never nudged";
    Frame(10);
    EXPECT_EQ(n->transform()->localPosition, home);
}

// Whole flights from a launch point, the landing cell worked out here from
// the rules of motion: a fixed step of 1.2 x velocity per frame; a shot
// crossing a side wall's stop is put on it and turns back; the board looks
// one unscaled step ahead for a field bubble's contact square, and a shot
// that reaches the top row's height lands in the top row; either way it
// takes the cell nearest its centre.
class ScriptedFlightTest : public FlightTest {
protected:
    static constexpr float kLaunchY = -3.5f;

    std::pair<int, int> ExpectedCell(float degrees) const {
        const float R = Bubble::BUBBLE_RADIUS, H = R - 0.06f, C = Bubble::BUBBLE_COLLIDE_RADIUS;
        const float left = GameplayController::LeftWall + R / 2, right = GameplayController::RightWall - R / 2;
        const lp::Vector3 origin = board->transform()->position();
        std::vector<lp::Vector3> field;
        for (Bubble* b : board->_bubbleList) field.push_back(b->transform()->position());
        lp::Vector2 v = Heading(degrees);
        float x = 0, y = kLaunchY;
        for (int frame = 0; frame < 1000; ++frame) {
            x += 1.2f * v.x;
            y += 1.2f * v.y;
            if (x < left) x = left, v.x = -v.x;
            if (x > right) x = right, v.x = -v.x;
            bool contact = y > origin.y;
            for (const lp::Vector3& f : field)
                contact = contact || (std::abs(f.x - (x + v.x)) < C && std::abs(f.y - (y + v.y)) < C);
            if (!contact) continue;
            const int row = std::min(8, 8 + static_cast<int>(std::lround((y - origin.y) / H)));
            const float offset = row % 2 != 0 ? R / 2 : 0;
            return {static_cast<int>(std::lround((x - origin.x - offset) / R)), row};
        }
        return {-1, -1};
    }
};

TEST_F(ScriptedFlightTest, ShotsLandWhereTheirPathsTakeThemAndOffAWallMirrored) {
    struct Case {
        float degrees;
        bool wall;
    } cases[] = {{80, false}, {70, false}, {60, true}, {45, true}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        std::pair<int, int> cell[2];
        for (int side = 0; side < 2; ++side) {
            if (board) lp::Engine::Get().Shutdown();
            Play(Level({{0, 8, 0, -1, -1}, {11, 8, 1, -1, -1}}));
            const float deg = side == 0 ? c.degrees : 180 - c.degrees;
            const std::pair<int, int> want = ExpectedCell(deg);
            Bubble* shot = Fly(MakeShot(2, {0, kLaunchY, 0}, Heading(deg)));
            ASSERT_GT(RunUntilLanded(shot), 0);
            EXPECT_EQ(shot->metWall, c.wall);
            EXPECT_EQ(board->lastLanding.x, want.first) << "at " << deg;
            EXPECT_EQ(board->lastLanding.y, want.second) << "at " << deg;
            cell[side] = {board->lastLanding.x, board->lastLanding.y};
        }
        // Shifted rows hold columns 0 to 10, so the mirror of column c is 10 - c there.
        const int last = cell[0].second % 2 != 0 ? 10 : 11;
        EXPECT_EQ(cell[1].first, last - cell[0].first) << "the mirrored shot lands in the mirrored column";
        EXPECT_EQ(cell[1].second, cell[0].second);
    }
}
