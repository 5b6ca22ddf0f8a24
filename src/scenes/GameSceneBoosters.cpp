/*
 * Builds the on-screen booster controls, the barrel sprite and the store of the game scene, and
 * stores pointers to them in the controller's BoosterManager. Taps on a button go to
 * BoosterManager::UseBooster with the button's slot object, while the store reaches play through
 * callbacks set at the end. The controller must already hold its booster when the build starts.
 */
#include "scenes/GameSceneBoosters.h"

#include <string>

#include "art/BoosterArt.h"
#include "economy/BoosterManager.h"
#include "economy/CartController.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "scenes/StoreBuilder.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

constexpr float kSize = 62;

// The sprite is centred on its parent, with pos as the offset. Pass catches as false for
// decoration, so that a tap falls through to the button underneath.
UIImage* Image(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite,
               bool catches) {
    auto* img = uibuild::Rect(parent, name, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->raycastTarget = catches;
    return img;
}

// One bar button: the slot (named for UseBooster), its face (named after the
// bar's field), the count badge, the buy badge and the count label.
GameObject* MakeButton(Transform* bar, BoosterManager& booster, const char* objectName, const char* faceName,
                       int kind) {
    // Every button is made at the same spot, (38, 180) from the bar's corner anchor; nothing in
    // this function spreads them out.
    RectTransform* rt = uibuild::Rect(bar, objectName, {0, 0}, {38, 180}, {kSize, kSize});
    GameObject* g = rt->gameObject();
    auto* slot = g->AddComponent<UIImage>();
    slot->sprite = BoosterArt::Slot();
    auto* button = g->AddComponent<UIButton>();
    // The lambda holds the manager by reference and the slot by pointer, so both must live as long
    // as the button can be pressed.
    button->onClick = [&booster, g] { booster.UseBooster(g); };
    UIImage* face = Image(rt->transform(), faceName, {0, 0}, {kSize - 12, kSize - 12}, BoosterArt::Icon(kind), true);
    auto* faceButton = face->gameObject()->AddComponent<UIButton>();
    // The face covers the middle of the slot (62 - 12 = 50 units a side) and catches taps itself,
    // so it needs its own handler. It passes the slot g, not the face, so UseBooster gets the same
    // object wherever the tap lands.
    faceButton->onClick = [&booster, g] { booster.UseBooster(g); };
    // Both badges share one corner position and the count label is drawn over them.
    Image(rt->transform(), "CountBadge", {22, 22}, {28, 28}, BoosterArt::CountBadge(), false);
    Image(rt->transform(), "BuyBadge", {22, 22}, {28, 28}, BoosterArt::BuyBadge(), false);
    uibuild::Label(rt->transform(), "Count", {0.5f, 0.5f}, {22, 23}, {28, 28}, "", 16, Color::White());
    return g;
}

}  // namespace

void BuildBoosterBar(GameplayController& ctrl) {
    // Without a booster manager the whole build is skipped, the barrel and the store included.
    BoosterManager* booster = ctrl.booster;
    if (!booster) return;
    booster->gamePlayController = &ctrl;
    Canvas* canvas = uibuild::ScreenCanvas("BoosterBar", 12);
    Transform* bar = canvas->transform();
    booster->anim = canvas->gameObject()->AddComponent<Animator>();
    booster->anim->AddState("Appear", AnimClips::Pop());
    booster->rainBow = MakeButton(bar, *booster, "RainbowBubble", "rainBow", 0);
    booster->superAim = MakeButton(bar, *booster, "SuperAim", "superAim", 1);
    booster->superSwap = MakeButton(bar, *booster, "SuperSwap", "superSwap", 2);
    booster->dragonBubble = MakeButton(bar, *booster, "DragonEgg", "dragonBubble", 3);
    booster->antiBadboon = MakeButton(bar, *booster, "AntiBadboon", "antiBadboon", 4);
    booster->antiDeath = MakeButton(bar, *booster, "AntiDeath", "antiDeath", 5);
    booster->antiLaternDrain = MakeButton(bar, *booster, "AntiLanternDrain", "antiLaternDrain", 6);
    // Hidden until the level start shows the bar.
    for (const auto& [button, key] : booster->Buttons()) button->SetActive(false);

    // The barrel under the waiting bubbles; Super Swap opens its third hole.
    GameObject* barrel = GameObject::Create("Barrel");
    // At x -1.8 the barrel sits between the two waiting positions of the scene builder, -1.45 and
    // -2.2.
    barrel->transform()->localPosition = {-1.8f, -4.42f, 0};
    auto* r = barrel->AddComponent<SpriteRenderer>();
    r->sprite = BoosterArt::Barrel(false);
    r->sortingOrder = -5;
    booster->barrel = barrel;
    // Index 0 is the open barrel and index 1 the normal one, which the renderer starts with.
    booster->sprites = {BoosterArt::Barrel(true), BoosterArt::Barrel(false)};

    CartController* cart = StoreBuilder::Build(CartController::GAME_SCENE);
    booster->shop = cart;
    cart->booster = booster;
    // Holds the controller by reference, so it must outlive any use of the store.
    cart->fillLantern = [&ctrl](int colour) { ctrl.UpdateBottleStatus(colour, true); };
    cart->addExtraShoot = [](int n) { GameplayController::AddExtraShoot(n); };
    // Looks the GameManager up on each call instead of keeping a pointer, and answers 0 when there
    // is none. With a target of 5 kits and a result of 2 it gives 3.
    cart->kitsLeft = [] {
        const GameManager* gm = GameManager::currentInstance;
        return gm ? gm->targetKit - gm->result : 0;
    };
}
