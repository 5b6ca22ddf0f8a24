// The store's coin rules: purchases against the balance, taps while a popup
// animates, rewarded videos, the offline rules, the tutorial coin gift, the
// counting animation and the ten-bubble offer's text.

#include <gtest/gtest.h>

#include <memory>

#include "StoreFixture.h"
#include "platform/AdService.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "powers/Bottle.h"
#include "tutorial/TutorialController.h"

namespace {

using Item = Configurations::BoosterItem;

// Adds a simulated ad service and a forced online state to the store scene, so that videos and
// connectivity are under the test's control. AdService owns the service; ads_ is a borrowed
// pointer, valid until TearDown replaces the service with null.
class StoreRulesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        lp::AdSettings s;
        // A rewarded video lasts one second here, which lets a test close it early after 20 frames
        // or past its end after 90.
        s.rewardedSeconds = 1;
        auto service = std::make_unique<lp::SimulatedAdService>(s);
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
        ads_ = service.get();
        lp::AdService::Set(std::move(service));
        ads_->Initialize();
        lp::Network::SetReachableOverride(true);
    }
    void TearDown() override {
        // The override is global state; clearing it keeps a forced offline or online setting from
        // leaking into the next test.
        lp::Network::SetReachableOverride(std::nullopt);
        StoreTest::TearDown();
        lp::AdService::Set(nullptr);
    }
    lp::SimulatedAdService* ads_ = nullptr;
};

// The rows sit on both sides of the price: 19 coins don't buy a Rainbow at 20, while exactly 20 do
// and leave 0. A refused purchase changes neither coins nor stock and swaps the store for the
// buy-coins popup, so one of the two popups is open after each row.
TEST_F(StoreRulesTest, APurchaseChargesThePriceForOneUnitOrChargesNothingAndAsksForCoins) {
    StartPlaying(TopRowLevel());
    const struct {
        int balance;
        Item item;
        const char* key;
        bool bought;
    } cases[] = {{19, Item::RAINBOW, "rainbow", false}, {20, Item::RAINBOW, "rainbow", true},
                 {100, Item::DRAGONEGG, "dragonegg", true}, {99, Item::DRAGONEGG, "dragonegg", false},
                 {10, Item::SUPERSWAP, "superswap", true},  {24, Item::SUPERAIM, "superaim", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.balance));
        lp::EnginePrefs::SetInt("coin", c.balance);
        SetStock(c.key, 2);
        Cart()->OpenStorePopup();
        ASSERT_TRUE(Settle());
        Cart()->BuyItem(c.item);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Coins(), c.bought ? c.balance - CoinManager::Price(c.item) : c.balance);
        EXPECT_EQ(Stock(c.key), c.bought ? 3 : 2);
        EXPECT_EQ(Open(Cart()->BuyCoinPopup), !c.bought);
        EXPECT_EQ(Open(Cart()->StorePopup), c.bought);
        // The bar and the store's labels show the new count.
        EXPECT_EQ(Cart()->boosterTextCount.rainbowCount->text, std::to_string(Stock("rainbow")));
        // Either outcome leaves a popup open, so the cart is finished before the next row opens
        // the store again.
        Cart()->Finish();
    }
}

// Tap drops its action while a popup is animating and doesn't keep it for later. The two early
// taps leave 100 coins, and the one made after 40 frames brings 80; had the early ones been
// queued, more than one price of 20 would be gone.
TEST_F(StoreRulesTest, PopupButtonsWaitWhileAPopupOpensOrCloses) {
    lp::EnginePrefs::SetInt("coin", 100);
    StartPlaying(TopRowLevel());
    Cart()->OpenStorePopup();
    EXPECT_TRUE(Cart()->IsBusy());
    Cart()->Tap([this] { Cart()->BuyRainbow(); });
    EXPECT_EQ(Coins(), 100);
    Frame(20);
    Cart()->Tap([this] { Cart()->BuyRainbow(); });
    EXPECT_EQ(Coins(), 100);
    // Play waits too while the store is up.
    EXPECT_TRUE(Bar()->IsStoreShown());
    Frame(20);
    EXPECT_FALSE(Cart()->IsBusy());
    Cart()->Tap([this] { Cart()->BuyRainbow(); });
    EXPECT_EQ(Coins(), 80);
    Cart()->CloseStorePopup();
    // Closing counts as busy from the very call that starts it, so this tap buys nothing although
    // the store may still be on screen.
    Cart()->Tap([this] { Cart()->BuyRainbow(); });
    EXPECT_EQ(Coins(), 80);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Cart()->IsOpen());
}

// The reward is set to 15 in the test so that the sum is known: 7 coins stay 7 after the early
// close, and become 22 after a full view.
TEST_F(StoreRulesTest, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysTheStoresReward) {
    lp::EnginePrefs::SetInt("coin", 7);
    StartPlaying(TopRowLevel());
    Cart()->coinVideoVL = 15;
    Cart()->OpenBuyCoinsPopup(0);
    ASSERT_TRUE(Settle());
    lp::LogCapture log;
    Cart()->ShowVideoVungle();
    ASSERT_TRUE(ads_->IsShowingFullScreen());
    Frame(20);
    ads_->Close();
    // The extra frames give a late payment time to show up before the balance is compared.
    Frame(120);
    EXPECT_EQ(Coins(), 7);
    EXPECT_TRUE(log.Contains("Completed False"));

    Cart()->ShowVideoVungle();
    ASSERT_TRUE(ads_->IsShowingFullScreen());
    Frame(90);
    ads_->Close();
    EXPECT_EQ(Coins(), 22);
    EXPECT_TRUE(log.Contains("Completed True"));
    // The labels catch up after the panel and the count.
    Frame(90 + 15 * 6 + 12);
    // The wait above is 90 frames for the panel, six for each of the 15 coins counted up and 12 to
    // spare, 192 in all.
    EXPECT_EQ(Cart()->coinNumbers.front()->text, "22");
}

