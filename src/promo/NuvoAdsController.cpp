/*
 * Switches the home screen's promotions on and off and records in *state which one is open. The
 * more-apps surfaces save the previous state in LastState and restore it on closing, while the
 * full-screen picture returns to NOTHING. Start and Update open promotions unasked; both depend on
 * the static isFirstTime, which the first of them to act clears. BackPress picks the surface to
 * close from *state.
 */
#include "promo/NuvoAdsController.h"

#include "audio/AudioClipManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "promo/MoreApp.h"
#include "promo/NuvoLib.h"
#include "promo/RemotePicture.h"
#include "promo/RemoteUrl.h"

using State = Configurations::State;

// The smart panel waits until level 2 is unlocked and needs a non-empty list; otherwise the turn
// is left to Update.
void NuvoAdsController::Start() {
    const bool wonFirst = Utilities::PlayerPrefs::GetBool(PrefKeys::LEVEL_UNLOCKED.For(2), PrefKeys::LEVEL_UNLOCKED.defaultValue);
    if (wonFirst && !NuvoLib::Get().smartMoreApps.empty() && isFirstTime) {
        isFirstTime = false;
        ShowSmartMoreApps();
    }
}

void NuvoAdsController::Update() {
    // The house advertisement opens as soon as its picture is there, once a
    // run, when the player is not looking at another popup.
    if (isFirstTime && NuvoLib::Get().FullSceenImage && *state == State::NOTHING && FullScreen) ShowFullScreen();
}

void NuvoAdsController::ShowSmartMoreApps() {
    LastState = *state;
    *state = State::MOREAPP;
    if (SmartMoreApp) SmartMoreApp->SetActive(true);
}

void NuvoAdsController::HideSmartMoreApps() {
    if (SmartMoreApp) SmartMoreApp->SetActive(false);
    *state = LastState;
    AudioClipManager::GetInstance()->Play();
}

void NuvoAdsController::MoreAppShow() {
    LastState = *state;
    *state = State::MOREAPP;
    if (MoreApp) {
        MoreApp->SetActive(true);
        // The member MoreApp hides the class of the same name, hence the leading colons.
        if (auto* list = MoreApp->GetComponent<::MoreApp>()) list->ShowMoreApp();
    }
    AudioClipManager::GetInstance()->Pause();
}

// The object is not deactivated here because HideMoreApp does that itself.
void NuvoAdsController::MoreAppHide() {
    *state = LastState;
    if (MoreApp)
        if (auto* list = MoreApp->GetComponent<::MoreApp>()) list->HideMoreApp();
    AudioClipManager::GetInstance()->Play();
}

void NuvoAdsController::ShowFullScreen() {
    NuvoLib& n = NuvoLib::Get();
    // Repeats the checks made in Update, since this method can also be called directly.
    if (!isFirstTime || !n.FullSceenImage || !FullScreen) return;
    isFirstTime = false;
    *state = State::FULLSCREEN;
    sprite = RemotePicture::WholeSprite(n.FullSceenImage, "FullScreen");
    if (!FullScreen->transform()->children().empty())
        if (auto* img = FullScreen->transform()->children()[0]->gameObject()->GetComponent<lp::UIImage>()) {
            img->sprite = sprite;
            img->preserveAspect = true;
        }
    FullScreen->SetActive(true);
    lp::Log::Message("Home Fullscreen");
}

void NuvoAdsController::ClickImageFull() {
    RemoteUrl::Open(NuvoLib::Get().dataInfo.appUrl, "Full-screen advertisement");
    CloseFullScreen();
}

// Destroys the panel instead of hiding it, so it cannot open again. The null pointer is what the
// checks in the other methods rely on afterwards.
void NuvoAdsController::CloseFullScreen() {
    NuvoLib::Get().FullSceenImage.reset();
    sprite.reset();
    if (FullScreen) lp::GameObject::Destroy(FullScreen);
    FullScreen = nullptr;
    *state = State::NOTHING;
}

void NuvoAdsController::ExitOK() { lp::Application::Quit(); }

bool NuvoAdsController::BackPress() {
    if (*state == State::FULLSCREEN && FullScreen) {
        CloseFullScreen();
        return true;
    }
    if (*state != State::MOREAPP) return false;
    // MOREAPP stands for two surfaces, so the list's own active flag tells which one to close.
    if (MoreApp && MoreApp->activeSelf()) MoreAppHide();
    else HideSmartMoreApps();
    return true;
}
