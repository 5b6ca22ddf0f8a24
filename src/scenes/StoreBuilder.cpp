/*
 * Builds the store's popups in code and hands their parts to one CartController, which does the
 * buying, opening and closing. Build creates the canvas and controller, runs one builder per group
 * of popups, and leaves the whole store inactive. The builders store labels, buttons and overlays
 * in the controller's fields, while taps travel back through CartController::Tap to its methods.
 * The balance labels gather in coinNumbers, which is registered with NuvoLib once the builders are
 * done.
 */
#include "scenes/StoreBuilder.h"

#include <string>

#include "art/BoosterArt.h"
#include "art/MenuArt.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "economy/SetActiveGetCoin.h"
#include "platform/AdService.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/InstallApp.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "scenes/UiBuild.h"

using namespace lp;
using Item = Configurations::BoosterItem;

namespace {

const Color kCream = Color::Hex(0xffe9a8), kGold = Color::Hex(0xffd76a), kSoft = Color::Hex(0xbfd4ff);

// One booster line of the store. buy is the name given to the button's object, and action is the
// controller method that its tap calls.
struct Row {
    Item item;
    const char* name;
    const char* desc;
    const char* buy;
    void (CartController::*action)();
};

// The order is shared: BuildStore uses the row number for the icon, the price slot and the count
// field alike. Moving or adding a row means changing the counts array and the loop's limit of 7
// with it.
const Row kRows[] = {
    {Item::RAINBOW, "Rainbow", "Pops with any colour it touches", "BuyRainbow", &CartController::BuyRainbow},
    {Item::SUPERAIM, "Super Aim", "A long guide that bounces", "BuySuperAim", &CartController::BuySuperAim},
    {Item::SUPERSWAP, "Super Swap", "A third bubble to swap in", "BuySuperSwap", &CartController::BuySuperSwap},
    {Item::DRAGONEGG, "Dragon Egg", "All four lantern powers at once", "BuyDragon", &CartController::BuyDragon},
    {Item::ANTI_BADBOON, "Anti-Badboon", "Badboons steal no bubbles", "BuyAntiBadboon",
     &CartController::BuyAntiBadboon},
    {Item::ANTI_DEATH, "Anti-Death", "Death bubbles lose their bite", "BuyAntiDeath", &CartController::BuyAntiDeath},
    {Item::ANTI_LATERNDRAIN, "Anti-Drain", "Drains leave the lanterns alone", "BuyAntiLaternDrain",
     &CartController::BuyAntiLaternDrain},
};

// A popup: a dimmed overlay with its card, opening and closing by the popup states.
UIImage* Popup(Transform* root, const std::string& name, Vector2 size, const std::string& title) {
    // The popup states go on the card, not on the dimmed overlay around it. Callers receive the
    // card to fill and reach the overlay through OverlayOf.
    GameObject* overlay = promoui::Overlay(root, name, 0.62f);
    UIImage* card = promoui::Card(overlay->transform(), name + "Card", {0, 0}, size, title);
    AnimClips::AddPopupStates(*card->gameObject()->AddComponent<Animator>());
    return card;
}

// Relies on the card being a direct child of its overlay, as Popup creates it.
GameObject* OverlayOf(UIImage* card) { return card->transform()->parent()->gameObject(); }

// The balance with its coin, centred at pos; the label joins the store's coin labels.
void Balance(CartController& cart, Transform* parent, Vector2 pos) {
    // The coin sits 44 to the left of pos and the number 24 to the right, so a pos.x of -120 puts
    // them at -164 and -96. The "0" is a placeholder until the coin labels are updated.
    promoui::Picture(parent, "CoinIcon", {pos.x - 44, pos.y}, {40, 40}, MenuArt::Coin());
    cart.coinNumbers.push_back(promoui::Text(parent, "Coins", {pos.x + 24, pos.y}, {110, 40}, "0", 30, kGold));
}

// A button whose tap waits while a popup animates.
UIButton* Button(CartController& cart, Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int tint,
                 const std::string& label, std::function<void()> action) {
    // The handler owns its action but holds the controller by reference, so the controller must
    // live as long as the button. Both belong to the same store canvas.
    return promoui::Button(parent, name, pos, size, tint, label,
                           [&cart, action = std::move(action)] { cart.Tap(action); });
}

// The same detour through Tap for a popup's close button.
UIButton* Close(CartController& cart, Transform* parent, const std::string& name, Vector2 pos, std::function<void()> action) {
    return promoui::CloseButton(parent, name, pos, [&cart, action = std::move(action)] { cart.Tap(action); });
}

void BuildStore(CartController& cart, Transform* root) {
    UIImage* card = Popup(root, "StorePopup", {500, 800}, "Booster Store");
    Transform* c = card->transform();
    Close(cart, c, "CloseStore", {214, 366}, [&cart] { cart.CloseStorePopup(); });
    Balance(cart, c, {-120, 306});
    // Kept in the controller because the component added to the finished popup at the end of this
    // function needs it.
    cart.btnGetCoins =
        Button(cart, c, "btnGetCoins", {130, 306}, {180, 58}, 0, "Get coins", [&cart] { cart.OpenBuyCoinsPopup(2); })
            ->gameObject();
    // One slot per entry of the price table, null until a row fills it. The table needs at least
    // seven entries, because the loop below writes its slots without a bounds check.
    cart.ItemPrices.assign(CoinManager::BOOSTER_PRICE.size(), nullptr);
    // Addresses of the controller's count fields, in the order of kRows, so that the loop can fill
    // them by index.
    UIText** counts[] = {&cart.boosterTextCount.rainbowCount,     &cart.boosterTextCount.superaimCount,
                         &cart.boosterTextCount.superswapCount,   &cart.boosterTextCount.dragoneggCount,
                         &cart.boosterTextCount.antiBadboonCount, &cart.boosterTextCount.antiDeathCount,
                         &cart.boosterTextCount.antiLaternDrainCount};
    for (int i = 0; i < 7; ++i) {
        const Row& r = kRows[i];
        // Rows are 72 high and 80 apart, which leaves a gap of 8. They run from 226 down to -254,
        // so the last one ends at -290, above the hint at -348.
        const float y = 226 - 80.0f * static_cast<float>(i);
        UIImage* row = promoui::Picture(c, std::string(r.name) + "Row", {0, y}, {450, 72}, MenuArt::Button(2));
        row->color = Color(1, 1, 1, 0.35f);
        // This is the row's component, not the Configurations::BoosterItem that Item stands for.
        // Its count and price point to the same labels the controller holds, so a change made
        // through either shows in both.
        auto* info = row->gameObject()->AddComponent<BoosterItem>();
        info->item = r.item;
        info->icon = promoui::Picture(row->transform(), "Icon", {-184, 0}, {62, 62}, BoosterArt::Icon(i));
        promoui::Text(row->transform(), "Name", {-58, 14}, {190, 30}, r.name, 22, kCream, TextAnchor::MiddleLeft);
        info->desc = promoui::Text(row->transform(), "Desc", {-58, -14}, {210, 24}, r.desc, 14, kSoft,
                                   TextAnchor::MiddleLeft);
        info->count = promoui::Text(row->transform(), "Count", {70, 0}, {60, 30}, "0", 22, Color::White());
        *counts[i] = info->count;
        // The label is empty because the coin and the price are added as the button's own children
        // below. The handler copies the method pointer and calls it on the controller.
        UIButton* buy = Button(cart, row->transform(), r.buy, {164, 0}, {110, 56}, 1, "",
                               [&cart, action = r.action] { (cart.*action)(); });
        promoui::Picture(buy->transform(), "Coin", {-28, 3}, {30, 30}, MenuArt::Coin());
        cart.ItemPrices[static_cast<size_t>(i)] =
            promoui::Text(buy->transform(), "Price", {14, 3}, {60, 40}, "", 24, Color::White());
        info->price = cart.ItemPrices[static_cast<size_t>(i)];
    }
    promoui::Text(c, "Hint", {0, -348}, {440, 26}, "Coins come from wins, videos and free offers", 16, kSoft);
    // The controller keeps the overlay, so switching the popup on or off takes the dimming with
    // it.
    cart.StorePopup = OverlayOf(card);
    cart.StorePopup->AddComponent<SetActiveGetCoinStore>()->buttonGetCoin = cart.btnGetCoins;
}

// One popup serves whichever booster is asked for: the icon here is only a starting picture, and
// the description and price start empty. The controller holds all three so they can be set for the
// current item.
void BuildBuyBooster(CartController& cart, Transform* root) {
    UIImage* card = Popup(root, "BuyBoosterPopup", {440, 480}, "Get it now?");
    Transform* c = card->transform();
    Close(cart, c, "CloseBuyBooster", {184, 206}, [&cart] { cart.CloseBuyBoosterPopup(false); });
    cart.icon = promoui::Picture(c, "Icon", {0, 90}, {110, 110}, BoosterArt::Icon(0));
    cart.desc = promoui::Text(c, "Desc", {0, -4}, {400, 64}, "", 22, kCream);
    Balance(cart, c, {0, -62});
    // Price and balance are read at the tap, not when the popup is built, so they fit the item
    // chosen by then. With a price of 60, a balance of 59 leads to the warning and exactly 60
    // buys.
    UIButton* buy = Button(cart, c, "BuyBoosterButton", {0, -150}, {250, 84}, 0, "", [&cart] {
        // Short of coins, the warning explains why and offers the free coins.
        if (CoinManager::Balance() < CoinManager::Price(cart.item))
            cart.Warning();
        else
            cart.BuyBooster();
    });
    promoui::Picture(buy->transform(), "Coin", {-40, 3}, {40, 40}, MenuArt::Coin());
    cart.price = promoui::Text(buy->transform(), "Price", {20, 3}, {100, 50}, "", 34, Color::White());
    cart.BuyBoosterPopup = OverlayOf(card);
}

// Builds two popups: the offer of extra bubbles and the confirmation. The offer text and price
// start empty and are kept in the controller.
void BuildExtra(CartController& cart, Transform* root) {
    UIImage* card = Popup(root, "_10ExtraPopup", {440, 520}, "Keep Going?");
    Transform* c = card->transform();
    promoui::Picture(c, "SadKit", {0, 120}, {120, 120}, MenuArt::SadFace());
    cart.txtOffer10Extra = promoui::Text(c, "Offer", {0, 20}, {410, 70}, "", 24, kCream);
    Balance(cart, c, {0, -40});
    UIButton* buy = Button(cart, c, "Buy10Extra", {0, -118}, {270, 84}, 1, "", [&cart] { cart.Buy10Extra(); });
    // Uses the button's own label as the price text instead of adding another. It must be the
    // button's first child and carry a UIText, since the next line uses it unchecked.
    cart.txtPrice10Extra = buy->transform()->GetChild(0)->gameObject()->GetComponent<UIText>();
    // Moves the price left of centre to make room for the coin at 86.
    cart.txtPrice10Extra->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x = -22;
    promoui::Picture(buy->transform(), "Coin", {86, 3}, {40, 40}, MenuArt::Coin());
    Button(cart, c, "CloseAddExtraBubble", {0, -206}, {220, 66}, 2, "No thanks", [&cart] { cart.CloseAddExtraBubble(); });
    cart._10ExtraPopup = OverlayOf(card);

    UIImage* confirm = Popup(root, "ConfirmPopup", {420, 340}, "10 more bubbles!");
    promoui::Text(confirm->transform(), "Message", {0, 30}, {380, 60}, "Save the kits before they run out", 22, kCream);
    Button(cart, confirm->transform(), "CloseConfirmPopup", {0, -90}, {220, 76}, 0, "Play on",
           [&cart] { cart.CloseConfirmPopup(); });
    cart.ConfirmPopup = OverlayOf(confirm);
}

// Offers three ways to earn coins. The video and rating buttons are kept as objects, and their
// reward and hint texts start empty for the controller to fill.
void BuildBuyCoins(CartController& cart, Transform* root) {
    UIImage* card = Popup(root, "BuyCoinPopup", {460, 560}, "Get Coins");
    Transform* c = card->transform();
    Close(cart, c, "CloseBuyCoins", {194, 246}, [&cart] { cart.CloseBuyCoinsPopup(); });
    Balance(cart, c, {0, 180});
    promoui::Text(c, "Hint", {0, 130}, {420, 28}, "Coins are free: pick a way to earn some", 18, kSoft);
    UIButton* video = Button(cart, c, "btnVideoCoins", {0, 60}, {320, 76}, 1, "Watch a video",
                             [&cart] { cart.ShowVideoVungle(); });
    // Placed beside the button, not on it: the button reaches 160 from its centre, and this
    // 70-wide label begins at 161.
    cart.txt_coinVL = promoui::Text(video->transform(), "Reward", {196, 0}, {70, 30}, "", 22, kGold);
    cart.btnVideoCoins = video->gameObject();
    Button(cart, c, "btnFreeCoins", {0, -34}, {320, 76}, 0, "Free coins", [&cart] { cart.OpenFreeCoinPopup(2); });
    UIButton* rate = Button(cart, c, "btnRateCoins", {0, -128}, {320, 76}, 2, "Rate for coins",
                            [&cart] { cart.GetRewardRateApp(); });
    cart.btnRateCoins = rate->gameObject();
    cart.txtRate = promoui::Text(c, "RateHint", {0, -196}, {420, 26}, "", 16, kSoft);
    cart.BuyCoinPopup = OverlayOf(card);
}

void BuildWarning(CartController& cart, Transform* root) {
    UIImage* card = Popup(root, "NotEnoughPopup", {460, 400}, "Not Enough Coins");
    Transform* c = card->transform();
    Close(cart, c, "CloseWarning", {206, 176}, [&cart] { cart.CloseWarning(); });
    promoui::Picture(c, "Coin", {0, 70}, {90, 90}, MenuArt::Coin());
    promoui::Text(c, "Message", {0, -10}, {380, 56}, "Your coins do not reach the price.\nEarn more for free!", 20,
                  kCream);
    Balance(cart, c, {0, -64});
    // Needed only within this function: it is handed to the component on the overlay and not kept
    // in a controller field.
    UIButton* getCoins =
        Button(cart, c, "WarningGetCoins", {0, -136}, {240, 72}, 0, "Get coins", [&cart] { cart.OpenBuyCoinsPopup(1); });
    cart.NotEnoughPopup = OverlayOf(card);
    cart.NotEnoughPopup->AddComponent<SetActiveGetCoinEnough>()->buttonGetCoin = getCoins->gameObject();
}

// Reuses the promotions' FreeCoinsPanel instead of Popup, so the parts that Popup would supply are
// added afterwards. The video functions look up coins and availability when called, so the offer
// follows the current state.
void BuildFreeCoins(CartController& cart, Transform* root) {
    UIText* balance = nullptr;
    FreeCoinsPanel::Video video;
    video.watch = [&cart] { cart.PlayVideo(); };
    video.coins = [] { return CartController::videoAdsCoins ? CartController::videoAdsCoins() : 0; };
    // The order of the tests matters: videoAdsCoins is checked for being set before it is called.
    // A reward of 0 counts as no offer, even when a video is ready.
    video.available = [] { return CartController::IsInternetConnection() && CartController::videoAdsCoins &&
                                  CartController::videoAdsCoins() > 0 && lp::AdService::Get().IsRewardedVideoAvailable(); };
    // The panel makes its own close button, so the wait for running animations has to be added
    // here by going through Tap.
    GameObject* panel = FreeCoinsPanel::Build(root, [&cart] { cart.Tap([&cart] { cart.CloseFreeCoinPopup(); }); },
                                              video, &balance);
    panel->name = "GetFreeCoinPopup";
    // Must happen before Build registers the labels, or this balance would be left out of the
    // count-up.
    if (balance) cart.coinNumbers.push_back(balance);
    // The panel's first child is taken to be its card. Without one, the animator, the rating
    // button and the video button are all skipped, and the controller's rateApp and watchVideo are
    // not set here.
    if (GameObject* card = panel->transform()->childCount() ? panel->transform()->GetChild(0)->gameObject() : nullptr) {
        AnimClips::AddPopupStates(*card->AddComponent<Animator>());
        cart.rateApp = Button(cart, card->transform(), "rateApp", {0, -350}, {300, 66}, 2, "Rate App",
                              [&cart] { cart.GetRewardRateApp(); });
        if (Transform* row = card->transform()->Find("WatchVideoRow"))
            cart.watchVideo = row->gameObject()->GetComponentInChildren<UIButton>(true);
    }
    cart.GetFreeCoinPopup = panel;
}

}  // namespace

