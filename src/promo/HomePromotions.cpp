/*
 * Builds the promotion panels on one canvas and wires their buttons to the ads controller. Build
 * keeps a reference to that controller in g_ads, which ShowFreeCoins and HideFreeCoins use later
 * to switch the home popup state and put it back. Build must therefore run first, and a later
 * Build takes over both the controller and the current free-coins panel. A small component on the
 * anchor keeps the menu buttons in step with what is on offer.
 */
#include "promo/HomePromotions.h"

#include "art/PromoArt.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/InstallApp.h"
#include "promo/MoreApp.h"
#include "promo/NuvoAdsController.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "promo/SmartMoreApps.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace HomePromotions {

namespace {

// A Ref, because this outlives the scene: once the controller is destroyed it gives null and
// ShowFreeCoins does nothing.
Ref<NuvoAdsController> g_ads;
Configurations::State g_stateBefore = Configurations::State::NOTHING;

// The home screen's buttons show what there is: the games button while the
// more-apps list has entries, the coins button while free coins can be had.
// Looked at once a second (the answers arrive while the screen is up).
struct PromoButtons : Component {
    GameObject* games = nullptr;
    GameObject* coins = nullptr;
    std::function<bool()> freeCoinsAvailable;
    void Start() override {
        // Refreshed at once, or the buttons could be wrong during the first second before the
        // timer fires.
        Refresh();
        InvokeRepeating("Refresh", 1.0f, 1.0f, [this] { Refresh(); });
    }
    void Refresh() {
        if (games) games->SetActive(!NuvoLib::Get().MoreApp.empty());
        if (coins) coins->SetActive(!freeCoinsAvailable || freeCoinsAvailable());
    }
    std::string TypeName() const override { return "PromoButtons"; }
};

// The full-screen panel: child 0 the picture (tap opens the app), then the close button.
GameObject* BuildFullScreen(Transform* parent, NuvoAdsController* ads) {
    GameObject* panel = promoui::Overlay(parent, "FullScreen", 0.85f);
    UIImage* picture = promoui::Picture(panel->transform(), "FullScreenImage", {0, -50}, {460, 766}, nullptr);
    // The picture has to take part in hit testing for its button to receive taps.
    picture->raycastTarget = true;
    picture->gameObject()->AddComponent<UIButton>()->onClick = [ads] { ads->ClickImageFull(); };
    promoui::Text(panel->transform(), "FullScreenTag", {-150, 380}, {200, 30}, "Advertisement", 20, Color::Hex(0xdddddd));
    promoui::CloseButton(panel->transform(), "CloseFullScreen", {222, 380}, [ads] { ads->CloseFullScreen(); });
    return panel;
}

}  // namespace

NuvoAdsController* Build(const Options& o) {
    Transform* root = uibuild::ScreenCanvas("Promotions", 30)->transform();
    GameObject* host = GameObject::Create("NuvoAds", root);
    auto* ads = host->AddComponent<NuvoAdsController>();
    // Without a given state the controller keeps its own pointer, which ShowFreeCoins later reads
    // and writes through.
    if (o.state) ads->state = o.state;

    ads->SmartMoreApp = SmartMoreAppsController::Build(root, [ads] { ads->MoreAppShow(); },
                                                       [ads] { ads->HideSmartMoreApps(); })->gameObject();
    ads->MoreApp = MoreApp::Build(root, [ads] { ads->MoreAppHide(); })->gameObject();
    ads->FullScreen = BuildFullScreen(root, ads);

    FreeCoinsPanel::Video video{o.watchVideo, o.videoCoins, o.videoAvailable};
    // Availability is asked again at the tap, since it may have changed after the row was drawn.
    // The options are copied into the lambda because o is only a reference to the caller's object.
    if (o.watchVideo)
        video.watch = [o] {
            if (!o.videoAvailable || o.videoAvailable()) o.watchVideo();
        };
    UIText* balance = nullptr;
    // Closing goes through HideFreeCoins rather than straight to the panel, so the saved popup
    // state comes back too.
    GameObject* coins = FreeCoinsPanel::Build(root, [] { HideFreeCoins(); }, video, &balance);
    if (o.balanceLabel && balance) o.balanceLabel(balance);
    FreeCoinsPanel::SetCurrent(coins);
    g_ads = ads;

    if (o.anchor) {
        auto* shown = o.anchor->gameObject()->AddComponent<PromoButtons>();
        shown->games = promoui::Button(o.anchor, "MoreAppBTN", {0, 0}, {120, 64}, 2, "Games",
                                       [ads] { ads->ShowSmartMoreApps(); })->gameObject();
        if (o.freeCoinsButton)
            shown->coins = promoui::Button(o.anchor, "FreeCoinBTN", {0, -76}, {120, 64}, 1, "Coins",
                                           [] { ShowFreeCoins(); })->gameObject();
        shown->freeCoinsAvailable = o.freeCoinsAvailable;
    }
    return ads;
}

void ShowFreeCoins() {
    NuvoAdsController* ads = g_ads.get();
    // The IsOpen test also protects g_stateBefore: a second call would save GETFREECOIN as the
    // earlier state, and closing could no longer restore the real one.
    if (!ads || !FreeCoinsPanel::Current() || FreeCoinsPanel::IsOpen()) return;
    g_stateBefore = *ads->state;
    *ads->state = Configurations::State::GETFREECOIN;
    FreeCoinsPanel::Show();
}

bool HideFreeCoins() {
    // The state is restored only when a panel really closed; otherwise an old saved value would
    // overwrite the current one.
    if (!FreeCoinsPanel::Hide()) return false;
    if (NuvoAdsController* ads = g_ads.get()) *ads->state = g_stateBefore;
    return true;
}

}  // namespace HomePromotions
