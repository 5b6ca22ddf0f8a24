/*
 * Start launches a sequence that waits splashSeconds, then loads HomeScene.
 */
#include "scenes/LoadingController.h"

#include "platform/Scene.h"

void LoadingController::Start() { StartSequence(ShowSplash()); }

lp::Sequence LoadingController::ShowSplash() {
    co_await lp::Wait{splashSeconds};
    lp::SceneManager::LoadScene("HomeScene");
}
