/*
 * Runs the level map's advertisement from the button to the download link. Build creates both
 * parts and wires their clicks to one controller, and Start decides whether the button shows.
 * PopupLevelAds swaps the button for the panel and CloseLevelAds swaps them back. The picture is
 * loaded at the first opening and kept in icon for later ones, while the static isPopupLevelAds
 * follows the panel.
 */
#include "promo/LevelAdsController.h"

#include "art/PromoArt.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/WebRequest.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "promo/RemoteUrl.h"
#include "promo/SmartMoreApps.h"

using namespace lp;

// The flag is static and outlives any one controller, so each new one starts by clearing it.
void LevelAdsController::Start() {
    isPopupLevelAds = false;
    NuvoLib& n = NuvoLib::Get();
    // Offline the button keeps its place in the scene (hidden).
    if (n.IsInternetConnection() && levelAdsBtn)
        levelAdsBtn->SetActive(!n.dataInfo.levelAds.url.empty() && !n.dataInfo.levelAds.image.empty());
}

void LevelAdsController::PopupLevelAds() {
    if (!imageAds) return;
    isPopupLevelAds = true;
    if (levelAds) levelAds->SetActive(true);
    if (loading) loading->SetActive(true);
    if (!icon) {
        Ref<LevelAdsController> self(this);
        www_ = LoadSlotPicture(this, NuvoLib::Get().dataInfo.levelAds.image, imageAds, loading, downloadBtn,
                               [self](std::shared_ptr<Sprite> s) {
                                   if (auto* me = self.get()) me->icon = std::move(s);
                               });
    } else {
        imageAds->sprite = icon;
        imageAds->color = Color::White();
        if (loading) loading->SetActive(false);
        if (downloadBtn) downloadBtn->SetActive(true);
    }
    if (levelAdsBtn) levelAdsBtn->SetActive(false);
}

void LevelAdsController::HandleDownloadBtn() {
    RemoteUrl::Open(NuvoLib::Get().dataInfo.levelAds.url, "Level advertisement");
    // Closes whether or not the link could be opened, since the result of Open is not used.
    CloseLevelAds();
}

void LevelAdsController::CloseLevelAds() {
    if (levelAds) levelAds->SetActive(false);
    if (levelAdsBtn) levelAdsBtn->SetActive(true);
    isPopupLevelAds = false;
}

void LevelAdsController::OnDestroy() {
    if (www_) www_->Cancel();
    // Leaving the scene with the panel open would otherwise keep the flag true for a panel that is
    // gone.
    isPopupLevelAds = false;
}

LevelAdsController* LevelAdsController::Build(Transform* buttonParent, Transform* panelParent) {
    // The controller sits on its own object, apart from the button and the panel, because both of
    // those are switched off in turn.
    GameObject* host = GameObject::Create("LevelAds", panelParent);
    auto* ctrl = host->AddComponent<LevelAdsController>();

    UIImage* btn = promoui::Picture(buttonParent, "LevelAdsButton", {0, 0}, {96, 96}, PromoArt::Tile(96, 96));
    btn->raycastTarget = true;
    promoui::Text(btn->transform(), "Label", {0, 0}, {90, 40}, "AD", 30, Color::Hex(0xffd76a));
    btn->gameObject()->AddComponent<UIButton>()->onClick = [ctrl] { ctrl->PopupLevelAds(); };
    ctrl->levelAdsBtn = btn->gameObject();
    // Hidden until Start has checked the connection and the configuration.
    ctrl->levelAdsBtn->SetActive(false);

    GameObject* panel = promoui::Overlay(panelParent, "LevelAdsPanel");
    UIImage* card = promoui::Card(panel->transform(), "LevelAdsCard", {0, 0}, {500, 560}, "Try this game");
    Transform* c = card->transform();
    promoui::CloseButton(c, "CloseLevelAds", {218, 248}, [ctrl] { ctrl->CloseLevelAds(); });
    ctrl->imageAds = promoui::Picture(c, "Picture", {0, 40}, {440, 300}, nullptr);
    ctrl->imageAds->color = Color::Clear();
    ctrl->loading = promoui::Picture(c, "Loading", {0, 40}, {160, 160}, PromoArt::Placeholder())->gameObject();
    ctrl->downloadBtn = promoui::Button(c, "LevelAdsDownload", {0, -200}, {290, 90}, 0, "Get it",
                                        [ctrl] { ctrl->HandleDownloadBtn(); })->gameObject();
    // Appears only together with the picture.
    ctrl->downloadBtn->SetActive(false);
    ctrl->levelAds = panel;
    return ctrl;
}
