// The lanterns: filling from groups and fillers, taps that load powers and
// stack them on one shot, the refill offer, and the drain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/FlightFixture.h"
#include "board/LanternHooks.h"
#include "board/LevelDocs.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/EnginePrefs.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/UIImage.h"
#include "powers/Bottle.h"
#include "economy/BoosterManager.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "scenes/GameSceneController.h"

class LanternsTest : public FlightTest {
protected:
    /// A level using all four lanterns, with a red pair on the top row.
    void PlayAllLanterns() {
        leveldocs::Doc d = Level({{0, 10, 1, -1, -1}, {1, 10, 1, -1, -1}, {6, 10, 0, 51, -1}, {9, 10, 2, -1, -1}});
        for (const char* key : {"@bombFill", "@horzFill", "@snakeFill", "@fireFill"}) d.Set(key, leveldocs::Str("0.2"));
        Play(d);
        bottles = ctrl->bottles;
        ASSERT_NE(bottles, nullptr);
        // The queue is loaded once the intro has handed over.
        for (int n = 0; n < 600 && !ctrl->_loadedBubble; ++n) Frame();
        ASSERT_NE(ctrl->_loadedBubble, nullptr);
        ctrl->SetState(PlayState::Playing);
    }
    lp::UIImage* Water(int i) const { return bottles->Slot(i).water; }
    /// Frames until the lantern's level stops changing; the level reached.
    int FillFrames(int i) {
        float last = Water(i)->fillAmount();
        for (int n = 1; n < 1000; ++n) {
            Frame();
            if (Water(i)->fillAmount() == last) return n - 1;
            last = Water(i)->fillAmount();
        }
        return -1;
    }
    static constexpr int kSeconds = 60;
    Bottle* bottles = nullptr;
};

TEST_F(LanternsTest, AGroupAddsSlightlyMoreThanItsFillAndFasterAboveEightyPercent) {
    PlayAllLanterns();
    const struct {
        float start, fill;
        int frames;
        float risesAtMost;
    } cases[] = {
        // 0.005 a frame: 41 steps pass 0.2 (the first is taken at once, 40 frames follow).
        {0.0f, 0.2f, 40, 0.206f},
        // Three small steps reach past 0.8, then 0.01 a frame: 12 steps in all.
        {0.79f, 0.1f, 11, 0.111f},
    };
    for (const auto& c : cases) {
        Water(Bottle::BLUE)->SetFillAmount(c.start);
        ctrl->StartSequence(ctrl->FillLantern(Water(Bottle::BLUE), c.fill, nullptr, "", false));
        EXPECT_EQ(FillFrames(Bottle::BLUE), c.frames) << c.start;
        const float rise = Water(Bottle::BLUE)->fillAmount() - c.start;
        EXPECT_GT(rise, c.fill) << c.start;
        EXPECT_LE(rise, c.risesAtMost) << c.start;
    }
}

TEST_F(LanternsTest, EachColourFillsItsOwnLanternAndOthersNone) {
    PlayAllLanterns();
    const int colours[] = {0, 1, 2, 3, 69, 70};
    const int lantern[] = {Bottle::BLUE, Bottle::RED, Bottle::YELLOW, Bottle::GREEN, -1, -1};
    for (size_t k = 0; k < 6; ++k) {
        for (int i = 0; i < 4; ++i) Water(i)->SetFillAmount(0);
        ctrl->UpdateBottleStatus(colours[k], false);
        Frame(60);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(bottles->Level(i) > 0, i == lantern[k]) << colours[k] << " lantern " << i;
    }
}

