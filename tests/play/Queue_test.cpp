/*
 * Drives the launcher's queue through whole levels: the pool of bubbles still to come, the loaded
 * and waiting slots it feeds, and the label, character and banner that report what is left. The
 * tests play through the intro first, then change the controller's pool, slots or pending counts
 * directly and start its sequences by hand. Some results hold as soon as a sequence starts, others
 * only after frames have run, so the position of each Frame call is part of what is checked.
 */
#include "PlayFixture.h"
#include "economy/BoosterManager.h"
#include "platform/Render.h"
#include "platform/SkeletonAnimation.h"

TEST_F(PlayTest, ForcedColoursLoadFirstAndComeBackByPoolCount) {
    StartPlaying(TopRowLevel(25));
    EXPECT_EQ(ctrl->_loadedBubble->ID, 2);
    EXPECT_EQ(ctrl->_waitingBubble->ID, 0);
    EXPECT_EQ(ctrl->BubblesLeft(), 25);

    // Bought bubbles that bring the pool back to exactly the level's moves
    // make the next waiting bubble take the first forced colour again.
    const int pool = static_cast<int>(ctrl->lstQueueBubble.size());
    // Adds just the shortfall, because the first forced colour returns only when the pool size
    // equals BUBBLE_SHOOT.
    GameplayController::AddExtraShoot(ctrl->BUBBLE_SHOOT - pool);
    ASSERT_EQ(static_cast<int>(ctrl->lstQueueBubble.size()), ctrl->BUBBLE_SHOOT);
    ctrl->_waitingBubble->gameObject()->SetActive(false);
    // The slot is emptied so that CreateBubbleBullet has a waiting bubble to make.
    ctrl->_waitingBubble = nullptr;
    ctrl->CreateBubbleBullet(-1);
    ASSERT_NE(ctrl->_waitingBubble, nullptr);
    EXPECT_EQ(ctrl->_waitingBubble->ID, 2);
    // The pool is past the first forced colour by now, so the second one, 0, follows.
    ctrl->_waitingBubble = nullptr;
    ctrl->CreateBubbleBullet(-1);
    EXPECT_EQ(ctrl->_waitingBubble->ID, 0);
}

// The forced colours 2 and 0 are not on this board, which holds 1 and 3 only, so both slots must
// end up with a colour the player can match.
TEST_F(PlayTest, ForcedColoursAbsentFromTheBoardAreRedrawnWhenItFinishesLoading) {
    leveldocs::Doc d = Level({{0, 8, 1, -1, -1}, {1, 8, 1, -1, -1}, {10, 8, 3, -1, -1}});
    d.Set("@forcedFirstBubble", leveldocs::Str("2")).Set("@forcedSecondBubble", leveldocs::Str("0"));
    StartPlaying(d);
    for (Bubble* b : {ctrl->_loadedBubble, ctrl->_waitingBubble}) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->ID == 1 || b->ID == 3) << b->ID;
    }
}

TEST_F(PlayTest, RemainingCounterCountsThePoolAndTheOccupiedSlots) {
    StartPlaying(TopRowLevel(12));
    // The label is refreshed on request: the flag asks for it and the next frame writes the text.
    ctrl->needUpdateRemainBubble = true;
    Frame();
    EXPECT_EQ(ctrl->txtRemain->text, std::to_string(ctrl->lstQueueBubble.size() + 2));
    EXPECT_EQ(ctrl->BubblesLeft(), 12);
}

// The mood follows the pool, not the moves left: two of the 6 moves sit in the slots, so the pool
// starts below nine.
TEST_F(PlayTest, CharacterTurnsWorriedBelowNineButTheBannerWaitsForAnAim) {
    StartPlaying(TopRowLevel(6));
    EXPECT_EQ(ctrl->BigCatState, 1);
    EXPECT_EQ(ctrl->skeAnim->AnimationName(), "lolang1");
    Frame(60);
    EXPECT_FALSE(ctrl->_10moveLeft->activeSelf());

    // Bonus bubbles bring the pool back above eight: calm again.
    GameplayController::AddExtraShoot(10);
    Frame();
    EXPECT_EQ(ctrl->BigCatState, 0);
    EXPECT_EQ(ctrl->skeAnim->AnimationName(), "dung im1");
}

TEST_F(PlayTest, MovesLeftBannerAppearsAfterTheFirstAim) {
    StartPlaying(TopRowLevel(12));
    EXPECT_EQ(ctrl->BigCatState, 0);
    // The press is held without a release: aiming alone raises SHOOT_COUNT, and no shot changes
    // the pool.
    Tap(Bearing(80), false);
    EXPECT_EQ(ctrl->SHOOT_COUNT, 1);
    // Trims the pool to eight, the largest size that counts as low. Each object is destroyed
    // before its pointer leaves the list.
    while (ctrl->lstQueueBubble.size() >= 9) {
        lp::GameObject::Destroy(ctrl->lstQueueBubble.back()->gameObject());
        ctrl->lstQueueBubble.pop_back();
    }
    Frame();
    EXPECT_EQ(ctrl->BigCatState, 1);
    EXPECT_FALSE(ctrl->_10moveLeft->activeSelf());
    Frame(20);  // waitToFinishTime + 0.2 s
    EXPECT_TRUE(ctrl->_10moveLeft->activeSelf());
}

