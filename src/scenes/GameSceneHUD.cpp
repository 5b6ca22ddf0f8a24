/*
 * Creates the in-game overlay and hands its changing parts to two controllers: score, stars,
 * level, target and banners go to the GameplayController, the pause button and the fade to the
 * GameSceneController. Those controllers work through the stored pointers afterwards, while the
 * coin label looks after itself by polling the saved balance. The HUD canvas sits at order 10 and
 * the fade on its own canvas at 100, so the fade covers the HUD. The two banners start inactive
 * and the pause button starts disabled.
 */
#include "scenes/GameSceneHUD.h"

#include <string>

#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/EnginePrefs.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "persistence/PrefKeys.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneController.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

// Keeps a label on the coin balance of the engine store, which purchases and
// rewards change from anywhere; a twice-a-second read is plenty for a HUD.
struct CoinBalanceLabel : lp::Component {
    // The first refresh is immediate; otherwise the label would show its placeholder "0" for half
    // a second before the repeating call begins.
    void OnEnable() override {
        Refresh();
        InvokeRepeating("refresh", 0.5f, 0.5f, [this] { Refresh(); });
    }
    // Looks for the UIText on its own object, so this component has to be added to the label
    // itself. Without a text there, it does nothing.
    void Refresh() {
        if (auto* t = GetComponent<UIText>())
            t->text = std::to_string(lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue));
    }
};

using uibuild::Label;

// Panels are decoration, so they ignore raycasts and cannot swallow a touch meant for something
// beneath them.
UIImage* Panel(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, Color color) {
    RectTransform* rt = uibuild::Rect(parent, name, anchor, pos, size);
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

std::shared_ptr<const AnimClip> ReadyGoClip() {
    static const auto clip = AnimClip::Make("ReadyGoAppear", 1.5f)
                                 .Scale(0, 0.0f)
                                 .Scale(0.25f, 1.2f, Ease::Out)
                                 .Scale(0.4f, 1.0f, Ease::InOut)
                                 .Alpha(0, 1)
                                 .Alpha(1.1f, 1)
                                 .Alpha(1.5f, 0, Ease::In)
                                 .Share();
    return clip;
}

// Same shape as the ready banner but slower: settled at 0.45 s and opaque until 1.8 s, it leaves
// about 1.35 s to read the text in mid-play.
std::shared_ptr<const AnimClip> MovesLeftClip() {
    static const auto clip = AnimClip::Make("_10MoveLeftAppear", 2.2f)
                                 .Scale(0, 0.0f)
                                 .Scale(0.3f, 1.15f, Ease::Out)
                                 .Scale(0.45f, 1.0f, Ease::InOut)
                                 .Alpha(0, 1)
                                 .Alpha(1.8f, 1)
                                 .Alpha(2.2f, 0, Ease::In)
                                 .Share();
    return clip;
}

}  // namespace

