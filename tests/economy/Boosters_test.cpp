// The booster bar: counts and badges, arming each booster, what a tap with
// no stock or at a busy moment does, and the once-per-level rules.

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "platform/Render.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"

namespace {

// Fixes the price and the preference key of the twelve items. The extra bubbles and the four
// lantern refills share the key "none", so they have no stock counter of their own to look up.
TEST(CoinManagerTest, PricesAndStockKeysFollowTheItemOrder) {
    using I = Configurations::BoosterItem;
    const struct {
        I item;
        int price;
        const char* key;
    } table[] = {{I::RAINBOW, 20, "rainbow"},           {I::SUPERAIM, 25, "superaim"},
                 {I::SUPERSWAP, 10, "superswap"},       {I::DRAGONEGG, 100, "dragonegg"},
                 {I::ANTI_BADBOON, 20, "antibadboon"},  {I::ANTI_DEATH, 20, "antideath"},
                 {I::ANTI_LATERNDRAIN, 20, "antilaterndrain"}, {I::_10EXTRA, 40, "none"},
                 {I::LANDTERNFILL_BLUE, 15, "none"},    {I::LANDTERNFILL_RED, 15, "none"},
                 {I::LANDTERNFILL_YELLOW, 15, "none"},  {I::LANDTERNFILL_GREEN, 15, "none"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(CoinManager::Price(row.item), row.price);
        EXPECT_EQ(CoinManager::StockKey(row.item), row.key);
    }
}

class BoostersTest : public StoreTest {};

// Children of a bar button are addressed by index: 1 is active while there is stock, 2 while there
// is none, and 3 holds the count that Label reads. SuperSwap is never given stock here, so it
// starts in the state that Rainbow reaches after its single unit is used.
TEST_F(BoostersTest, TheBarShowsCountsAndAStockOfOneUsedOnceLeavesTheBuyBadge) {
    SetStock("rainbow", 1);
    SetStock("superaim", 12);
    StartPlaying(TopRowLevel());
    EXPECT_TRUE(Child(Bar()->rainBow, 1));
    EXPECT_FALSE(Child(Bar()->rainBow, 2));
    EXPECT_EQ(Label(Bar()->rainBow), "1");
    EXPECT_EQ(Label(Bar()->superAim), "12");
    EXPECT_FALSE(Child(Bar()->superSwap, 1));
    EXPECT_TRUE(Child(Bar()->superSwap, 2));
    EXPECT_EQ(Label(Bar()->superSwap), "");

    Bar()->UseBooster(Bar()->rainBow);
    EXPECT_EQ(Stock("rainbow"), 0);
    EXPECT_EQ(Label(Bar()->rainBow), "");
    EXPECT_TRUE(Child(Bar()->rainBow, 2));
    EXPECT_FALSE(Child(Bar()->rainBow, 1));
    // The same call that spends the unit also arms the shot: the state and the effect are checked
    // with no frame run in between.
    EXPECT_EQ(ctrl->State(), PlayState::BoosterLoaded);
    EXPECT_EQ(ctrl->_loadedBubble->effectID, Bubble::EFFECT_RAINBOW);
    ASSERT_NE(ctrl->_loadedBubble->GetRainbowPart(), nullptr);
    // The rainbow part is a child of ShowingPart, so ShowingPart's own sprite is switched off at
    // its renderer and the part takes its place.
    EXPECT_EQ(ctrl->_loadedBubble->GetRainbowPart()->transform()->parent(), ctrl->_loadedBubble->ShowingPart->transform());
    EXPECT_FALSE(ctrl->_loadedBubble->ShowingPart->GetComponent<lp::SpriteRenderer>()->enabled());
}

// The 500 coins would pay for any of the four boosters, the dearest being 100, so an unchanged
// balance shows that the tap opens the store without buying anything.
TEST_F(BoostersTest, ATapWithNoStockOpensTheStoreAndChangesNothing) {
    lp::EnginePrefs::SetInt("coin", 500);
    StartPlaying(TopRowLevel());
    const int effect = ctrl->_loadedBubble->effectID;
    for (lp::GameObject* b : {Bar()->rainBow, Bar()->superAim, Bar()->superSwap, Bar()->dragonBubble}) {
        SCOPED_TRACE(b->name);
        Bar()->UseBooster(b);
        EXPECT_TRUE(Open(Cart()->StorePopup));
        EXPECT_EQ(ctrl->State(), PlayState::Playing);
        EXPECT_EQ(ctrl->_loadedBubble->effectID, effect);
        EXPECT_FALSE(ctrl->isSuperAim);
        EXPECT_FALSE(Bar()->IsBubbleQueue());
        EXPECT_EQ(Coins(), 500);
        Cart()->CloseStorePopup();
        // The popup has to finish closing before the next button is tried, or that button's check
        // for an open store could pass on the old popup.
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Cart()->IsOpen());
    }
}

// Stock is set to 3 for the four boosters so that a refusal can't be put down to an empty count.
// The store must stay closed too, because opening it is the answer to missing stock and not to a
// busy moment.
TEST_F(BoostersTest, BusyMomentsRefuseEveryBoosterFreeOfCharge) {
    for (const char* key : {"rainbow", "superaim", "superswap", "dragonegg"}) SetStock(key, 3);
    StartPlaying(TopRowLevel());
    struct Case {
        const char* what;
        PlayState state;
        bool shooting;
        // The buttons tapped in this state. The two loaded states list just rainBow and
        // dragonBubble, so this test says nothing about superAim and superSwap there.
        std::vector<lp::GameObject*> buttons;
    };
    const std::vector<lp::GameObject*> all = {Bar()->rainBow, Bar()->superAim, Bar()->superSwap, Bar()->dragonBubble};
    const Case cases[] = {
        {"defeat", PlayState::DefeatRunning, false, all},
        {"victory", PlayState::VictoryRunning, false, all},
        {"shot in flight", PlayState::Playing, true, all},
        {"booster loaded", PlayState::BoosterLoaded, false, {Bar()->rainBow, Bar()->dragonBubble}},
        {"lantern loaded", PlayState::LanternPowerLoaded, false, {Bar()->rainBow, Bar()->dragonBubble}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State and shooting flag are both written for each row, so the flag set by "shot in
        // flight" doesn't carry over into the rows after it.
        ctrl->SetState(c.state);
        ctrl->isShooting = c.shooting;
        for (lp::GameObject* b : c.buttons) {
            SCOPED_TRACE(b->name);
            Bar()->UseBooster(b);
            EXPECT_EQ(ctrl->State(), c.state);
            EXPECT_FALSE(Cart()->IsOpen());
        }
        // The four counts are compared after each row, including those of boosters the row didn't
        // tap, which also catches a charge made to the wrong key.
        for (const char* key : {"rainbow", "superaim", "superswap", "dragonegg"}) EXPECT_EQ(Stock(key), 3) << key;
        EXPECT_EQ(ctrl->_loadedBubble->effectID, 0);
        EXPECT_FALSE(ctrl->isSuperAim);
        EXPECT_FALSE(Bar()->IsBubbleQueue());
    }
}

// The egg goes first and takes its unit, 2 to 1, leaving effect 15 on the loaded bubble. The
// rainbow tap must then leave its stock at 2, keep effect 15 and add no rainbow part, since one
// bubble carries one loaded booster.
TEST_F(BoostersTest, TappingRainbowWhileADragonEggIsLoadedLeavesTheRainbowStock) {
    SetStock("rainbow", 2);
    SetStock("dragonegg", 2);
    StartPlaying(TopRowLevel());
    Bar()->UseBooster(Bar()->dragonBubble);
    EXPECT_EQ(ctrl->_loadedBubble->effectID, 15);
    EXPECT_NE(ctrl->_loadedBubble->GetDragonPart(), nullptr);
    EXPECT_EQ(Stock("dragonegg"), 1);
    Bar()->UseBooster(Bar()->rainBow);
    EXPECT_EQ(Stock("rainbow"), 2);
    EXPECT_EQ(ctrl->_loadedBubble->effectID, 15);
    EXPECT_EQ(ctrl->_loadedBubble->GetRainbowPart(), nullptr);
}

// Both boosters start with 2 units, so the second tap is refused by the once-per-level rule and
// not for want of stock: each count goes from 2 to 1 and stays there. SuperSwap still works after
// SuperAim, so the two limits are kept apart.
TEST_F(BoostersTest, ASecondSuperAimOrSuperSwapInALevelIsRefusedAndNotCharged) {
    SetStock("superaim", 2);
    SetStock("superswap", 2);
    StartPlaying(TopRowLevel());
    Bar()->UseBooster(Bar()->superAim);
    EXPECT_TRUE(ctrl->isSuperAim);
    EXPECT_TRUE(ctrl->_arrowUpgraded);
    Bar()->UseBooster(Bar()->superAim);
    EXPECT_EQ(Stock("superaim"), 1);

    Bar()->UseBooster(Bar()->superSwap);
    EXPECT_TRUE(Bar()->IsBubbleQueue());
    EXPECT_EQ(Bar()->barrel->GetComponent<lp::SpriteRenderer>()->sprite, Bar()->sprites[0]);
    ASSERT_NE(ctrl->_postWaitingBubble, nullptr);
    // The pointer is kept because a second swap that drew a new third bubble would show up as a
    // different object, even if its colour were the same.
    Bubble* third = ctrl->_postWaitingBubble;
    Bar()->UseBooster(Bar()->superSwap);
    EXPECT_EQ(Stock("superswap"), 1);
    EXPECT_EQ(ctrl->_postWaitingBubble, third);
}

// With nothing in lstQueueBubble there is no bubble to put in the third slot, so
// _postWaitingBubble stays null. The slot opens all the same and the unit is spent, 1 to 0.
TEST_F(BoostersTest, SuperSwapWithAnEmptySpareQueueStillOpensTheSlotAndIsCharged) {
    SetStock("superswap", 1);
    StartPlaying(TopRowLevel(2));
    ASSERT_TRUE(ctrl->lstQueueBubble.empty());
    Bar()->UseBooster(Bar()->superSwap);
    EXPECT_TRUE(Bar()->IsBubbleQueue());
    EXPECT_EQ(Bar()->barrel->GetComponent<lp::SpriteRenderer>()->sprite, Bar()->sprites[0]);
    EXPECT_EQ(ctrl->_postWaitingBubble, nullptr);
    EXPECT_EQ(Stock("superswap"), 0);
}

// A level holding a Death bubble shows the antiDeath button and hides dragonBubble. One use turns
// the Death bubbles into something else within the call, and the button is then disabled although
// 2 of the 3 units are left: the limit is one use per level, not the stock.
TEST_F(BoostersTest, ACounterBoosterDisarmsItsKindOnceAndItsButtonGoesDisabledWithStockLeft) {
    SetStock("antideath", 3);
    leveldocs::Doc d = TopRowLevel();
    d = Level({{2, 8, BubbleKind::Death, -1, -1}, {5, 8, 0, 51, -1}, {6, 8, 0, -1, -1}});
    OneColour(d, 10);
    StartPlaying(d);
    EXPECT_TRUE(Bar()->antiDeath->activeSelf());
    EXPECT_FALSE(Bar()->dragonBubble->activeSelf());
    Bar()->UseBooster(Bar()->antiDeath);
    EXPECT_EQ(Stock("antideath"), 2);
    int deaths = 0;
    // The list can hold null entries, so the pointer is tested before its ID is read.
    for (Bubble* b : *ctrl->_bubbleBoard->GetBubbleList())
        if (b && b->ID == BubbleKind::Death) ++deaths;
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(Bar()->antiDeath->GetComponent<lp::UIButton>()->interactable);
    // The button's first child carries a UIButton of its own, which has to be disabled as well or
    // it would still take taps.
    EXPECT_FALSE(Bar()->antiDeath->transform()->GetChild(0)->gameObject()->GetComponent<lp::UIButton>()->interactable);
}

// The gift is remembered by a Promo_ flag in the stored preferences. For each booster the first
// call raises the stock from 2 to 3, sets the flag and returns true; the second finds the flag,
// returns false and leaves 3.
TEST_F(BoostersTest, ATutorialGivesItsBoosterOnceForEver) {
    StartPlaying(TopRowLevel());
    const struct {
        const char* tutorial;
        const char* key;
        const char* flag;
        lp::GameObject* button;
    } cases[] = {{"RainbowBubble", "rainbow", "Promo_Rainbow", Bar()->rainBow},
                 {"PrecisionReticle", "superaim", "Promo_SuperAim", Bar()->superAim},
                 {"BubbleQueue", "superswap", "Promo_SuperSwap", Bar()->superSwap},
                 {"DragonBubble", "dragonegg", "Promo_DragonEgg", Bar()->dragonBubble}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial);
        SetStock(c.key, 2);
        EXPECT_TRUE(Bar()->GivePromotionBooster(c.tutorial));
        EXPECT_EQ(Stock(c.key), 3);
        EXPECT_EQ(lp::EnginePrefs::GetInt(c.flag), 1);
        // The bar's label is read straight after the call, so the gift has to refresh it without
        // waiting for a frame.
        EXPECT_EQ(Label(c.button), "3");
        EXPECT_FALSE(Bar()->GivePromotionBooster(c.tutorial));
        EXPECT_EQ(Stock(c.key), 3);
    }
    // A tutorial that has no booster attached gives nothing and returns false.
    EXPECT_FALSE(Bar()->GivePromotionBooster("SwapBubble"));
}

}  // namespace