namespace StoreBuilder {

// Creates one store for a scene. The six builders must all run before the loop over coinNumbers,
// because they are what fills it.
CartController* Build(int sceneIndex) {
    Canvas* canvas = uibuild::ScreenCanvas("Store", 60);
    GameObject* root = canvas->gameObject();
    auto* cart = root->AddComponent<CartController>();
    cart->sceneIndex = sceneIndex;
    // A rewarded video pays the same wherever it is started: the buy-coins
    // popup's offer and the free-coins panel's are one video.
    if (CartController::videoAdsCoins) cart->coinVideoVL = CartController::videoAdsCoins();
    Transform* t = root->transform();
    BuildStore(*cart, t);
    BuildBuyBooster(*cart, t);
    BuildExtra(*cart, t);
    BuildBuyCoins(*cart, t);
    BuildWarning(*cart, t);
    BuildFreeCoins(*cart, t);
    // The blocking panel while a reward is granted.
    cart->pn = promoui::Overlay(t, "RewardPanel", 0.3f);
    promoui::Text(cart->pn->transform(), "Wait", {0, 0}, {400, 60}, "Collecting your coins...", 28, kGold);
    // Install and rating rewards count the store's coin labels up.
    for (UIText* label : cart->coinNumbers) NuvoLib::Get().AddCoinLabel(label);
    // Switched off last, once everything is built and connected, so the store stays out of sight
    // until it is opened.
    root->SetActive(false);
    return cart;
}

// Acts on the controller that the class-wide pointer names, and does nothing when that is null.
void OpenStore() {
    if (CartController* cart = CartController::cartcontroller) cart->OpenStorePopup();
}

}  // namespace StoreBuilder
