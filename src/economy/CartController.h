#pragma once
// The store and every popup through which coins are spent or earned: the
// booster store, the buy-coins popup (its buttons are the free ways of
// getting coins: a rewarded video, the free-coin popup, rating the app), the
// free-coin popup, the warning that the coins do not reach a price, the
// single-item buy popup (also the lantern refill), the offer of ten more
// bubbles on defeat and its confirmation. One lives in the home screen, the
// level map and the game scene, under an object that is inactive while no
// popup is open. Each popup opens and closes with a 0.55 s animation, and the
// popups ignore taps while one runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/Configurations.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

namespace lp {
class UIButton;
class UIImage;
class UIText;
struct Sprite;
}  // namespace lp
class BoosterManager;

/// The store's stock labels, one per booster kind.
struct BoosterTextCount {
    lp::UIText* rainbowCount = nullptr;
    lp::UIText* superaimCount = nullptr;
    lp::UIText* superswapCount = nullptr;
    lp::UIText* dragoneggCount = nullptr;
    lp::UIText* antiBadboonCount = nullptr;
    lp::UIText* antiDeathCount = nullptr;
    lp::UIText* antiLaternDrainCount = nullptr;
};

/// One sellable item on a list row.
class BoosterItem : public lp::Component {
public:
    Configurations::BoosterItem item = Configurations::BoosterItem::RAINBOW;
    lp::UIText* price = nullptr;
    lp::UIImage* icon = nullptr;
    lp::UIText* desc = nullptr;
    lp::UIText* count = nullptr;
    std::string TypeName() const override { return "BoosterItem"; }
};

class CartController : public lp::Component {
public:
    enum class PopupIndex : int32_t {
        StorePopup = 0,
        ExtraPopup = 1,
        StartFromLevelSelect = 2,
        StartFromStorePopupInLevelSelect = 3,
        BuyCoins = 4,
        BuyBooster = 10,
    };
    /// Scene build indices the branches depend on.
    static constexpr int HOME_SCENE = 1, LEVEL_SELECT = 2, GAME_SCENE = 3;

    /// The instance of the current scene.
    static inline CartController* cartcontroller = nullptr;
    /// The rewarded-video controller's video (PlayVideo); empty: nothing.
    static inline std::function<void()> playVideoAds;
    /// The reward a video through that controller pays (shown by txt_coinVL).
    static inline std::function<int()> videoAdsCoins;
    /// The defeat's ad moment, once the coin flow of a lost level ends.
    static inline std::function<void()> defeatAnnouncement;
    /// The level map hooks: its play dialog (shown again / its panel), filled by the map.
    std::function<void()> showLevelSelectDialog;
    std::function<lp::GameObject*()> levelSelectDialog;
    /// The game scene hooks: fill lantern n (0 blue, 1 red, 2 yellow, 3 green),
    /// add bought bubbles, and the kits still to save.
    std::function<void(int)> fillLantern;
    std::function<void(int)> addExtraShoot;
    std::function<int()> kitsLeft;
    /// The home screen's popup state (null: kept here).
    Configurations::State* homeState = nullptr;
    Configurations::State ownHomeState = Configurations::State::NOTHING;

    int sceneIndex = GAME_SCENE;
    lp::UIButton* rateApp = nullptr;
    lp::UIButton* watchVideo = nullptr;
    lp::GameObject* StorePopup = nullptr;
    lp::GameObject* GetFreeCoinPopup = nullptr;
    lp::GameObject* NotEnoughPopup = nullptr;
    lp::GameObject* _10ExtraPopup = nullptr;
    lp::GameObject* ConfirmPopup = nullptr;
    lp::GameObject* BuyBoosterPopup = nullptr;
    lp::GameObject* BuyCoinPopup = nullptr;
    lp::GameObject* btnGetCoins = nullptr;
    lp::GameObject* btnGetFreeCoin = nullptr;
    /// The buy-coins popup's video and rate buttons (hidden offline).
    lp::GameObject* btnVideoCoins = nullptr;
    lp::GameObject* btnRateCoins = nullptr;
    std::vector<lp::UIText*> coinNumbers;
    std::vector<lp::UIText*> ItemPrices;
    BoosterTextCount boosterTextCount;
    BoosterManager* booster = nullptr;
    lp::UIText* txtPrice10Extra = nullptr;
    lp::UIText* txtOffer10Extra = nullptr;
    int rainbowCount = 0, superAimCount = 0, superSwapCount = 0, dragonEggCount = 0;
    int antiBadboonCount = 0, antiDeathCount = 0, antiLaternDrainCount = 0;
    Configurations::BoosterItem item = Configurations::BoosterItem::RAINBOW;
    lp::UIImage* icon = nullptr;
    lp::UIText* price = nullptr;
    lp::UIText* desc = nullptr;
    lp::UIText* txt_coinVL = nullptr;
    lp::UIText* txt_coinCB = nullptr;
    lp::UIText* txtRate = nullptr;
    int coinVideoVL = 15;
    int coinVideoCB = 5;
    lp::GameObject* pn = nullptr;
    PopupIndex IndexPopup = PopupIndex::StorePopup;
    int popupidx = -1;
    int bonusCoin = 0;