TEST_F(LanternsTest, FullAnimationFromNinetyFivePercentAndAFillerFillsAfterItsFlight) {
    PlayAllLanterns();
    Water(Bottle::GREEN)->SetFillAmount(0.9f);
    ctrl->UpdateBottleStatus(3, false);
    Frame(60);
    EXPECT_GE(bottles->Level(Bottle::GREEN), 0.95f);
    EXPECT_EQ(bottles->greenAnim->GetCurrentState(), "GreenActive");

    // A yellow filler: the spark flies for 1.6 s, then the lantern is full at once.
    ctrl->PopLanternFill(2, {0, 0, 0});
    Frame(90);
    EXPECT_LT(bottles->Level(Bottle::YELLOW), Bottle::FULL);
    Frame(12);
    EXPECT_FLOAT_EQ(bottles->Level(Bottle::YELLOW), 1.0f);
}

TEST_F(LanternsTest, ATapOnANotQuiteFullLanternOffersTheRefillAndAFullOneLoadsItsPower) {
    PlayAllLanterns();
    Water(Bottle::RED)->SetFillAmount(0.998f);
    CartController* cart = ctrl->booster->shop;
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, Bottle::REFILL_PRICE - 1);
    bottles->UseBottle(1);
    EXPECT_TRUE(cart->BuyBoosterPopup->activeSelf());
    EXPECT_EQ(cart->item, Configurations::BoosterItem::LANDTERNFILL_RED);
    EXPECT_EQ(bottles->EffectID, 0);
    Frame(40);
    // Without the coins the refill opens the buy-coins popup and fills nothing.
    cart->BuyBooster();
    Frame(40);
    EXPECT_TRUE(cart->BuyCoinPopup->activeSelf());
    EXPECT_TRUE(cart->BuyBoosterPopup->activeSelf());
    EXPECT_FALSE(bottles->IsFull(Bottle::RED));
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, Bottle::REFILL_PRICE + 5);
    cart->BuyBooster();
    EXPECT_EQ(lp::EnginePrefs::GetInt(PrefKeys::COIN.name, 0), 5);
    Frame(40);
    EXPECT_FALSE(cart->IsOpen());
    EXPECT_TRUE(bottles->IsFull(Bottle::RED));

    Water(Bottle::RED)->SetFillAmount(0.999f);
    bottles->UseBottle(1);
    EXPECT_EQ(bottles->EffectID, 1);
    EXPECT_EQ(ctrl->State(), PlayState::LanternPowerLoaded);
    // The lantern empties in about a second and the power reaches the shot 1.75 s after the tap.
    Frame(kSeconds * 3 / 2);
    EXPECT_EQ(ctrl->_loadedBubble->effectID, 0);
    EXPECT_FLOAT_EQ(bottles->Level(Bottle::RED), 0.0f);
    Frame(kSeconds / 2);
    EXPECT_EQ(ctrl->_loadedBubble->effectID, Bubble::EFFECT_FIRE);
}

