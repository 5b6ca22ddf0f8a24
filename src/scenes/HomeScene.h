#pragma once
// The home screen: the game's front door. Play goes to the level map (or
// straight into level 1 for a player who has not won it yet), the endless
// button starts endless mode when the game has it, the settings menu holds
// the sound and music switches, the rate button opens the app's store page,
// and the back key closes the open popup or, with none open, quits. The
// first time it starts in a run it loads every level and the tutorial list.

#include "economy/Configurations.h"
#include "platform/Component.h"

namespace lp {
class GameObject;
class RectTransform;
class UIText;
}  // namespace lp
class NuvoAdsController;

class HomeScene : public lp::Component {
public:
    /// The home screen now loaded, or null.
    static inline HomeScene* home = nullptr;
    /// The full-screen promotion shows at most once a run.
    static inline bool EnterFirstTime = true;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    lp::GameObject* OptionMenu = nullptr;
    lp::GameObject* EndlessButton = nullptr;
    /// The best endless score and longest stage, under the buttons (hidden
    /// until there is a record, or without endless mode).
    lp::UIText* EndlessRecord = nullptr;
    /// Where the promotion surfaces put their buttons (more apps, free coins).
    lp::RectTransform* PromoAnchor = nullptr;
    Configurations::State state = Configurations::State::NOTHING;
    /// The promotion surfaces of the screen (full-screen advertisement, more apps, free coins).
    NuvoAdsController* promotions = nullptr;

    void PlayHome();
    void GotoLevelScene();
    void StartEndlessMode();
    void ShowOptionMenu();
    void HideOptionMenu();
    void ShowRate();
    /// The back key, by state.
    void BackPress();

    /// The link of the app's own page in the app store.
    static std::string RateLink();
    /// Builds the screen's objects in the current scene.
    static void Build();

    ~HomeScene() override;
    std::string TypeName() const override { return "HomeScene"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    lp::Sequence HideOptionMenuLater();
    void ShowEndlessRecord();
};