    // ---- Labels ----
    void SetcoinNumber(int coins);
    void SetItemPrices();
    void SetEnableButton();
    void SetTextItem();
    static bool IsInternetConnection();

    // ---- Coins ----
    void AddCoin(int coin);
    void MinusCoin(int coin);
    void BuyItem(Configurations::BoosterItem item);
    void BuyRainbow() { BuyItem(Configurations::BoosterItem::RAINBOW); }
    void BuySuperAim() { BuyItem(Configurations::BoosterItem::SUPERAIM); }
    void BuySuperSwap() { BuyItem(Configurations::BoosterItem::SUPERSWAP); }
    void BuyDragon() { BuyItem(Configurations::BoosterItem::DRAGONEGG); }
    void BuyAntiBadboon() { BuyItem(Configurations::BoosterItem::ANTI_BADBOON); }
    void BuyAntiDeath() { BuyItem(Configurations::BoosterItem::ANTI_DEATH); }
    void BuyAntiLaternDrain() { BuyItem(Configurations::BoosterItem::ANTI_LATERNDRAIN); }
    void Buy10Extra() { BuyItem(Configurations::BoosterItem::_10EXTRA); }
    /// The single-item popup's buy button.
    void BuyBooster() { BuyItem(item); }
    void BuyBooster(const ::BoosterItem& row) { BuyItem(row.item); }
    /// Charges and adds stock; false (the buy-coins popup opens) when the coins do not reach.
    bool BuyChecker(int itemCost, const std::string& keyItem);

    // ---- Popups ----
    void OpenStorePopup();
    void CloseStorePopup();
    void ClosePopup();
    void OpenBuyCoinsPopup(int popupIndex);
    void CloseBuyCoinsPopup();
    void ShowFreeCoinPopup(int indx);
    void OpenFreeCoinPopup(int popupindex);
    void CloseFreeCoinPopup();
    void HideFreeCoinPopup();
    void Warning();
    void CloseWarning();
    void ShowBuyBoosterPopup(Configurations::BoosterItem item, int price, std::shared_ptr<lp::Sprite> icon,
                             const std::string& desc);
    void CloseBuyBoosterPopup(bool isInnsideBuyItemMethod);
    void ShowAddExtraBubblePopup();
    void CloseAddExtraBubble();
    void CloseConfirmPopup();
    /// The offer text for n kits still to save.
    static std::string OfferText(int kitsLeft);

    // ---- Free coins ----
    void ShowVideoVungle();
    void PlayVideo();
    void ShowVideoCharBoot();
    void GetRewardRateApp();
    void GetRate2();

    lp::Sequence StartAnnounceDefeated(float delayTime);
    void waitToDo(float delayTime, std::function<void()> nextstep);

    /// A popup's tap: runs action unless a popup animation is running.
    void Tap(const std::function<void()>& action);
    /// Whether an open or close animation is running (taps are ignored).
    bool IsBusy() const { return busy_ > 0; }
    /// Whether any of the popups is up (its object active).
    bool IsOpen() const;
    /// Names of the popups shown now.
    std::vector<std::string> OpenPopups() const;
    /// The back key: closes the top-most popup; false when none was open.
    /// Called by the scene's back-key chain (the game scene's runs through
    /// GameSceneController, so one press does one thing).
    bool BackPress();
    /// Ends a flow: every popup and the component go.
    void Finish();
    Configurations::State HomeState() const { return homeState ? *homeState : ownHomeState; }

    std::string TypeName() const override { return "CartController"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Busy;
    friend struct Busy;
    void SetHomeState(Configurations::State s);
    void ReturnGift();
    void Run(std::function<lp::Sequence()> flow);
    lp::Sequence Close(lp::GameObject* popup);
    lp::Sequence Open(lp::GameObject* popup, bool animate = true);
    lp::Sequence CountUp(int coin, int from);
    lp::Sequence Grant(int coin);
    int busy_ = 0;
    lp::SequenceHandle waitToDo_{};
    lp::SequenceHandle counting_{};
};
