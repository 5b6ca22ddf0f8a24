#include "scenes/StoreWiring.h"

#include "ads/AdPlacements.h"
#include "ads/VungleController.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "promo/NuvoLib.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SceneHooks.h"
#include "scenes/StoreBuilder.h"

namespace {

// The store of the current scene, built the first time the scene asks for it.
CartController* Ensure(int sceneIndex) {
    if (CartController* cart = CartController::cartcontroller) return cart;
    CartController* cart = StoreBuilder::Build(sceneIndex);
    if (sceneIndex == CartController::HOME_SCENE && HomeScene::home) cart->homeState = &HomeScene::home->state;
    if (sceneIndex == CartController::LEVEL_SELECT) {
        cart->showLevelSelectDialog = [] {
            LevelSelectController::ShowPlayDialog(LevelSelectController::QueuedLevel);
        };
        cart->levelSelectDialog = []() -> lp::GameObject* {
            LevelSelectController* map = LevelSelectController::instance;
            return map ? map->ConfirmPlayMenu : nullptr;
        };
    }
    return cart;
}

}  // namespace

namespace StoreWiring {

void Install() {
    // The balance and the stock are in every state dump, whichever scene runs.
    CoinManager::RegisterDump();
    CartController::playVideoAds = [] { VungleController::Get()->StartVideo(); };
    CartController::videoAdsCoins = [] { return VungleController::Get()->coinAddVL; };
    CartController::defeatAnnouncement = [] { AdPlacements::DefeatAnnouncement(); };
    // A video paid from the free-coins panel shows the new balance on the store at once.
    VungleController::SetcoinNumber = [] {
        if (CartController* cart = CartController::cartcontroller) cart->SetcoinNumber(CoinManager::Balance());
    };
    SceneHooks::openStore = [](int sceneIndex) { Ensure(sceneIndex)->OpenStorePopup(); };
    SceneHooks::storeOpen = [] {
        const CartController* cart = CartController::cartcontroller;
        return cart && cart->IsOpen();
    };
    SceneHooks::closeStorePopup = [] {
        CartController* cart = CartController::cartcontroller;
        return cart && cart->BackPress();
    };
    SceneHooks::buyBooster = [](int kind) {
        if (kind < 0 || kind > 6) return false;
        const auto item = static_cast<Configurations::BoosterItem>(kind);
        const int before = CoinManager::Stock(CoinManager::StockKey(item));
        Ensure(CartController::LEVEL_SELECT)->BuyItem(item);
        return CoinManager::Stock(CoinManager::StockKey(item)) > before;
    };
}

}  // namespace StoreWiring
