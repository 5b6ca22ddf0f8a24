/*
 * Creates the in-game overlay from a HudLayout chosen by the game mode, then stores the parts that
 * change during play in the two controllers. Parts the mode does without are still created and
 * then deactivated, so the controllers' pointers are set in each mode. The coin label is not
 * handed over: it polls the stored balance itself. A dump component on the root reports where the
 * parts ended up. The menu builder reads PauseButton and StarTargetFlags, so this overlay has to
 * be built before the menus.
 */
#include "scenes/GameSceneHUD.h"

#include <algorithm>
#include <set>
#include <string>

#include "art/MenuArt.h"
#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/EnginePrefs.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/StateDump.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "persistence/GlobalData.h"
#include "persistence/PrefKeys.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneController.h"
#include "scenes/HudLayout.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

// Keeps a label on the coin balance of the engine store, which purchases and
// rewards change from anywhere; a twice-a-second read is plenty for a HUD.
struct CoinBalanceLabel : lp::Component {
    void OnEnable() override {
        Refresh();
        InvokeRepeating("refresh", 0.5f, 0.5f, [this] { Refresh(); });
    }
    void Refresh() {
        if (auto* t = GetComponent<UIText>())
            t->text = std::to_string(lp::EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue));
    }
};

// The --dump-state member "hud": the bar and every part shown on it, as
// window-pixel rectangles [left, top, width, height], and whether the bar
// hides what lies behind it.
struct HudDump : lp::Component {
    // Set by BuildGameHUD after the component is added, so it can still be null when Awake runs;
    // Write checks for that.
    const UIImage* bar = nullptr;

    void Awake() override {
        lp::StateDump::Register("hud", [this](lp::JsonWriter& w) { return Write(w); });
    }
    // The registered callback holds this pointer, so it has to go when the component does.
    void OnDestroy() override { lp::StateDump::Unregister("hud"); }

    // Writes the smallest upright rectangle around the four corners, so a rotated part gets its
    // full extent. Corners are in canvas units; scaleFactor turns them into pixels, and without a
    // canvas they are taken as pixels already.
    static void Box(lp::JsonWriter& w, const RectTransform& rt) {
        const Canvas* canvas = rt.canvas();
        const float k = canvas ? canvas->scaleFactor() : 1.0f;
        Vector2 c[4];
        rt.GetCanvasCorners(c);
        float left = c[0].x, right = c[0].x, bottom = c[0].y, top = c[0].y;
        for (const Vector2& p : c) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        const float screenH = static_cast<float>(lp::Screen::height());
        // Canvas y grows upwards and window y downwards, hence the subtraction: with a scale of 2
        // and a screen 1920 pixels high, a top of 900 becomes 1920 - 1800 = 120.
        w.BeginArray().Number(left * k).Number(screenH - top * k).Number((right - left) * k).Number((top - bottom) * k);
        w.EndArray();
    }
    // Walks the tree depth first and writes one entry per name. Duplicate keys would make the JSON
    // object ambiguous, so the first part with a name wins, yet the children of a skipped
    // duplicate are still visited. An inactive object drops out with its whole subtree.
    static void Parts(lp::JsonWriter& w, const Transform* t, std::set<std::string>& seen) {
        for (int i = 0; i < t->childCount(); ++i) {
            const Transform* child = t->GetChild(i);
            const GameObject* g = child->gameObject();
            if (!g->activeInHierarchy()) continue;
            if (const auto* rt = g->GetComponent<RectTransform>(); rt && seen.insert(g->name).second) {
                w.Key(g->name);
                Box(w, *rt);
            }
            Parts(w, child, seen);
        }
    }
    // Returns false, with nothing written, until the bar is set. The walk starts at the
    // component's own object, the HUD root, so the fade on its separate canvas is not listed.
    bool Write(lp::JsonWriter& w) const {
        if (!bar) return false;
        w.BeginObject();
        w.Key("bar");
        Box(w, *bar->GetComponent<RectTransform>());
        w.Key("opaque").Bool(bar->color.a >= 1.0f && bar->gameObject()->activeInHierarchy());
        w.Key("parts").BeginObject();
        std::set<std::string> seen;
        Parts(w, transform(), seen);
        w.EndObject();
        w.EndObject();
        return true;
    }
};

