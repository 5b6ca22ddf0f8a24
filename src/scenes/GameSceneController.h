#pragma once
// The scene controller of "GameScene". For now it starts the level when the
// scene starts, fades the scene in once the field is built and holds the
// pause button; the menus and exits arrive with the scene flow.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace lp {
class UIButton;
}
class GameplayController;

class GameSceneController : public lp::Component {
public:
    static inline GameSceneController* instance = nullptr;

    GameplayController* gamePlayController = nullptr;
    /// Full-screen fade with the animator states "FadeIn" and "FadeOut".
    lp::GameObject* FadeObject = nullptr;
    lp::UIButton* PauseButton = nullptr;

    /// Plays "FadeIn" on the fade object.
    void ShowGameScene();
    /// Whether the pause button takes taps.
    void SetPauseInteractable(bool enable);

    ~GameSceneController() override;
    std::string TypeName() const override { return "GameSceneController"; }

protected:
    void Awake() override { instance = this; }
    void Start() override;
};