void BuildGameHUD(GameplayController& ctrl, GameSceneController& scene) {
    Transform* root = uibuild::ScreenCanvas("HUD", 10)->transform();
    const Vector2 top{0.5f, 1.0f};

    Panel(root, "TopBar", top, {0, -52}, {540, 104}, Color::Hex(0x0b1026, 200));
    ctrl.txtScore = Label(root, "Score", {0, 1}, {95, -34}, {170, 40}, "0", 32, Color::Hex(0xffe9a8));
    Label(root, "ScoreLabel", {0, 1}, {95, -8}, {170, 20}, "SCORE", 16, Color::Hex(0xbfd4ff));

    // The star bar under the score, with a flag for each star threshold.
    Panel(root, "StarBarBack", {0, 1}, {95, -72}, {150, 14}, Color::Hex(0x2a3566));
    // The filled bar has the same anchor, position and size as its dark backing and is created
    // after it. At fill 0 only the backing shows.
    RectTransform* barRect = uibuild::Rect(root, "Starbar", {0, 1}, {95, -72}, {150, 14});
    auto* bar = barRect->gameObject()->AddComponent<UIImage>();
    bar->type = UIImage::Type::Filled;
    bar->fillMethod = UIImage::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    bar->color = Color::Hex(0xffd76a);
    bar->raycastTarget = false;
    ctrl.Starbar = bar;
    // The flags are children of the bar and placed from its centre at x = -50, 0 and 50. On the
    // 150-wide bar that is one sixth, one half and five sixths of the way along. These are only
    // starting places; the controller keeps the rectangles in StarTargetFlags.
    for (size_t i = 0; i < 3; ++i) {
        RectTransform* flag = uibuild::Rect(barRect->transform(), "StarFlag" + std::to_string(i), {0.5f, 0.5f},
                                   {-50.0f + 50.0f * static_cast<float>(i), 12}, {14, 14});
        auto* star = flag->gameObject()->AddComponent<UIText>();
        star->text = "*";
        star->fontSize = 22;
        star->color = Color::Hex(0xfff2b0);
        star->raycastTarget = false;
        ctrl.StarTargetFlags[i] = flag;
    }

    // The level label is appended to a list, unlike the score and target labels, which are single
    // pointers. Its text is empty until the level is filled in.
    ctrl.txtLevelLabels.push_back(Label(root, "LevelLabel", top, {0, -30}, {160, 36}, "", 30, Color::White()));
    Label(root, "LevelCaption", top, {0, -60}, {160, 20}, "LEVEL", 16, Color::Hex(0xbfd4ff));
    ctrl.txtTarget = Label(root, "Target", {1, 1}, {-150, -34}, {110, 40}, "0/0", 30, Color::Hex(0xa8ffc4));
    Label(root, "TargetLabel", {1, 1}, {-150, -8}, {110, 20}, "KITS", 16, Color::Hex(0xbfd4ff));
    // The HUD shows the balance; the win and offer menus own the controller's coin label.
    Label(root, "Coins", {1, 1}, {-150, -74}, {110, 24}, "0", 20, Color::Hex(0xffd76a))
        ->gameObject()->AddComponent<CoinBalanceLabel>();

    RectTransform* pauseRect = uibuild::Rect(root, "PauseButton", {1, 1}, {-44, -48}, {64, 64});
    auto* pauseImg = pauseRect->gameObject()->AddComponent<UIImage>();
    pauseImg->color = Color::Hex(0x3a4a8a);
    auto* pauseText = pauseRect->gameObject()->AddComponent<UIText>();
    pauseText->text = "II";
    pauseText->fontSize = 30;
    pauseText->raycastTarget = false;
    scene.PauseButton = pauseRect->gameObject()->AddComponent<UIButton>();
    // The button starts disabled, so a tap cannot ask for a pause before other code enables it.
    scene.PauseButton->interactable = false;

    UIText* ready =
        Label(root, "ReadyGoText", {0.5f, 0.5f}, {0, 40}, {480, 120}, "Ready? Go!", 72, Color::Hex(0xffd76a));
    auto* readyAnim = ready->gameObject()->AddComponent<Animator>();
    readyAnim->AddState("ReadyGoAppear", ReadyGoClip());
    // Only the object is handed over, inactive, with its animation state already in place for when
    // the banner is shown.
    ready->gameObject()->SetActive(false);
    ctrl.ReadyGoText = ready->gameObject();

    UIText* few = Label(root, "MovesLeftBanner", {0.5f, 0.5f}, {0, -80}, {480, 70}, "Few bubbles left!", 44,
                       Color::Hex(0xff9a7a));
    auto* fewAnim = few->gameObject()->AddComponent<Animator>();
    fewAnim->AddState("_10MoveLeftAppear", MovesLeftClip());
    few->gameObject()->SetActive(false);
    ctrl._10moveLeft = few->gameObject();

    // The field stays hidden behind the fade until the board has been built.
    GameObject* fadeCanvasObj = GameObject::Create("FadeCanvas");
    auto* fadeCanvas = fadeCanvasObj->AddComponent<Canvas>();
    fadeCanvas->sortingOrder = 100;
    RectTransform* fadeRect = uibuild::Rect(fadeCanvasObj->transform(), "Fade", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretching replaces the zero size given above, so the fade covers the screen whatever its
    // shape.
    fadeRect->StretchToParent();
    auto* fade = fadeRect->gameObject()->AddComponent<UIImage>();
    fade->color = Color::Hex(0x0e1430);
    // The fade lies over everything on the HUD, so if it took raycasts it would block touches even
    // while fully transparent.
    fade->raycastTarget = false;
    auto* fadeAnim = fadeRect->gameObject()->AddComponent<Animator>();
    // The state names speak of the scene, not of the cover: FadeIn takes the cover from alpha 1 to
    // 0 and so reveals the field. That is why FadeOut uses a clip called FadeIn, which brings the
    // cover back.
    fadeAnim->AddState("FadeIn", AnimClip::Make("FadeIn", 0.4f).Alpha(0, 1).Alpha(0.4f, 0).Share());
    fadeAnim->AddState("FadeOut", AnimClips::FadeIn(0.4f));
    scene.FadeObject = fadeRect->gameObject();
}