TEST_F(PlayTest, SwapKeepsThePowerInTheLoadedSlot) {
    StartPlaying(TopRowLevel());
    Bubble* first = ctrl->_loadedBubble;
    Bubble* second = ctrl->_waitingBubble;
    const int firstColour = first->ID, secondColour = second->ID;
    first->AttachFire2(5);
    first->UpdateEffectID(5);
    lp::GameObject* fire = first->firePart.get();
    // A bubble without a power has its ShowingPart as firePart, so a different object here proves
    // that the fire was attached.
    ASSERT_NE(fire, first->ShowingPart.get());

    // The flag is raised before the sequence starts, and the sequence lowers it when the swap is
    // done. The two slot pointers change places at once, before any frame runs.
    ctrl->bubbleSwapping = true;
    ctrl->StartSequence(ctrl->SwappingBubble());
    EXPECT_EQ(ctrl->_loadedBubble, second);
    EXPECT_EQ(ctrl->_waitingBubble, first);
    ASSERT_TRUE(RunUntil([&] { return !ctrl->bubbleSwapping; }, 60));

    EXPECT_EQ(second->ID, secondColour);
    EXPECT_EQ(first->ID, firstColour);
    // The same fire object moves to the newly loaded bubble and is parented to it, while the old
    // one falls back to its own ShowingPart. Colours stay with their bubbles; only the power
    // belongs to the slot.
    EXPECT_EQ(second->firePart.get(), fire);
    EXPECT_EQ(fire->transform()->parent(), second->ShowingPart->transform());
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_EQ(first->firePart.get(), first->ShowingPart.get());
    EXPECT_EQ(second->effectID, Bubble::EFFECT_FIRE);
    EXPECT_EQ(first->effectID, 0);
    EXPECT_EQ(ctrl->_shootArrow->currentID, 4);  // a power shows the power dots
    // The bubbles may still be gliding after the flag drops, so positions are compared only once
    // both are at rest.
    ASSERT_TRUE(RunUntil([&] { return !second->isMoving && !first->isMoving; }, 30));
    EXPECT_NEAR(lp::Vector3::Distance(second->transform()->position(), ctrl->LoadedPosition->position()), 0, 1e-4);
    EXPECT_NEAR(lp::Vector3::Distance(first->transform()->position(), ctrl->WaitingPosition->position()), 0, 1e-4);
}

// SHOOT_COUNT staying at 0 shows that the press was taken as a swap and never began an aim.
TEST_F(PlayTest, TouchOnTheWaitingBubbleSwapsInsteadOfAiming) {
    StartPlaying(TopRowLevel());
    Bubble* loaded = ctrl->_loadedBubble;
    Tap(ctrl->WaitingPosition->position());
    EXPECT_EQ(ctrl->SHOOT_COUNT, 0);
    EXPECT_EQ(ctrl->_waitingBubble, loaded);
}

TEST_F(PlayTest, SuperSwapRotatesTheThreeSlots) {
    StartPlaying(TopRowLevel());
    ctrl->booster->isBubbleQueue = true;
    // With the queue booster on, updating the barrel fills a third slot behind the waiting one.
    ctrl->UpdateBarrel();
    ASSERT_NE(ctrl->_postWaitingBubble, nullptr);
    Bubble *l = ctrl->_loadedBubble, *w = ctrl->_waitingBubble, *p = ctrl->_postWaitingBubble;
    ctrl->bubbleSwapping = true;
    ctrl->StartSequence(ctrl->SwappingBubble());
    // Each bubble moves up one slot and the loaded one goes to the back.
    EXPECT_EQ(ctrl->_loadedBubble, w);
    EXPECT_EQ(ctrl->_waitingBubble, p);
    EXPECT_EQ(ctrl->_postWaitingBubble, l);
}