TEST_F(StoreRulesTest, OfflineTheVideoAndRatingAreHiddenAndPayNothing) {
    lp::EnginePrefs::SetInt("coin", 5);
    StartPlaying(TopRowLevel());
    // The online pass comes first to prove that the buttons do appear; the loop ends offline, and
    // the checks after it rely on that.
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        lp::Network::SetReachableOverride(online);
        Cart()->OpenBuyCoinsPopup(0);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Cart()->btnVideoCoins->activeSelf(), online);
        EXPECT_EQ(Cart()->btnRateCoins->activeSelf(), online);
        EXPECT_EQ(Cart()->btnGetCoins->activeSelf(), online);
        Cart()->Finish();
    }
    // The warning's get-coins button goes too.
    Cart()->OpenStorePopup();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Cart()->btnGetCoins->activeSelf());
    Cart()->Warning();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Open(Cart()->NotEnoughPopup));
    EXPECT_FALSE(Cart()->NotEnoughPopup->transform()->Find("NotEnoughPopupCard/WarningGetCoins")->gameObject()->activeSelf());
    Cart()->Finish();
    // The handlers are called directly, past their hidden buttons, because each must refuse by
    // itself when offline.
    Cart()->ShowVideoVungle();
    EXPECT_FALSE(ads_->IsShowingFullScreen());
    Cart()->GetRewardRateApp();
    Cart()->ShowVideoCharBoot();
    Frame(120);
    EXPECT_EQ(Coins(), 5);
    // A refused rating must not be recorded as done.
    EXPECT_FALSE(Utilities::PlayerPrefs::GetBool("Rated", false));
}

// The gift of 15 coins covers the popup's price of 15. It is paid when the popup opens with
// isWaitingCoin set, and the Promotion flag records that it has been given.
TEST_F(StoreRulesTest, TheTutorialCoinGiftIsLentOnceTakenBackOnCloseAndKeptWhenSpent) {
    StartPlaying(TopRowLevel());
    TutorialController* tut = TutorialController::instance;
    ASSERT_NE(tut, nullptr);
    // Sets isWaitingCoin again on each call, so a second opening without a gift is due to the
    // Promotion flag alone. The ASSERT inside returns from the lambda only, hence the
    // ASSERT_NO_FATAL_FAILURE around its callers.
    auto open = [&] {
        tut->isWaitingCoin = true;
        Cart()->ShowBuyBoosterPopup(Item::LANDTERNFILL_RED, 15, nullptr, "Fill the Red lantern?");
        ASSERT_TRUE(Settle());
    };
    // Lent while the popup is open, taken back when it closes without buying.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(tut->isWaitingCoin);
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(lp::EnginePrefs::GetInt("Promotion"), 1);
    Cart()->CloseBuyBoosterPopup(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), 0);
    // Once per installation.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(Coins(), 0);
    Cart()->CloseBuyBoosterPopup(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), 0);

    // Spent on the refill, the gift stays spent: 0 coins and a full lantern.
    lp::EnginePrefs::SetInt("Promotion", 0);
    ASSERT_NO_FATAL_FAILURE(open());
    Cart()->BuyBooster();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Cart()->IsOpen());
    // The lantern's level is read one frame after the purchase has settled.
    Frame();
    EXPECT_TRUE(ctrl->bottles->IsFull(Bottle::RED));

    // Taking a gift back never leaves a negative balance.
    lp::EnginePrefs::SetInt("Promotion", 0);
    ASSERT_NO_FATAL_FAILURE(open());
    // With 4 coins left of the 15 lent, taking the gift back would give -11; the balance stops at
    // 0 and the log says so.
    lp::EnginePrefs::SetInt("coin", 4);
    lp::LogCapture log;
    Cart()->CloseBuyBoosterPopup(false);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(log.Contains("stays at 0"));
}

// Storage and display run apart: the balance is 15 at once, while the label takes its first step
// to 11 in the same call and then one step about every six frames. It still shows 11 after 3
// frames, 12 after 7, and has reached 15 by frame 37.
TEST_F(StoreRulesTest, AddedCoinsAreStoredAtOnceAndTheLabelsCountUpATenthOfASecondAStep) {
    lp::EnginePrefs::SetInt("coin", 10);
    StartPlaying(TopRowLevel());
    Cart()->OpenStorePopup();
    ASSERT_TRUE(Settle());
    lp::UIText* label = Cart()->coinNumbers.front();
    Cart()->AddCoin(5);
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(label->text, "11");
    Frame(3);
    EXPECT_EQ(label->text, "11");
    Frame(4);
    EXPECT_EQ(label->text, "12");
    Frame(30);
    EXPECT_EQ(label->text, "15");
}

// OfferText is called on the class, so this test needs no scene. The count changes two words
// together: "pet" with "it", "pets" with "them".
TEST(CartOfferText, OneKitIsItAndSeveralAreThem) {
    EXPECT_EQ(CartController::OfferText(1), "The only 1 pet to save\r\nGet 10 bubbles to save it");
    EXPECT_EQ(CartController::OfferText(3), "The only 3 pets to save\r\nGet 10 bubbles to save them");
}

}  // namespace
