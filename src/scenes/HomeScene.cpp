#include "scenes/HomeScene.h"

#include "platform/Input.h"
#include "platform/Time.h"

void HomeScene::Update() {
    if (lp::Input::BackPressed()) lp::Application::Quit();
}
