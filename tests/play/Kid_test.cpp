/*
 * Takes kits from captivity through release and flight to landing, and checks position, facing,
 * animation and the level's completion along the way. NewKid makes a captive kit, Free lists it
 * with the controller and releases it, and RunUntilLanded or Seconds moves the engine on.
 * Completion rests on state shared through the game manager: result has to reach targetKit, and
 * the freed kits have to be down. The last tests cover the banner, the crying at a defeat and a
 * kit carried by a real bubble.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "KidFixture.h"
#include "art/KitArt.h"
#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "board/SpriteManager.h"
#include "platform/Animator.h"

namespace {

bool IsFlyingAnimation(const std::string& name) {
    for (const char* f : Kid::FLY_ANIMATIONS)
        if (name == f) return true;
    return false;
}

// ---- Facing and the side a kit flies to ----

struct SideCase {
    const char* what;
    float x;
    // The side expected for x; the exact middle counts as left.
    bool right;
};

class KidSideTest : public KidTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(KidSideTest, FacesAndFliesToTheNearerSide) {
    const SideCase& c = GetParam();
    Kid* kid = NewKid({c.x, 1.0f, 0});
    // Six more frames, enough for the captive kit to turn by itself.
    Seconds(0.1f);
    // Captive: facing the nearer edge, the free look waiting in "idle".
    EXPECT_EQ(kid->transform()->localScale.x > 0, c.right) << c.what;
    EXPECT_EQ(FreeAnimation(kid), "idle");
    EXPECT_TRUE(kid->Children[Kid::FREE]->Loop(0));

    // The bubble resets the scale when it lets the kit go.
    kid->transform()->localScale = {1, 1, 1};
    Free(kid);
    // The destination is known as soon as the kit is released, before another frame runs.
    EXPECT_FLOAT_EQ(kid->destination.x, c.right ? Kid::SIDE_X : -Kid::SIDE_X) << c.what;
    EXPECT_EQ(kid->transform()->localScale.x > 0, c.right) << c.what;
    EXPECT_FLOAT_EQ(std::fabs(kid->transform()->localScale.x), 1.0f);
    // The landing height is not a fixed number, so the test checks its range and that the
    // destination uses it.
    EXPECT_GE(kid->finallyY, Kid::LOWEST_Y);
    EXPECT_LE(kid->finallyY, Kid::HIGHEST_Y);
    EXPECT_FLOAT_EQ(kid->destination.y, kid->finallyY);
    EXPECT_FLOAT_EQ(kid->destination.z, 0);

    // Gives up after 600 frames, so the assertion below tells a landing from a timeout.
    RunUntilLanded(kid);
    ASSERT_TRUE(kid->HasLanded()) << c.what;
    EXPECT_NEAR(kid->transform()->position().x, kid->destination.x, 0.05f) << c.what;
    EXPECT_EQ(kid->transform()->localScale.x > 0, c.right) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kid, KidSideTest,
                         ::testing::Values(SideCase{"near the left edge", -2.0f, false},
                                           SideCase{"a little left of the middle", -0.01f, false},
                                           SideCase{"exactly in the middle", 0.0f, false},
                                           SideCase{"a little right of the middle", 0.01f, true},
                                           SideCase{"near the right edge", 2.0f, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(KidTest, TheMiddleIsEquallyFarFromBothEdges) {
    Kid* kid = NewKid({0, -2, 0});
    kid->ComputeDistances();
    EXPECT_FLOAT_EQ(kid->distance1, kid->distance2);
    // A tie is not "nearer right", which is why a kit at x = 0 goes left.
    EXPECT_FALSE(kid->NearerRight());
}

TEST_F(KidTest, ACapturedKitFacingTheWrongWayIsTurnedOnce) {
    Kid* kid = NewKid({-1.5f, 0, 0});
    kid->transform()->localScale = {0.8f, 0.8f, 1};
    Seconds(0.1f);
    // Turning flips the sign of x and keeps the size, 0.8 to -0.8. A flip on each of the six
    // frames would have ended back at +0.8.
    EXPECT_FLOAT_EQ(kid->transform()->localScale.x, -0.8f);
    EXPECT_FLOAT_EQ(kid->transform()->localScale.y, 0.8f);
}

// ---- Release and flight ----

TEST_F(KidTest, ReleaseSwapsTheLooksDropsALittleAndWaitsBeforeFlying) {
    Kid* kid = NewKid({1.0f, 2.0f, -0.5f});
    Seconds(0.1f);
    EXPECT_TRUE(kid->Children[Kid::CAPTIVE]->gameObject()->activeSelf());
    EXPECT_FALSE(kid->Children[Kid::FREE]->gameObject()->activeSelf());

    Free(kid);
    EXPECT_FALSE(kid->Children[Kid::CAPTIVE]->gameObject()->activeSelf());
    EXPECT_TRUE(kid->Children[Kid::FREE]->gameObject()->activeSelf());
    // The drop is 0.3 units (2.0 to 1.7) and happens within the release itself, as no frame has
    // run since.
    EXPECT_NEAR(kid->transform()->position().y, 1.7f, 1e-5f);
    EXPECT_TRUE(kid->IsFlying());

    // Still in place, in "idle", until the delay is over.
    Seconds(Kid::FLIGHT_DELAY - 0.1f);
    EXPECT_NEAR(kid->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_TRUE(kid->FlyingAnimation().empty());
    EXPECT_EQ(FreeAnimation(kid), "idle");
    // Moves from 0.1 s before the end of the delay to 0.1 s after it.
    Seconds(0.2f);
    EXPECT_TRUE(IsFlyingAnimation(FreeAnimation(kid))) << FreeAnimation(kid);
    EXPECT_EQ(FreeAnimation(kid), kid->FlyingAnimation());
    EXPECT_TRUE(kid->Children[Kid::FREE]->Loop(0));
    EXPECT_GT(kid->transform()->position().x, 1.0f);
}

TEST_F(KidTest, TheFlightLastsAQuarterSecondPerUnitAfterTheDelay) {
    Kid* kid = NewKid({-1.0f, 0.5f, 0});
    Free(kid);
    // Measured after the release, which both lowers the kit and sets its destination. At a quarter
    // second per unit, 4 units would take 1 s on top of the delay.
    const float distance = lp::Vector3::Distance(kid->transform()->position(), kid->destination);
    const float flight = Kid::FLIGHT_DELAY + Kid::SECONDS_PER_UNIT * distance;
    Seconds(flight - 0.1f);
    EXPECT_FALSE(kid->HasLanded());
    EXPECT_GT(lp::Vector3::Distance(kid->transform()->position(), kid->destination), 0.05f);
    Seconds(0.15f);
    EXPECT_TRUE(kid->HasLanded());
    EXPECT_FALSE(kid->IsFlying());
    EXPECT_NEAR(lp::Vector3::Distance(kid->transform()->position(), kid->destination), 0, 0.05f);
}

TEST_F(KidTest, TheFlyingAnimationIsOneOfTheFiveAndEachGetsChosen) {
    std::set<std::string> seen;
    for (int run = 0; run < 60; ++run) {
        // A different seed for each run varies the choice, and fixed seeds keep the result the
        // same every time the test runs.
        lp::Random::InitState(static_cast<uint64_t>(1000 + run));
        Kid* kid = NewKid({run % 2 ? 1.0f : -1.0f, 0, 0});
        Free(kid);
        Seconds(Kid::FLIGHT_DELAY + 0.05f);
        ASSERT_TRUE(IsFlyingAnimation(kid->FlyingAnimation())) << kid->FlyingAnimation();
        seen.insert(kid->FlyingAnimation());
        // The kit is destroyed and a frame run, so the next round does not start with the old one
        // about.
        lp::GameObject::Destroy(kid->gameObject());
        Frame();
    }
    EXPECT_EQ(seen.size(), Kid::FLY_ANIMATIONS.size());
}

TEST_F(KidTest, ASecondReleaseChangesNothing) {
    Kid* kid = NewKid({1.0f, 0, 0});
    Free(kid);
    const lp::Vector3 destination = kid->destination;
    const lp::Vector3 position = kid->transform()->position();
    // Calls Move directly, without listing the kit again. A repeated release would show as another
    // drop in y.
    kid->Move();
    EXPECT_EQ(kid->destination, destination);
    EXPECT_EQ(kid->transform()->position(), position);
    EXPECT_EQ(ctrl->KitList.size(), 1u);
}

// ---- NonActiveObj ----

TEST_F(KidTest, NonActiveObjPutsTheKitDownAtItsDestinationAfterItsWait) {
    Kid* kid = NewKid({0.5f, 0.5f, 0});
    // The kit is never released here, so the destination is set by hand to see where the sequence
    // puts it.
    kid->destination = {3, -1, 0};
    kid->StartSequence(kid->NonActiveObj(0.5f));
    Seconds(0.4f);
    EXPECT_NEAR(kid->transform()->position().x, 0.5f, 1e-5f);
    Seconds(0.2f);
    // Exact equality: the kit is placed on the spot, not moved near it. The checks stand at 0.4 s
    // and 0.6 s around the 0.5 s wait.
    EXPECT_EQ(kid->transform()->position(), (lp::Vector3{3, -1, 0}));
    EXPECT_EQ(FreeAnimation(kid), "idle");
    EXPECT_TRUE(kid->Children[Kid::FREE]->Loop(0));
}

TEST_F(KidTest, AFlightLongerThanTheLandingLimitIsCutShort) {
    // Far below the view: the way to the side takes longer than the limit.
    Kid* kid = NewKid({0.5f, -30.0f, 0});
    Free(kid);
    const float flight = Kid::SECONDS_PER_UNIT * lp::Vector3::Distance(kid->transform()->position(), kid->destination);
    // Guards the setup: with a shorter flight the kit could arrive by itself and the limit would
    // go untested.
    ASSERT_GT(flight, Kid::LAND_AT_LATEST + 1);
    // The limit counts from the end of the delay, so the checks stand 0.1 s before and 0.1 s after
    // the sum of the two.
    Seconds(Kid::FLIGHT_DELAY + Kid::LAND_AT_LATEST - 0.1f);
    EXPECT_FALSE(kid->HasLanded());
    EXPECT_TRUE(IsFlyingAnimation(FreeAnimation(kid)));
    Seconds(0.2f);
    EXPECT_TRUE(kid->HasLanded());
    EXPECT_EQ(kid->transform()->position(), kid->destination);
    EXPECT_EQ(FreeAnimation(kid), "idle");
}

TEST_F(KidTest, AShortFlightKeepsFlyingInPlaceUntilTheLimitThenIdles) {
    Kid* kid = NewKid({2.5f, 0, 0});
    Free(kid);
    RunUntilLanded(kid);
    ASSERT_TRUE(kid->HasLanded());
    // Arriving counts as landed at once, but the animation changes later, when the landing limit
    // runs out.
    EXPECT_TRUE(IsFlyingAnimation(FreeAnimation(kid)));
    // The limit began with the flight, so a full limit after the landing is surely past it.
    Seconds(Kid::LAND_AT_LATEST);
    EXPECT_EQ(FreeAnimation(kid), "idle");
    EXPECT_EQ(kid->transform()->position(), kid->destination);
}

// ---- Counting and the level's completion ----

// Several kits freed at different moments, from different places: the level
// is complete exactly when the last of them lands, whichever it is.
struct ManyCase {
    uint64_t seed;
    std::vector<float> xs;
    // Runs parallel to xs: kit i starts at xs[i] and is freed on frame releaseFrames[i].
    std::vector<int> releaseFrames;
};

TEST_F(KidTest, SeveralKitsCompleteTheLevelOnlyWhenTheLastLands) {
    const std::vector<ManyCase> cases = {
        {1, {-0.2f, 2.4f, -2.4f}, {0, 0, 0}},
        {2, {-2.5f, 0.3f, 1.5f}, {0, 10, 20}},
        {3, {0.1f, -0.1f, 2.6f}, {30, 0, 15}},
        {4, {2.6f, -2.6f, 0.0f}, {0, 40, 5}},
    };
    std::set<std::vector<int>> orders;
    for (const ManyCase& c : cases) {
        // Rebuilds the scene for each case, with a new gm and ctrl. It also seeds the generator,
        // so the case's own seed must be set after it.
        SetUp();
        lp::Random::InitState(c.seed);
        gm->targetKit = static_cast<int>(c.xs.size());
        gm->result = gm->targetKit;  // the board counted every kit when it took their bubbles
        std::vector<Kid*> kids;
        for (float x : c.xs) kids.push_back(NewKid({x, 3.0f, -0.5f}));
        std::vector<int> order;
        // Stops as soon as the last kit is down, or after 600 frames, in which case the size check
        // below fails.
        for (int frame = 0; frame < 600 && order.size() < kids.size(); ++frame) {
            for (size_t i = 0; i < kids.size(); ++i)
                if (c.releaseFrames[i] == frame) Free(kids[i]);
            Frame();
            // Kits that land on the same frame are noted in index order.
            for (size_t i = 0; i < kids.size(); ++i)
                if (kids[i]->HasLanded() && std::find(order.begin(), order.end(), static_cast<int>(i)) == order.end())
                    order.push_back(static_cast<int>(i));
            // Checked on every frame, so completing too early fails as well as completing too
            // late.
            EXPECT_EQ(gm->isCompleted, order.size() == kids.size())
                << "seed " << c.seed << ", " << order.size() << " of " << kids.size() << " landed";
        }
        ASSERT_EQ(order.size(), kids.size()) << "seed " << c.seed;
        EXPECT_TRUE(gm->isCompleted);
        orders.insert(order);
        TearDown();
    }
    // The cases really land in different orders.
    EXPECT_GE(orders.size(), 3u);
}

TEST_F(KidTest, ALandingBeforeEveryKitIsCountedDoesNotComplete) {
    gm->targetKit = 2;
    gm->result = 1;
    Kid* first = NewKid({-1, 0, 0});
    Free(first);
    RunUntilLanded(first);
    ASSERT_TRUE(first->HasLanded());
    // Leaves time for a late completion to show; one landing with 1 of 2 counted must not cause
    // it.
    Seconds(0.5f);
    EXPECT_FALSE(gm->isCompleted);

    // The count is raised before the second kit lands, because it is a landing that completes the
    // level.
    gm->result = 2;
    Kid* second = NewKid({1, 0, 0});
    Free(second);
    RunUntilLanded(second);
    EXPECT_TRUE(gm->isCompleted);
}

TEST_F(KidTest, TheKitListKeepsEachKitOnceAndForgetsDestroyedKits) {
    Kid* a = NewKid({-1, 0, 0});
    Kid* b = NewKid({1, 0, 0});
    ctrl->AddKitToKitList(a);
    ctrl->AddKitToKitList(b);
    ctrl->AddKitToKitList(a);
    ctrl->AddKitToKitList(nullptr);
    // The repeated kit and the null are ignored, and the order of first adding is kept.
    EXPECT_EQ(ctrl->KitList, (std::vector<Kid*>{a, b}));
    lp::GameObject::Destroy(a->gameObject());
    // The destroyed kit has left the list once the next frame has run.
    Frame();
    EXPECT_EQ(ctrl->KitList, (std::vector<Kid*>{b}));
}

// ---- Banner and defeat ----

TEST_F(KidTest, EveryLandingPlaysTheBanner) {
    // Made before the kit, which already holds it when NewKid returns.
    lp::GameObject* banner = KitArt::MakeBabySavedBanner(nullptr);
    auto* animator = banner->GetComponent<lp::Animator>();
    Kid* kid = NewKid({-1, 1, 0});
    EXPECT_EQ(kid->babysaved.get(), banner);
    EXPECT_EQ(animator->GetCurrentState(), "Hidden");
    Free(kid);
    RunUntilLanded(kid);
    EXPECT_EQ(animator->GetCurrentState(), "BabysaveAppear");
    // The banner hides again by itself within 1.2 s of the landing.
    Seconds(1.2f);
    EXPECT_EQ(animator->GetCurrentState(), "Hidden");
}

TEST_F(KidTest, ALevelWithoutABannerStillCompletes) {
    gm->targetKit = gm->result = 1;
    Kid* kid = NewKid({1, 1, 0});
    // With no banner in the scene the reference stays empty, and the landing must still complete
    // the level.
    EXPECT_FALSE(kid->babysaved);
    Free(kid);
    RunUntilLanded(kid);
    EXPECT_TRUE(gm->isCompleted);
}

TEST_F(KidTest, AtADefeatFreedKitsCryAndIdle) {
    std::vector<std::string> sounds;
    // The hook is static and captures a local by reference, so it has to be cleared before this
    // test returns.
    Bubble::playSound = [&](std::string_view s) { sounds.emplace_back(s); };
    Kid* a = NewKid({-1, 0, 0});
    Kid* b = NewKid({1, 0, 0});
    Free(a);
    Free(b);
    Seconds(Kid::FLIGHT_DELAY + 0.1f);
    ASSERT_TRUE(IsFlyingAnimation(FreeAnimation(a)));
    ctrl->KitsCry();
    Bubble::playSound = nullptr;
    // One cry for each kit in the controller's list, which Free filled.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Cry", "Cry"}));
    // The kits were still in their flying animation just before, so the defeat cuts it off without
    // waiting for a landing.
    EXPECT_EQ(FreeAnimation(a), "idle");
    EXPECT_EQ(FreeAnimation(b), "idle");
    EXPECT_TRUE(a->Children[Kid::FREE]->Loop(0));
}

}  // namespace

namespace {

// ---- The kit bubble's accessory ----

TEST_F(KidTest, AKitBubbleCarriesACaptiveKitFacingTheNearerEdge) {
    lp::GameObject* content = lp::GameObject::Create("BubbleContent");
    auto* templates = content->AddComponent<BubbleTemplateManager>();
    templates->InstallDefaultContent();
    // The factory the bubble takes its kit from, set before SetBubbleColor asks for one below.
    templates->KitTemplate = Kid::Create;
    content->AddComponent<SpriteManager>()->InstallDefaultContent();
    for (float x : {-1.5f, 1.5f}) {
        lp::GameObject* g = lp::GameObject::Create("Bubble");
        g->transform()->localPosition = {x, 2, 0};
        Bubble* b = g->AddComponent<Bubble>();
        // SUB_KIT is what makes the bubble build a kit as its accessory.
        b->SetBubbleColor(1, 0, false, Bubble::SUB_KIT, -1);
        ASSERT_TRUE(b->AccessoryPart) << x;
        Kid* kid = b->AccessoryPart->GetComponent<Kid>();
        ASSERT_NE(kid, nullptr) << x;
        Seconds(0.1f);
        EXPECT_EQ(kid->transform()->localScale.x > 0, x > 0) << x;
        // Checked through the hierarchy, so an inactive parent such as the bubble or the kit would
        // fail it too.
        EXPECT_TRUE(kid->Children[Kid::CAPTIVE]->gameObject()->activeInHierarchy());
        EXPECT_FALSE(kid->Children[Kid::FREE]->gameObject()->activeInHierarchy());
        EXPECT_FALSE(kid->IsFlying());
    }
}

}  // namespace
