#include "scenes/LoadingSceneController.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "scenes/UiBuild.h"

void LoadingSceneController::AsyncLoadScene(const std::string& name, bool needGraphic) {
    NextSceneName = name;
    NeedGraphic = needGraphic;
    lp::SceneManager::LoadScene("TransitionScene");
}

void LoadingSceneController::Awake() {
    if (loadingCanvas) loadingCanvas->SetActive(NeedGraphic);
    if (NextSceneName.empty()) {
        lp::Log::Error("TransitionScene: no scene was asked for; going home");
        NextSceneName = "HomeScene";
    }
    StartSequence(LoadNextScene());
}

lp::Sequence LoadingSceneController::LoadNextScene() {
    loading_ = lp::SceneManager::LoadSceneAsync(NextSceneName);
    if (!loading_) co_return;  // an unknown name, logged by the scene manager
    // Frame by frame until the loaded scene takes over (and ends this one).
    while (!loading_->isDone) co_await lp::NextFrame{};
}

void LoadingSceneController::Build() {
    lp::GameObject* cam = lp::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<lp::Camera>()->backgroundColor = lp::Color::Hex(0x0e1430);

    lp::Canvas* canvas = uibuild::ScreenCanvas("LoadingCanvas", 10);
    uibuild::Label(canvas->transform(), "LoadingText", {0.5f, 0.5f}, {0, 0}, {400, 60}, "Loading...", 40,
                   lp::Color::Hex(0xffd76a));
    auto* loader = lp::GameObject::Create("LoadingSceneController")->AddComponent<LoadingSceneController>();
    loader->loadingCanvas = canvas->gameObject();
}