TEST_F(LanternsTest, StackingMakesTheComboAndTheSameLanternTwiceDoesNot) {
    const struct {
        std::vector<int> taps;
        int effect;
        bool branches;
    } cases[] = {
        {{1, 1}, 1, false},       // the second tap of red finds its bit set
        {{1, 2}, 3, false},       // fire and water
        {{4, 3}, 12, true},       // sun and vine: the triple shot
        {{4, 1, 2}, 11, false},   // sun with fire and water: no branches
        {{4}, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        PlayAllLanterns();
        for (int i = 0; i < 4; ++i) Water(i)->SetFillAmount(1);
        for (int t : c.taps) bottles->UseBottle(t);
        EXPECT_EQ(bottles->EffectID, c.effect);
        Frame(kSeconds * 3);
        EXPECT_EQ(ctrl->_loadedBubble->effectID, c.effect);
        EXPECT_EQ(ctrl->_shootArrow1 != nullptr && ctrl->_shootArrow2 != nullptr, c.branches);
        // The lanterns of the stacked powers emptied; the others stayed full.
        for (int i = 0; i < 4; ++i) {
            const bool used = (c.effect & Bottle::EffectBit(i)) != 0;
            EXPECT_EQ(bottles->Level(i) == 0.0f, used) << i;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LanternsTest, ABoosterLoadedShotOrAnEndedLevelRefusesTheTap) {
    PlayAllLanterns();
    Water(Bottle::BLUE)->SetFillAmount(1);
    ctrl->SetState(PlayState::BoosterLoaded);
    bottles->UseBottle(2);
    EXPECT_EQ(bottles->EffectID, 0);
    for (PlayState s : {PlayState::DefeatRunning, PlayState::VictoryRunning}) {
        ctrl->SetState(s);
        bottles->UseBottle(2);
        EXPECT_EQ(bottles->EffectID, 0) << static_cast<int>(s);
        EXPECT_FALSE(ctrl->booster->shop->IsOpen()) << static_cast<int>(s);
    }
    Frame(kSeconds);
    EXPECT_TRUE(bottles->IsFull(Bottle::BLUE));
}

TEST_F(LanternsTest, ADrainEmptiesEveryLanternOncePerLanding) {
    PlayAllLanterns();
    int drainCalls = 0;
    // The fixture counts drains in place of the panel; count and pass them on to it.
    LanternHooks::installed.drainLanterns = [&] {
        ++drainCalls;
        bottles->DrainLanterns();
    };
    for (int i = 0; i < 4; ++i) Water(i)->SetFillAmount(i == 0 ? 1.0f : 0.5f);
    // Two drains at (3,9) and (4,9); the shot lands at (4,8) touching both.
    ASSERT_NE(board->CreateBubbleAt(4, 9, 64, 0, -1, -1), nullptr);
    ASSERT_NE(board->CreateBubbleAt(3, 9, 64, 0, -1, -1), nullptr);
    Bubble* s = MakeShot(3, CellWorld(4, 8));
    board->AddFlyingBubble(s, 4, 8);
    EXPECT_EQ(drainCalls, 1);
    // About a second from full.
    Frame(kSeconds + 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bottles->Level(i), 0.0f) << i;
}

TEST_F(LanternsTest, TheRefillOfferIsListedWhileOpenAndTheBackKeyClosesIt) {
    PlayAllLanterns();
    bottles->UseBottle(3);
    CartController* cart = ctrl->booster->shop;
    ASSERT_TRUE(cart->BuyBoosterPopup->activeSelf());
    Frame(40);
    auto* scene = dynamic_cast<GameSceneController*>(ctrl->gameSceneController);
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string> open = scene->OpenPopups();
    EXPECT_NE(std::find(open.begin(), open.end(), "BuyBoosterPopup"), open.end());
    lp::Input::QueueKey("back");
    Frame(40);
    EXPECT_FALSE(cart->IsOpen());
    EXPECT_FALSE(cart->BuyBoosterPopup->activeSelf());
    // The scene's back-key chain closed the popup, and that was all the key did.
    EXPECT_FALSE(ctrl->gamePaused);
}

TEST_F(LanternsTest, AFillersSparkIsSeenFlyingFromThePopToItsLantern) {
    PlayAllLanterns();
    const lp::Vector3 from{1.5f, 2.0f, 0};
    const lp::Vector3 lantern = bottles->LanternWorldPosition(Bottle::YELLOW);
    ctrl->PopLanternFill(2, from);
    Frame(20);  // the spark leaves after 0.3 s
    lp::GameObject* spark = lp::GameObject::Find("SparkYellow");
    ASSERT_NE(spark, nullptr) << "no spark flies to the yellow lantern";
    auto* look = spark->GetComponent<lp::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->isActiveAndEnabled() && look->sprite) << "the spark is not drawn";
    auto distance = [&] {
        const lp::Vector3 p = spark->transform()->position();
        return std::hypot(p.x - lantern.x, p.y - lantern.y);
    };
    const float start = distance();
    EXPECT_GT(start, 2.0f) << "the spark starts at the popped filler";
    // Within 1.3 s of leaving it sits on its lantern.
    Frame(66);
    ASSERT_NE(lp::GameObject::Find("SparkYellow"), nullptr);
    EXPECT_LT(distance(), 0.1f);
}
