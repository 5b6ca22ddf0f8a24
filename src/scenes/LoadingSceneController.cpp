/*
 * Passes from one scene to the next by way of TransitionScene. AsyncLoadScene leaves the target
 * name and picture flag in static fields, because the caller's scene is replaced before they are
 * used. The controller's Awake then reads them, shows or hides the picture and starts LoadNext,
 * which loads the target in the background. Build creates the camera, the animated picture and the
 * controller, and links them.
 */
#include "scenes/LoadingSceneController.h"

#include "art/HomeArt.h"
#include "art/LauncherArt.h"
#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/UiBuild.h"

using namespace lp;

void LoadingSceneController::AsyncLoadScene(const std::string& name, bool needGraphic) {
    // Both fields must be set before the scene change, since Awake and LoadNext read them on the
    // other side.
    NextSceneName = name;
    NeedGraphic = needGraphic;
    SceneManager::LoadScene("TransitionScene");
}

void LoadingSceneController::Awake() {
    if (loadingCanvas) loadingCanvas->SetActive(NeedGraphic);
    StartSequence(LoadNext());
}

// Stays suspended frame by frame until the load is done. An unknown scene name yields no
// operation; that is logged and leads to HomeScene, so the player isn't left on the loading
// picture.
Sequence LoadingSceneController::LoadNext() {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(NextSceneName);
    if (!op) {
        Log::Error("TransitionScene: no scene named \"" + NextSceneName + "\" to load; going home");
        SceneManager::LoadScene("HomeScene");
        co_return;
    }
    while (!op->isDone) co_await NextFrame{};
}

void LoadingSceneController::Build() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x10163a);

    Canvas* canvas = uibuild::ScreenCanvas("LoadingCanvas", 0);
    Transform* root = canvas->transform();
    RectTransform* bg = uibuild::Rect(root, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Replaces the zero size given above: the background takes its size from the canvas.
    bg->StretchToParent();
    auto* bgImg = bg->gameObject()->AddComponent<UIImage>();
    bgImg->sprite = HomeArt::LoadingBackground();
    bgImg->raycastTarget = false;

    // The lantern cat bobs while the level is made ready.
    RectTransform* cat = uibuild::Rect(root, "LoadingCat", {0.5f, 0.5f}, {0, 40}, {220, 220});
    auto* catImg = cat->gameObject()->AddComponent<UIImage>();
    catImg->sprite = LauncherArt::Frame(LauncherArt::CALM, 2, 0);
    catImg->preserveAspect = true;
    catImg->raycastTarget = false;
    // Static, so the clip is made once and shared by later builds. It rises 16 units by 0.6 s and
    // is back at 0 by 1.2 s; equal ends let the loop repeat without a jump.
    static const auto bob = AnimClip::Make("Bob", 1.2f, true)
                                .Move(0, {0, 0})
                                .Move(0.6f, {0, 16}, Ease::InOut)
                                .Move(1.2f, {0, 0}, Ease::InOut)
                                .Share();
    auto* catAnim = cat->gameObject()->AddComponent<Animator>();
    catAnim->AddState("Bob", bob);
    catAnim->defaultState = "Bob";

    UIText* text =
        uibuild::Label(root, "LoadingText", {0.5f, 0.5f}, {0, -120}, {440, 60}, "Loading...", 40, Color::Hex(0xffe9a8));
    auto* pulse = text->gameObject()->AddComponent<Animator>();
    pulse->AddState("Pulse", AnimClips::Pulse(1.06f, 0.9f));
    pulse->defaultState = "Pulse";

    auto* ctrl = GameObject::Create("LoadingSceneController")->AddComponent<LoadingSceneController>();
    ctrl->loadingCanvas = canvas->gameObject();
}

// These values must match the initialisers in the header.
void LoadingSceneController::ResetStatics() {
    NextSceneName = "HomeScene";
    NeedGraphic = true;
}
