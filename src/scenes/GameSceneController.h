#pragma once
// The scene controller of "GameScene": starts the level, owns the scene's
// menus (pause, settings, win, lose, rate, invite), decides where each exit
// goes and routes the back key.
//
// Pausing holds the whole scene still (lp::ScenePause): flights, falls, the
// field's and the kits' timed sequences, animations and physics wait where
// they are and continue from there on resume. The menus' canvas and this
// controller run on meanwhile.
//
// The implementation is split by concern:
//   GameSceneController.cpp       start-up, the frame step, the back key
//   GameSceneControllerPause.cpp  pausing, the pause and settings menus
//   GameSceneControllerExits.cpp  the rate and invite menus, leaving the scene

#include <functional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "play/IPlayScene.h"

namespace lp {
class UIButton;
}
class GameplayController;

class GameSceneController : public lp::Component, public IPlayScene {
public:
    /// The live controller of the scene; nullptr outside a game scene.
    static inline GameSceneController* instance = nullptr;
    /// Set when the scene is left; the next game scene plays "FadeOut" on its
    /// first frame and clears it.
    static inline bool needShowFade = false;

    GameplayController* gamePlayController = nullptr;
    /// Full-screen fade with the animator states "FadeIn" and "FadeOut".
    lp::GameObject* FadeObject = nullptr;
    /// The scene's music (the game tune when none is set).
    lp::AudioClipPtr gamebackgroundMusic;
    lp::UIButton* PauseButton = nullptr;
    /// Armed when the pause opens, consumed by the resume button.
    bool canClickOutsdie = false;
    /// The menus (each opens with "OpenCoinPopup" and closes with
    /// "HideCoinPopup") and the dimming layer behind them.
    lp::GameObject* PauseMenu = nullptr;
    lp::GameObject* OptionMenu = nullptr;
    lp::GameObject* WinMenu = nullptr;
    lp::GameObject* LoseMenu = nullptr;
    lp::GameObject* RateMenu = nullptr;
    lp::GameObject* InviteMenu = nullptr;
    lp::GameObject* PopupBackground = nullptr;
    /// What runs when the rate menu closes.
    std::function<lp::Sequence()> queuedCorountine;

    // ---- Called by the play logic ----
    /// Plays "FadeIn" on the fade object (the board has been built).
    void ShowGameScene() override;
    /// Shows the popup background and menu, and plays its opening.
    void ShowMenu(lp::GameObject* menu);
    /// The win or lose menu.
    void ShowMenu(Menu menu) override { ShowMenu(menu == Menu::Win ? WinMenu : LoseMenu); }
    /// Shows the rate menu; onHide runs when it closes.
    void ShowRateMenu(std::function<lp::Sequence()> onHide) override;
    /// Whether the pause button takes taps.
    void SetPauseInteractable(bool enable) override;

    // ---- Pausing ----
    /// Toggles the pause: the menu, the held scene, the music and the pause
    /// button. Pausing is refused before the level has started, after it has
    /// ended and while a tutorial step waits for the player.
    void PauseGame();
    /// Whether the game is paused now.
    bool IsPaused() const;
    /// Whether pausing would be accepted now.
    bool CanPause() const;
    /// The pause button: PauseGame 0.3 s later.
    void PauseButtonAction();
    /// The pause menu's resume button (once per opening of the pause).
    void ResumeButtonAction();
    /// The pause menu's close button and the back key: PauseGame 0.3 s later.
    void ClosePause();
    /// A press outside the pause panel: closes the pause once (PanelPause).
    void ClosePauseIfClickOutside();
    /// Whether a close or open of the pause is already on its way.
    bool PauseTogglePending() const;
    /// The pause menu gives way to the settings popup, and back.
    void OpenSetting();
    void CloseSetting();

    // ---- The rate and invite menus ----
    /// Hides the rate menu and runs what was queued.
    void HideRateMenu();
    /// The rate menu's accept: opens the rate link when there is one, stores
    /// "Rated" and flushes, then closes.
    void ShowRate();
    /// The lose menu gives way to the invite menu, and back.
    void ShowInviteMenu();
    void HideInviteMenu();

    // ---- Leaving ----
    /// Plays the level again through the loading scene (the level stays in GlobalData).
    void RestartLevel();
    /// "LevelSelect" in puzzle mode, "HomeScene" in endless mode.
    void GoToHomeScene();
    /// Queues the next level (at most the last) on the map and goes there.
    void NextLevel();
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// The back key: the first match of the scene's chain.
    void BackKey();
    /// Names of the menus and popups open now, for the state dump.
    std::vector<std::string> OpenPopups() const;

    ~GameSceneController() override;
    std::string TypeName() const override { return "GameSceneController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsOpen(const lp::GameObject* menu);
    /// Plays an animator state on a menu, if it has an animator.
    static void PlayState(lp::GameObject* menu, const char* state);
    void ResetPauseButtonScale();
    /// Out-animation on from; 0.5 s later from hides and to opens.
    void SwapPopup(lp::GameObject* from, lp::GameObject* to);
    lp::Sequence SwapPopupSequence(lp::GameObject* from, lp::GameObject* to);
    lp::Sequence HidePauseMenuSequence();
    /// Closes menu ("HideCoinPopup"), and 0.55 s later opens then.
    lp::Sequence HandOverSequence(lp::GameObject* menu, lp::GameObject* then);
    void SchedulePauseToggle();

    lp::SequenceHandle hidePause_;
    bool swapping_ = false;
};
