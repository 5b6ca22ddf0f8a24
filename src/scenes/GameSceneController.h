#pragma once
// The scene controller of "GameScene". For now it starts the level when the
// scene starts, fades the scene in once the field is built and holds the
// pause button; the menus and exits arrive with the scene flow.

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "play/IPlayScene.h"

namespace lp {
class UIButton;
}
class GameplayController;

class GameSceneController : public lp::Component, public IPlayScene {
public:
    static inline GameSceneController* instance = nullptr;

    GameplayController* gamePlayController = nullptr;
    /// Full-screen fade with the animator states "FadeIn" and "FadeOut".
    lp::GameObject* FadeObject = nullptr;
    lp::UIButton* PauseButton = nullptr;
    /// The menus (scene objects; each opens with "OpenCoinPopup") and the
    /// dimming layer behind them.
    lp::GameObject* WinMenu = nullptr;
    lp::GameObject* LoseMenu = nullptr;
    lp::GameObject* RateMenu = nullptr;
    lp::GameObject* PopupBackground = nullptr;
    /// What runs when the rate menu closes.
    std::function<lp::Sequence()> queuedCorountine;

    /// Shows the popup background and menu, and plays its opening.
    void ShowMenu(lp::GameObject* menu);
    /// The win or lose menu.
    void ShowMenu(Menu menu) override { ShowMenu(menu == Menu::Win ? WinMenu : LoseMenu); }
    /// Names of the menus and popups open now, for the state dump.
    std::vector<std::string> OpenPopups() const;
    /// Shows the rate menu; onHide runs when it closes.
    void ShowRateMenu(std::function<lp::Sequence()> onHide) override;
    /// Hides the rate menu and runs what was queued.
    void HideRateMenu();
    /// The rate menu's accept: opens the rate link when there is one, stores
    /// "Rated" and flushes, then closes.
    void ShowRate();
    /// Plays the level again (the level stays in GlobalData).
    void RestartLevel();
    /// The map: "LevelSelect" in puzzle mode, "HomeScene" in endless mode.
    void GoToHomeScene();
    /// Queues the next level (at most the last) on the map and goes there.
    void NextLevel();
    /// The level the map will offer next after NextLevel; -1 before any.
    static inline int ShowPlayDialogLevel = -1;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// Plays "FadeIn" on the fade object.
    void ShowGameScene() override;
    /// Whether the pause button takes taps.
    void SetPauseInteractable(bool enable) override;

    ~GameSceneController() override;
    std::string TypeName() const override { return "GameSceneController"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