using uibuild::Label;

// A rectangle where the layout puts a slot, hidden when the mode does without it.
RectTransform* Place(Transform* parent, const HudSlot& slot) {
    RectTransform* rt = uibuild::Rect(parent, slot.name, {slot.anchorX, 1}, slot.Anchored(), {slot.w, slot.h});
    // A hidden rectangle is still returned, so callers can add components to it and keep pointers.
    if (!slot.shown) rt->gameObject()->SetActive(false);
    return rt;
}

UIImage* SlotPanel(Transform* parent, const HudSlot& slot, Color color) {
    auto* img = Place(parent, slot)->gameObject()->AddComponent<UIImage>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// A screen wider than the layout's 540 gets a wider bar, never a gap at its sides.
void AcrossTheScreen(UIImage* img) {
    // Anchors at 0 and 1 span the parent, and sizeDelta is added to that span: left at 540 on a
    // canvas 720 wide, the bar would measure 1260. The y values stay as the slot set them.
    auto* rt = img->GetComponent<RectTransform>();
    rt->anchorMin.x = 0;
    rt->anchorMax.x = 1;
    rt->sizeDelta.x = 0;
}

UIText* SlotLabel(Transform* parent, const HudSlot& slot, const std::string& text, float fontSize, Color color,
                  TextAnchor align = TextAnchor::MiddleCenter) {
    UIText* t = Label(parent, slot.name, {slot.anchorX, 1}, slot.Anchored(), {slot.w, slot.h}, text, fontSize, color,
                      align);
    if (!slot.shown) t->gameObject()->SetActive(false);
    return t;
}

// Built on the first call and shared after that. The text pops to 1.2, settles at 0.4 s, stays
// opaque until 1.1 s and is gone at 1.5 s.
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
    // The mode is read once here, so it has to be set before the HUD is built.
    const HudLayout layout = HudLayout::For(static_cast<int>(GlobalData::gameMode));
    const Color caption = Color::Hex(0xbfd4ff);

    // Opaque: nothing of the field shows through, and the field is laid out below it.
    UIImage* topBar = SlotPanel(root, layout.bar, Color::Hex(0x0b1026));
    AcrossTheScreen(topBar);
    root->gameObject()->AddComponent<HudDump>()->bar = topBar;
    // The edge line covers the bar's last 3 units: a bar 120 high gets it from 117 to 120.
    AcrossTheScreen(SlotPanel(root, {"TopBarEdge", 0.5f, 0, layout.barHeight - 3, layout.bar.w, 3}, Color::Hex(0x3a4a8a)));

    SlotLabel(root, layout.scoreCaption, "SCORE", 16, caption);
    ctrl.txtScore = SlotLabel(root, layout.score, "0", 30, Color::Hex(0xffe9a8));
    // The star bar under the score, with a star mark at each star threshold;
    // the controller places the marks along it and lights the earned ones.
    HudSlot barBack = layout.starBar;
    // The backing copies the star bar's rectangle. Its own name keeps it apart in the dump, where
    // a second part of the same name would be left out.
    barBack.name = "StarBarBack";
    SlotPanel(root, barBack, Color::Hex(0x2a3566));
    UIImage* bar = SlotPanel(root, layout.starBar, Color::Hex(0xffd76a));
    bar->type = UIImage::Type::Filled;
    bar->fillMethod = UIImage::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    ctrl.Starbar = bar;
    for (size_t i = 0; i < 3; ++i) {
        // Starting offsets are -50, 0 and 50 from the bar's centre. The flags are children of the
        // bar, so they follow wherever it is laid out.
        RectTransform* flag = uibuild::Rect(bar->transform(), "StarFlag" + std::to_string(i), {0.5f, 0.5f},
                                            {-50.0f + 50.0f * static_cast<float>(i), 0},
                                            {layout.starSize, layout.starSize});
        auto* mark = flag->gameObject()->AddComponent<UIImage>();
        mark->sprite = MenuArt::BarStar(false);
        mark->raycastTarget = false;
        ctrl.StarTargetFlags[i] = flag;
    }

    SlotLabel(root, layout.levelCaption, layout.levelTitle, 16, caption);
    ctrl.txtLevelLabels.push_back(SlotLabel(root, layout.level, "", 32, Color::White()));
    SlotLabel(root, layout.kitsCaption, layout.kitsTitle, 16, caption);
    ctrl.txtTarget = SlotLabel(root, layout.kits, "0/0", 30, Color::Hex(0xa8ffc4));
    // The HUD shows the balance; the win and offer menus own the controller's coin label.
    SlotPanel(root, layout.coinIcon, Color::White())->sprite = MenuArt::Coin();
    SlotLabel(root, layout.coins, "0", 20, Color::Hex(0xffd76a), TextAnchor::MiddleLeft)
        ->gameObject()->AddComponent<CoinBalanceLabel>();

    RectTransform* pauseRect = Place(root, layout.pause);
    auto* pauseImg = pauseRect->gameObject()->AddComponent<UIImage>();
    pauseImg->color = Color::Hex(0x3a4a8a);
    auto* pauseText = pauseRect->gameObject()->AddComponent<UIText>();
    pauseText->text = "II";
    pauseText->fontSize = 30;
    // Text and image share one object; the image is the part meant to take the touch.
    pauseText->raycastTarget = false;
    scene.PauseButton = pauseRect->gameObject()->AddComponent<UIButton>();
    scene.PauseButton->interactable = false;

    UIText* ready =
        Label(root, "ReadyGoText", {0.5f, 0.5f}, {0, 40}, {480, 120}, "Ready? Go!", 72, Color::Hex(0xffd76a));
    auto* readyAnim = ready->gameObject()->AddComponent<Animator>();
    readyAnim->AddState("ReadyGoAppear", ReadyGoClip());
    ready->gameObject()->SetActive(false);
    ctrl.ReadyGoText = ready->gameObject();

    // This banner spans 70 units around -80, clear of the ready text's 120 around 40, so the two
    // do not overlap if both show.
    UIText* few = Label(root, "MovesLeftBanner", {0.5f, 0.5f}, {0, -80}, {480, 70}, "Few bubbles left!", 44,
                       Color::Hex(0xff9a7a));
    auto* fewAnim = few->gameObject()->AddComponent<Animator>();
    fewAnim->AddState("_10MoveLeftAppear", MovesLeftClip());
    few->gameObject()->SetActive(false);
    ctrl._10moveLeft = few->gameObject();

    // The field stays hidden behind the fade until the board has been built.
    GameObject* fadeCanvasObj = GameObject::Create("FadeCanvas");
    auto* fadeCanvas = fadeCanvasObj->AddComponent<Canvas>();
    // Above the HUD's 10, the lantern panel's 11 and the menus' 50, so the fade covers them all.
    fadeCanvas->sortingOrder = 100;
    RectTransform* fadeRect = uibuild::Rect(fadeCanvasObj->transform(), "Fade", {0.5f, 0.5f}, {0, 0}, {0, 0});
    fadeRect->StretchToParent();
    auto* fade = fadeRect->gameObject()->AddComponent<UIImage>();
    fade->color = Color::Hex(0x0e1430);
    // A cover faded to clear would otherwise still catch touches.
    fade->raycastTarget = false;
    auto* fadeAnim = fadeRect->gameObject()->AddComponent<Animator>();
    // State names describe the scene, not the cover: FadeIn takes the cover from opaque to clear,
    // and FadeOut uses the clip that makes an image appear.
    fadeAnim->AddState("FadeIn", AnimClip::Make("FadeIn", 0.4f).Alpha(0, 1).Alpha(0.4f, 0).Share());
    fadeAnim->AddState("FadeOut", AnimClips::FadeIn(0.4f));
    scene.FadeObject = fadeRect->gameObject();
}
