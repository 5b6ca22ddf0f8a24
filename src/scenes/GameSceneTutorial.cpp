/*
 * Builds the tutorial canvas, with a help box and arrow for pointing at things and a hidden set of
 * pictures on a panel, and fills the tutorial controller's fields with them. The controller
 * reaches play, the lanterns and the booster bar only through the callbacks set here, so it needs
 * none of those types itself. The callbacks keep the canvas, the booster bar and the gameplay
 * controller by pointer or reference, so these must live as long as the callbacks are used.
 * Booster steps also hand out a one-time free booster and report where its button is.
 */
#include "scenes/GameSceneTutorial.h"

#include <vector>

#include "art/BubbleArt.h"
#include "art/LanternArt.h"
#include "art/LauncherArt.h"
#include "art/ObstacleArt.h"
#include "art/TutorialArt.h"
#include "board/BubbleTemplateManager.h"
#include "economy/BoosterManager.h"
#include "economy/CoinManager.h"
#include "persistence/GlobalData.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/App.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameplayController.h"
#include "powers/Bottle.h"
#include "promo/PromoUi.h"
#include "scenes/GameSceneController.h"
#include "scenes/UiBuild.h"
#include "tutorial/TutorialController.h"

using namespace lp;

namespace {

// Adds a centre-anchored picture that keeps its proportions and takes no presses, so touches are
// not caught by the decoration. The image is returned so that a caller can change these defaults,
// as the picture frame does.
UIImage* Image(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite) {
    auto* img = uibuild::Rect(parent, name, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// One picture: a "before" group, the becomes mark and an "after" group.
struct Picture {
    const char* name;
    std::vector<std::shared_ptr<Sprite>> before, after;
};

// The order here becomes the order of TutorialIcon and of the picture names, and the names are
// also the ends of the holder objects' names.
std::vector<Picture> Pictures() {
    auto red = BubbleArt::Colour(1);
    return {
        {"Match3", {red, red, red}, {TutorialArt::Burst()}},
        {"Cloud", {SpecialArt::Cloud()}, {SpecialArt::CloudBurst()}},
        {"LanternDrain", {SpecialArt::LanternDrain()}, {LanternArt::Frame(1), TutorialArt::Cross()}},
        {"Gift", {SpecialArt::Gift()}, {BubbleArt::Colour(2), BubbleArt::Colour(0), BubbleArt::Colour(3)}},
        {"Smoke", {SpecialArt::SmokeCloud()}, {BubbleArt::Colour(0), BubbleArt::Colour(1)}},
        {"Cannon", {SpecialArt::Cannon()}, {BubbleArt::Colour(3), BubbleArt::Colour(2), BubbleArt::Colour(1)}},
    };
}

// A group of sprites side by side around x: one large, two or three smaller.
void Group(Transform* parent, const std::vector<std::shared_ptr<Sprite>>& sprites, float x) {
    const size_t n = sprites.size();
    const float size = n == 1 ? 110 : n == 2 ? 74 : 52;
    for (size_t i = 0; i < n; ++i) {
        // Offsets are centred on x with a step of nine tenths of the size, so neighbours overlap a
        // little. Three sprites of 52 stand at -46.8, 0 and 46.8, two of 74 at -33.3 and 33.3, and
        // a single one at 0.
        const float dx = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * size * 0.9f;
        Image(parent, "Part", {x + dx, 8}, {size, size}, sprites[i]);
    }
}

// Turns the centre of a canvas button into a world position, going from canvas to screen to world.
// Corners 0 and 2 are taken as opposite, so their mean is the centre. The depth is then set to 0,
// whatever the camera conversion gave. Without a button, canvas or main camera the result is the
// zero vector.
Vector3 ButtonWorld(GameObject* button) {
    auto* rt = button ? button->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    Camera* cam = Camera::main();
    if (!canvas || !cam) return {};
    Vector2 corners[4];
    rt->GetCanvasCorners(corners);
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector2 screen = canvas->CanvasToScreen(centre);
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    return w;
}

}  // namespace

// Finds the step's row by name, gives the stock at most once through CoinManager, then looks up
// the button. A known name also returns false when the bar or its button is absent, and
// buttonWorld is left untouched in each false case.
bool TutorialBoosterStep(BoosterManager* booster, const std::string& sui, Vector3& buttonWorld) {
    struct Kind {
        const char* sui;
        const char* stock;
        std::string_view promo;
        // A pointer to member, so the static table holds no object and is resolved against the bar
        // passed to each call.
        GameObject* BoosterManager::*button;
    };
    static const Kind kinds[] = {
        {"RainbowBubble", "rainbow", CoinManager::PROMOTION_RAINBOW, &BoosterManager::rainBow},
        {"PrecisionReticle", "superaim", CoinManager::PROMOTION_SUPERAIM, &BoosterManager::superAim},
        {"BubbleQueue", "superswap", CoinManager::PROMOTION_SUPERSWAP, &BoosterManager::superSwap},
        {"DragonBubble", "dragonegg", CoinManager::PROMOTION_DRAGONEGG, &BoosterManager::dragonBubble},
    };
    for (const Kind& k : kinds) {
        if (sui != k.sui) continue;
        GameObject* button = booster ? booster->*k.button : nullptr;
        // GiveOnce stands first in the condition, so the booster is granted even when there is no
        // bar to refresh. On later showings it fails, the refresh is skipped and only the position
        // is reported.
        if (CoinManager::GiveOnce(k.stock, k.promo) && booster && button) {
            booster->LoadBooster2();
            booster->UpdateBoosterItem(button, CoinManager::Stock(k.stock));
        }
        if (!button) return false;
        buttonWorld = ButtonWorld(button);
        return true;
    }
    return false;
}

void BuildTutorialOverlay(TutorialController& tut, GameplayController& ctrl, GameSceneController& scene) {
    // The steps teach the puzzle levels; an endless game (level 1 by number)
    // has none, its field would come down behind them.
    if (!CurrentOptions().noTutorials && GlobalData::gameMode != GlobalData::ENDLESS_MODE)
        tut.list = GlobalData::lstTutorial;
    // The overlay is built even when the list was not filled above, so the controller's fields are
    // set in every mode.
    Canvas* canvas = uibuild::ScreenCanvas("TutorialCanvas", 40);
    Transform* root = canvas->transform();

    // The help text: a box placed at the step's position, the arrows beside it.
    RectTransform* help = uibuild::Rect(root, "HelpContent", {0, 0}, {270, 480}, {400, 110});
    auto* box = help->gameObject()->AddComponent<UIImage>();
    box->sprite = TutorialArt::HelpBox();
    box->raycastTarget = false;
    tut.helpContent = help->gameObject();
    tut.txt = uibuild::Label(help->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {370, 96}, "", 24,
                             Color::Hex(0xfff6d8));
    // A factory rather than one object, so the controller can make more arrows under a parent it
    // chooses. The first arrow is made with it right below.
    tut.arrowTemplate = [](Transform* parent) {
        RectTransform* rt = uibuild::Rect(parent, "TutorialArrow", {0, 0}, {0, 0}, {54, 72});
        auto* img = rt->gameObject()->AddComponent<UIImage>();
        img->sprite = TutorialArt::Arrow();
        img->raycastTarget = false;
        rt->gameObject()->AddComponent<Animator>()->AddState("Bob", AnimClips::Pulse(1.12f, 0.6f));
        return rt->gameObject();
    };
    tut.arrow = tut.arrowTemplate(root);

    // The picture panel with its pictures, its text and the cat.
    RectTransform* panel = uibuild::Rect(root, "TutorialPanel", {0.5f, 0.5f}, {0, 40}, {420, 380});
    auto* card = panel->gameObject()->AddComponent<UIImage>();
    card->sprite = TutorialArt::Panel();
    card->raycastTarget = false;
    auto* anim = panel->gameObject()->AddComponent<Animator>();
    anim->AddState("CanvasScaleUp", AnimClips::Pop());
    anim->AddState("CanvasScaleDown", AnimClips::HideCoinPopup());
    tut.tutorial = panel->gameObject();
    std::vector<std::string> names;
    for (const Picture& p : Pictures()) {
        RectTransform* holder = uibuild::Rect(panel->transform(), std::string("Picture_") + p.name, {0.5f, 0.5f},
                                              {0, 60}, {360, 210});
        // The frame has to fill its 360 x 210 holder exactly, so the helper's proportion keeping
        // is switched off for it.
        Image(holder->transform(), "Frame", {0, 0}, {360, 210}, TutorialArt::PictureFrame())->preserveAspect = false;
        Group(holder->transform(), p.before, -100);
        Image(holder->transform(), "Becomes", {0, 8}, {54, 36}, TutorialArt::Becomes());
        Group(holder->transform(), p.after, 100);
        // Each picture starts hidden. Its object and its name are added in the same pass, so one
        // index fits both lists; keep the two together when changing this loop.
        holder->gameObject()->SetActive(false);
        tut.TutorialIcon.push_back(holder->gameObject());
        names.emplace_back(p.name);
    }
    tut.tutorialText = uibuild::Label(panel->transform(), "PanelText", {0.5f, 0.5f}, {0, -110}, {380, 90}, "", 24,
                                      Color::Hex(0x5a2a00));
    tut.tutorialText->outline = Color::Clear();
    tut.cat = Image(panel->transform(), "TutorialCat", {150, -185}, {150, 150},
                    LauncherArt::Frame(LauncherArt::WON, 2, 0))
                  ->gameObject();

    // The template manager may not exist yet, so the names also go to the controller directly.
    if (BubbleTemplateManager* tm = BubbleTemplateManager::_instance) tm->TutorialList = names;
    tut.pictureNames = names;
    // The manager is looked up on each call, not captured. A missing manager or an unknown key
    // gives an empty string.
    tut.textOf = [](const std::string& key) {
        const BubbleTemplateManager* tm = BubbleTemplateManager::_instance;
        auto t = tm ? tm->GetTutorialText(key) : std::nullopt;
        // Both the help box and the panel hold about thirty letters a line.
        return t ? promoui::Wrap(*t, 30) : std::string();
    };
    // The opposite way to ButtonWorld: world to screen to canvas, with the depth dropped. Without
    // a main camera the world x and y are passed through unscaled.
    tut.worldToCanvas = [canvas](Vector3 world) {
        Camera* cam = Camera::main();
        if (!cam) return Vector2{world.x, world.y};
        const Vector3 s = cam->WorldToScreenPoint(world);
        return canvas->ScreenToCanvas({s.x, s.y});
    };

    // Copied now, so the scene's pause button must be set before this function runs.
    tut.PauseButton = scene.PauseButton;
    tut.setShooting = [&ctrl](bool on) { ctrl.isShooting = on; };
    tut.fillLantern = [&ctrl](int type) { ctrl.UpdateBottleStatus(type, true); };
    // Both values are statics of Bottle, so they outlast this overlay.
    tut.markLanternShown = [](int level) {
        Bottle::isShowed = true;
        Bottle::lastLevel = level;
    };
    // The pointer is read once here, so a bar given to ctrl later would not be seen by the booster
    // steps.
    BoosterManager* booster = ctrl.booster;
    tut.boosterStep = [booster](const std::string& sui, Vector3& at) { return TutorialBoosterStep(booster, sui, at); };
}
