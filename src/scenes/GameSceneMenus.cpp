/*
 * Builds what tells the player how a level is going and how it ended: finish banner, dimmed
 * backdrop, pause, win, lose and rate menus, the lit stars of the HUD bar and the combo label.
 * Parts that show results go to GameplayController, menus and backdrop to GameSceneController, and
 * the buttons made here call back into the latter. The HUD has to exist first, since its pause
 * button and star flags are extended here. Creation order on the shared canvas is also stacking
 * order, with later parts lying over earlier ones.
 */
#include "scenes/GameSceneMenus.h"

#include <string>

#include "art/MenuArt.h"
#include "persistence/GlobalData.h"
#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameplayController.h"
#include "play/MovingQueue.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameScenePauseMenus.h"
#include "scenes/MenuBuild.h"
#include "scenes/UiBuild.h"
#include "share/ShareScreenshot.h"

using namespace lp;

namespace {

const Vector2 kMid{0.5f, 0.5f};

using menubuild::Button;
using menubuild::Card;
using menubuild::Image;
using menubuild::Text;

// The star drops in: from 2.2 times its size down to 0.9 at 0.3 s, then back to 1.0, fading in
// during the first 0.15 s. One clip serves all the win stars.
std::shared_ptr<const AnimClip> StarAppear() {
    static const auto clip = AnimClip::Make("Appear", 0.45f)
                                 .Scale(0, 2.2f)
                                 .Scale(0.3f, 0.9f, Ease::In)
                                 .Scale(0.45f, 1.0f, Ease::Out)
                                 .Alpha(0, 0)
                                 .Alpha(0.15f, 1)
                                 .Share();
    return clip;
}

// Built anew per call because the clip carries the name passed in; a static one would keep the
// first name for both results.
std::shared_ptr<const AnimClip> Banner(const char* name) {
    return AnimClip::Make(name, 3.0f)
        .Scale(0, 0.0f)
        .Scale(0.35f, 1.15f, Ease::Out)
        .Scale(0.5f, 1.0f, Ease::InOut)
        .Alpha(0, 1)
        .Alpha(2.4f, 1)
        .Alpha(3.0f, 0, Ease::In)
        .Share();
}

void BuildWinMenu(Transform* root, GameplayController& ctrl, GameSceneController& scene) {
    GameObject* menu = Card(root, "WinMenu", {440, 560}, true, "Level Complete!");
    Transform* m = menu->transform();
    Image(m, "Glow", {0, 150}, {380, 240}, MenuArt::Glow());
    // The empty slots go into the card and the earned stars into the root with the same offsets,
    // so they line up as long as the card sits at the root's centre. Moving the card means moving
    // the stars too.
    const Vector2 at[] = {{-122, 140}, {0, 168}, {122, 140}};
    const float sizes[] = {118, 150, 118};
    for (size_t i = 0; i < 3; ++i) {
        Image(m, "StarSlot" + std::to_string(i), at[i], {sizes[i], sizes[i]}, MenuArt::Star(false));
        // The earned stars sit above the card, not in it, so the card's opening does not fade them.
        UIImage* star = Image(root, "WinStar" + std::to_string(i), at[i], {sizes[i], sizes[i]}, MenuArt::Star(true));
        star->gameObject()->AddComponent<Animator>()->AddState("Appear", StarAppear());
        // Being outside the card, the stars do not hide with it and have to be hidden by
        // themselves.
        star->gameObject()->SetActive(false);
        ctrl.StarDisplay[i] = star->gameObject();
    }
    Text(m, "ScoreLabel", {0, 52}, {300, 26}, "SCORE", 22, Color::Hex(0xbfd4ff));
    ctrl.txtWinScore = Text(m, "Score", {0, 16}, {360, 52}, "0", 46, Color::Hex(0xffe9a8));
    Image(m, "CoinIcon", {-58, -48}, {54, 54}, MenuArt::Coin());
    ctrl.coinNumber = Text(m, "Coins", {26, -48}, {150, 44}, "0", 36, Color::Hex(0xffd76a));
    // The button actions hold a reference to scene, so it has to outlive the menus.
    Button(m, "NextButton", {0, -132}, {290, 92}, 0, "Next", [&scene] { scene.NextLevel(); });
    Button(m, "RetryButton", {-98, -222}, {186, 76}, 1, "Retry", [&scene] { scene.RestartLevel(); });
    Button(m, "MapButton", {98, -222}, {186, 76}, 2, "Map", [&scene] { scene.GoToHomeScene(); });
    // The card reaches 280 units below its centre, so at -330 the share button is centred outside
    // its lower edge.
    ShareScreenshot::AddButton(m, kMid, {0, -330});
    scene.WinMenu = menu;
}

void BuildLoseMenu(Transform* root, GameSceneController& scene) {
    GameObject* menu = Card(root, "LoseMenu", {440, 560}, false, "Out of Bubbles");
    Transform* m = menu->transform();
    Image(m, "Glow", {0, 110}, {300, 240}, MenuArt::Glow());
    Image(m, "SadKit", {0, 110}, {170, 170}, MenuArt::SadFace());
    Text(m, "Message", {0, -8}, {400, 40}, "The kits are still waiting!", 28, Color::Hex(0xffe9a8));
    Text(m, "Hint", {0, -46}, {400, 30}, "Try again and set them free", 22, Color::Hex(0xbfd4ff));
    Button(m, "RetryButton", {0, -132}, {290, 92}, 0, "Retry", [&scene] { scene.RestartLevel(); });
    // The caption is fixed when the menu is built, so the mode has to be set by then; both
    // captions lead to the same call.
    Button(m, "MapButton", {-98, -222}, {186, 76}, 2,
           GlobalData::gameMode == GlobalData::PUZZLE_MODE ? "Map" : "Home", [&scene] { scene.GoToHomeScene(); });
    Button(m, "InviteButton", {98, -222}, {186, 76}, 1, "Invite", [&scene] { scene.ShowInviteMenu(); });
    scene.LoseMenu = menu;
}

void BuildRateMenu(Transform* root, GameSceneController& scene) {
    GameObject* menu = Card(root, "RateMenu", {440, 440}, true, "Enjoying it?");
    Transform* m = menu->transform();
    // Five stars 68 apart run from -136 to 136, centred on the card; no action is attached to
    // them.
    for (int i = 0; i < 5; ++i)
        Image(m, "Star" + std::to_string(i), {-136.0f + 68.0f * static_cast<float>(i), 90}, {64, 64},
              MenuArt::Star(true));
    Text(m, "Message", {0, 20}, {400, 64}, "Rate Lantern Pop\nand light up our day!", 26, Color::Hex(0xffe9a8));
    Button(m, "RateButton", {0, -70}, {270, 86}, 0, "Rate", [&scene] { scene.ShowRate(); });
    Button(m, "LaterButton", {0, -160}, {200, 70}, 2, "Later", [&scene] { scene.HideRateMenu(); });
    scene.RateMenu = menu;
}

// The stars of the in-game bar, one over each threshold flag, and their burst.
void BuildBarStars(GameplayController& ctrl) {
    for (size_t i = 0; i < 3; ++i) {
        RectTransform* flag = ctrl.StarTargetFlags[i];
        // Without a HUD flag there is nothing to cover, and that StarDisplayGame entry is left as
        // it was.
        if (!flag) continue;
        // As a child of its flag, with the same size, the lit star covers the unlit one and moves
        // along when the flag is placed.
        UIImage* star = Image(flag->transform(), "StarDisplayGame" + std::to_string(i), {0, 0}, flag->sizeDelta,
                              MenuArt::BarStar(true));
        star->gameObject()->AddComponent<Animator>()->AddState("Appear", AnimClips::Pop());
        star->gameObject()->SetActive(false);
        ctrl.StarDisplayGame[i] = star->gameObject();
    }
    // A factory: each call adds a new glow under the given parent, while the static clip is made
    // on the first call and shared.
    ctrl.Particle = [](Transform* parent) {
        UIImage* glow = Image(parent, "StarBurst", {0, 0}, {90, 90}, MenuArt::Glow());
        auto* a = glow->gameObject()->AddComponent<Animator>();
        static const auto burst =
            AnimClip::Make("Burst", 0.8f).Scale(0, 0.3f).Scale(0.8f, 1.6f, Ease::Out).Alpha(0, 1).Alpha(0.8f, 0).Share();
        a->AddState("Burst", burst);
        a->defaultState = "Burst";
        return glow->gameObject();
    };
}

// The combo display: a world-space label in the middle of the field that
// flies off to a side.
void BuildComboDisplay(GameplayController& ctrl) {
    GameObject* combo = GameObject::Create("ComboDisplayer");
    auto* label = combo->AddComponent<TextMesh>();
    label->text = "COMBO";
    label->characterSize = 0.32f;
    label->color = Color::Hex(0xffb3e6);
    label->sortingOrder = 30;
    // The number is a child of the label, so it moves, scales and hides along with it.
    GameObject* num = GameObject::Create("ComboNum", combo->transform());
    num->transform()->localPosition = {0, -0.45f, 0};
    auto* numText = num->AddComponent<TextMesh>();
    numText->characterSize = 0.5f;
    numText->color = Color::Hex(0xfff2b0);
    numText->sortingOrder = 30;
    auto* fairy = combo->AddComponent<Animator>();
    fairy->AddState("Appear", AnimClips::Pop());
    ctrl.ComboDisplayer = combo;
    ctrl.ComboNumText = numText;
    ctrl.FairyAnimator = fairy;
    ctrl.MoveControl = combo->AddComponent<MovingQueue>();
    combo->SetActive(false);
}

}  // namespace