// Badboon (-2) by pool size, and the plus that may follow it in the same turn.
TEST_F(PlayTest, BadboonRemovesBubblesByPoolSize) {
    struct Case {
        int pool;
        // What the pool could not cover, as a negative number. With one bubble in the pool, the
        // second of the two comes from the waiting slot and leaves -1; with none, both slots are
        // emptied and it is -2.
        int minusAfter;
        bool loadedKept, waitingKept;
    } cases[] = {{3, 0, true, true}, {1, -1, true, false}, {0, -2, false, false}};
    for (const Case& c : cases) {
        StartPlaying(TopRowLevel());
        while (static_cast<int>(ctrl->lstQueueBubble.size()) > c.pool) {
            lp::GameObject::Destroy(ctrl->lstQueueBubble.back()->gameObject());
            ctrl->lstQueueBubble.pop_back();
        }
        ctrl->ReduedShootBubble = 1;
        ctrl->StartSequence(ctrl->ReduceShootTrigger({0, 0, 0}));
        EXPECT_EQ(ctrl->minusAmount, c.minusAfter) << c.pool;
        EXPECT_EQ(ctrl->lstQueueBubble.size(), static_cast<size_t>(c.pool >= 2 ? c.pool - 2 : 0)) << c.pool;
        EXPECT_EQ(ctrl->_loadedBubble != nullptr, c.loadedKept) << c.pool;
        EXPECT_EQ(ctrl->_waitingBubble != nullptr, c.waitingKept) << c.pool;
        // Every case needs a fresh scene. The last SetUp is matched by the TearDown that the test
        // framework runs itself.
        TearDown();
        SetUp();
    }
}

// The plus first pays back the shortage: -2 + 2 = 0, so nothing is left over to put in the pool.
TEST_F(PlayTest, BadboonThenPlusWithAnEmptyPoolAddsNothing) {
    StartPlaying(TopRowLevel());
    for (Bubble* b : ctrl->lstQueueBubble) lp::GameObject::Destroy(b->gameObject());
    ctrl->lstQueueBubble.clear();
    ctrl->ReduedShootBubble = 1;
    ctrl->AddedShootBubble = 1;
    ctrl->StartSequence(ctrl->ReduceShootTrigger({0, 1, 0}));
    EXPECT_EQ(ctrl->minusAmount, -2);
    ctrl->StartSequence(ctrl->AddShootTrigger({0, 1, 0}));
    EXPECT_EQ(ctrl->minusAmount, 0);
    EXPECT_TRUE(ctrl->lstQueueBubble.empty());
    EXPECT_EQ(ctrl->AddedShootBubble, 0);
}

TEST_F(PlayTest, PlusAddsTwoAndTheCounterWaitsForTheFlyingText) {
    StartPlaying(TopRowLevel(12));
    ctrl->needUpdateRemainBubble = true;
    Frame();
    const std::string before = ctrl->txtRemain->text;
    ctrl->AddedShootBubble = 1;
    ctrl->StartSequence(ctrl->AddShootTrigger({1, 1, 0}));
    // The real count rises at once, 12 + 2 = 14; only the label lags behind.
    EXPECT_EQ(ctrl->BubblesLeft(), 14);
    Frame(30);  // 0.5 s: the "+2" is still flying
    EXPECT_EQ(ctrl->txtRemain->text, before);
    Frame(40);
    EXPECT_EQ(ctrl->txtRemain->text, "14");
}

// With the pool empty, the badboon takes both slots and no shot remains.
TEST_F(PlayTest, LastBadboonWithoutChanceAnnouncesTheDefeatOneSecondLater) {
    StartPlaying(TopRowLevel());
    for (Bubble* b : ctrl->lstQueueBubble) lp::GameObject::Destroy(b->gameObject());
    ctrl->lstQueueBubble.clear();
    ctrl->waitToFinishTime = 0.5f;
    ctrl->ReduedShootBubble = 1;
    ctrl->StartSequence(ctrl->ReduceShootTrigger({0, 1, 0}));
    EXPECT_FALSE(ctrl->HasAnyChance());
    EXPECT_FALSE(ctrl->needAnnounceDefeat);
    // 70 frames are about 1.17 s at 60 frames a second, just past the one-second delay.
    Frame(70);
    // The end-of-level code takes the request and starts the defeat, which waits the longer time.
    EXPECT_FALSE(ctrl->needAnnounceDefeat);
    EXPECT_TRUE(ctrl->gameEnded);
    EXPECT_EQ(ctrl->State(), PlayState::DefeatRunning);
    EXPECT_FLOAT_EQ(ctrl->waitToFinishTime, 1.5f);
}

// Pool and slots are emptied first, so each later condition is shown to be enough by itself. The
// loaded bubble is kept aside to serve as the flying one.
TEST_F(PlayTest, ChanceRemainsWhileAPlusIsPendingOrABubbleFlies) {
    StartPlaying(TopRowLevel());
    for (Bubble* b : ctrl->lstQueueBubble) lp::GameObject::Destroy(b->gameObject());
    ctrl->lstQueueBubble.clear();
    Bubble* loaded = ctrl->_loadedBubble;
    ctrl->_loadedBubble = nullptr;
    ctrl->_waitingBubble = nullptr;
    EXPECT_FALSE(ctrl->HasAnyChance());
    ctrl->AddedShootBubble = 1;
    EXPECT_TRUE(ctrl->HasAnyChance());
    ctrl->AddedShootBubble = 0;
    ctrl->_flyingBubbles.push_back(loaded);
    EXPECT_TRUE(ctrl->HasAnyChance());
    ctrl->_flyingBubbles.clear();
}