void BuildGameMenus(GameplayController& ctrl, GameSceneController& scene) {
    Transform* root = uibuild::ScreenCanvas("Menus", 50)->transform();
    // The menus open, close and animate while the pause holds the rest of the scene.
    root->gameObject()->runsWhilePaused = true;

    // Sized so "Level Complete!" stays on a 540-wide screen at the pop's 1.15 peak.
    UIText* banner = Text(root, "FinishGame", {0, 60}, {520, 110}, "", 50, Color::Hex(0xffd76a));
    // One label serves both results, so its text starts empty and has to be set to suit the state
    // that is played.
    auto* bannerAnim = banner->gameObject()->AddComponent<Animator>();
    bannerAnim->AddState("Win", Banner("Win"));
    bannerAnim->AddState("Lose", Banner("Lose"));
    banner->gameObject()->SetActive(false);
    ctrl.FinishGameAnimator = bannerAnim;

    // Created after the banner and before the cards, so it dims the field and the banner but not
    // the menus.
    RectTransform* dim = menubuild::Rect(root, "PopupBackground", {0, 0}, {0, 0});
    dim->StretchToParent();
    auto* dimImg = dim->gameObject()->AddComponent<UIImage>();
    dimImg->color = Color(0.02f, 0.03f, 0.1f, 0.62f);
    dim->gameObject()->SetActive(false);
    scene.PopupBackground = dim->gameObject();

    BuildPauseMenus(root, scene);
    // Without a HUD pause button the menus are still built.
    if (scene.PauseButton) BuildPauseButton(scene.PauseButton->gameObject(), scene);
    BuildWinMenu(root, ctrl, scene);
    BuildLoseMenu(root, scene);
    BuildRateMenu(root, scene);
    BuildBarStars(ctrl);
    BuildComboDisplay(ctrl);
}
