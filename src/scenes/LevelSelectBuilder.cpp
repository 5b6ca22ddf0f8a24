/*
 * Assembles the level map scene from code: the camera with its two components, the scrolling map
 * with its pages of level buttons, the top bar, the play and notice dialogs and the full-screen
 * fade. The helpers at the top make single pictures and buttons; the Build functions combine them
 * and store pointers to the results in LevelSelectController and BranchPairSetup, which work with
 * them afterwards. Taps come back through lambdas that call the controller or a SceneHooks
 * function. The order of the Build calls matters, because the dialogs use the promotion anchor
 * that the top bar creates.
 */
#include "scenes/LevelSelectBuilder.h"

#include <string>

#include "art/LauncherArt.h"
#include "art/MapArt.h"
#include "art/MenuArt.h"
#include "audio/AudioClipManager.h"
#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/LevelAdsController.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SceneHooks.h"
#include "scenes/SelectLevel.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

const Vector2 kMid{0.5f, 0.5f};

UIImage* Image(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite,
               bool catches = false, Vector2 anchor = kMid) {
    auto* img = uibuild::Rect(parent, name, anchor, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->raycastTarget = catches;
    return img;
}

// Makes an existing picture tappable. delay holds the action back after the tap, and a caller that
// wants an immediate answer passes 0, as the dialog's close button does.
UIButton* Button(UIImage* img, std::function<void()> action, float delay = 0.3f) {
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->onClick = std::move(action);
    b->actionDelay = delay;
    return b;
}

UIButton* PillButton(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int tint,
                     const std::string& label, std::function<void()> action) {
    UIImage* img = Image(parent, name, pos, size, MenuArt::Button(tint), true);
    // This must stay the pill's first child: BuildOffer fetches the price text with GetChild(0).
    uibuild::Label(img->transform(), "Label", kMid, {0, 3}, size, label, size.y * 0.42f, Color::White());
    return Button(img, std::move(action));
}

// Makes one of the four cloud clips. The top one starts oversized and the bottom one undersized,
// and both settle at scale 1; the out clips go back the other way. Top in, for example, goes from
// scale 1.25 to 1 in 0.45 seconds while its alpha reaches 1 at 0.4.
std::shared_ptr<const AnimClip> CloudClip(const char* name, bool in, bool top) {
    AnimClip clip = AnimClip::Make(name, 0.45f);
    const float from = top ? 1.25f : 0.8f;
    if (in)
        clip.Alpha(0, 0).Alpha(0.4f, 1, Ease::Out).Scale(0, from).Scale(0.45f, 1.0f, Ease::Out);
    else
        clip.Alpha(0, 1).Alpha(0.4f, 0, Ease::In).Scale(0, 1.0f).Scale(0.45f, from, Ease::In);
    return clip.Share();
}

// Makes button k of a page with the parts SelectLevel works on. It stands for no level yet: the
// number is blank, the stars are at zero and the lock is showing.
SelectLevel* MakeLevelButton(Transform* section, int k) {
    const Vector2 at = BranchPairSetup::ButtonLocal(k);
    UIImage* face = Image(section, "Level", at, {104, 104}, MapArt::LevelButton(false), true);
    UIButton* button = face->gameObject()->AddComponent<UIButton>();
    // The level plays its own tap once the map is ready for it.
    button->actionDelay = 0;
    button->playPressSound = false;
    auto* level = face->gameObject()->AddComponent<SelectLevel>();
    level->button = button;
    level->face = face;
    button->onClick = [level] { level->Select(); };
    level->MapName = uibuild::Label(face->transform(), "Number", kMid, {0, 2}, {100, 60}, "", 40, Color::White());
    level->StarContainer = Image(face->transform(), "Stars", {0, -58}, {110, 44}, MapArt::ButtonStars(0));
    for (int n = 0; n < 4; ++n) level->starOn[static_cast<size_t>(n)] = MapArt::ButtonStars(n);
    level->lockMark = Image(face->transform(), "Lock", {0, 0}, {46, 54}, MapArt::Padlock())->gameObject();
    level->brokenMark = Image(face->transform(), "Unavailable", {0, 0}, {60, 60}, MapArt::Unavailable())->gameObject();
    level->brokenMark->SetActive(false);
    return level;
}

// Lays out the objects of one page; ground, path and scenery get no sprite yet. Path, scenery and
// buttons are made in that order so that the buttons end up on top.
void MakeSection(Transform* map, Transform* lands, const std::string& name, BranchPairSetup::Section& s) {
    RectTransform* rt =
        uibuild::Rect(map, name, kMid, {0, 0}, {BranchPairSetup::PAGE_WIDTH, BranchPairSetup::PAGE_HEIGHT});
    s.root = rt->gameObject();
    // The land lies in a layer under every page, so a page's path and scenery
    // are never cut by the next page's land; a sliver of overlap hides the seam.
    s.ground =
        Image(lands, name + "Ground", {0, 0}, {BranchPairSetup::PAGE_WIDTH, BranchPairSetup::PAGE_HEIGHT + 4}, nullptr);
    s.path =
        Image(rt->transform(), "Path", {0, 0}, {BranchPairSetup::PAGE_WIDTH, BranchPairSetup::PAGE_HEIGHT}, nullptr);
    for (int i = 0; i < MapArt::MAX_DECOR; ++i)
        s.decor.push_back(Image(rt->transform(), "Scenery" + std::to_string(i), {0, 0}, {10, 10}, nullptr));
    for (int k = 0; k < BranchPairSetup::LEVELS_PER_PAGE; ++k)
        s.buttons[static_cast<size_t>(k)] = MakeLevelButton(rt->transform(), k);
}

void BuildMap(LevelSelectController& ctrl, BranchPairSetup& loader) {
    Canvas* view = uibuild::ScreenCanvas("MapView", 0);
    RectTransform* map = uibuild::Rect(view->transform(), "MapCanvas", kMid, {0, 0},
                                       {BranchPairSetup::PAGE_WIDTH, BranchPairSetup::PAGE_HEIGHT});
    ctrl.MapCanvas = map;
    // The land goes on below the first page, where the camera's lowest view reaches.
    Transform* lands = uibuild::Rect(map->transform(), "Lands", kMid, {0, 0}, {0, 0})->transform();
    // A plain strip of land one page lower than the first page's. Like the pages' grounds it is 4
    // units taller than a page, 2 over each edge, so the two overlap by 4 and no gap shows.
    UIImage* below = Image(lands, "GroundBelow", {0, -BranchPairSetup::PAGE_HEIGHT},
                           {BranchPairSetup::PAGE_WIDTH, BranchPairSetup::PAGE_HEIGHT + 4}, nullptr);
    below->color = MapArt::LandColour(-0.5f);
    MakeSection(map->transform(), lands, "FirstMap", loader.FirstMap);
    for (int i = 0; i < BranchPairSetup::SECTIONS; ++i) {
        BranchPairSetup::Section& s = loader.MapList[static_cast<size_t>(i)];
        MakeSection(map->transform(), lands, "MapList" + std::to_string(i), s);
        // Both have to be switched: the ground hangs under the lands layer, not under the page's
        // root, so hiding the root alone would leave its land visible.
        s.root->SetActive(false);
        s.ground->gameObject()->SetActive(false);
    }
    // Called once all sections have their objects, so whichever of them it touches, the pointers
    // are set.
    loader.SetupPage(0);

    UIImage* cloudTop = Image(map->transform(), "CloudTop", {0, 0}, {680, 960}, MapArt::CloudTop());
    // With the pivot at the bottom edge, setting the position places the lower rim of the cloud,
    // and the picture reaches 960 units up from there.
    cloudTop->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    loader.CloudTop = cloudTop->gameObject();

    UIImage* shine = Image(map->transform(), "Shine", {0, 0}, {170, 100}, MapArt::Shine());
    auto* shineAnim = shine->gameObject()->AddComponent<Animator>();
    shineAnim->AddState("Glow", AnimClips::Pulse(1.15f, 1.2f));
    shineAnim->defaultState = "Glow";
    ctrl.Shine = shine->GetComponent<RectTransform>();

    RectTransform* marker = uibuild::Rect(map->transform(), "SquirrelIcon", kMid, {0, 0}, {120, 120});
    // The marker's point is one unit above its button; the cat stands just below
    // it, on top of the button.
    UIImage* cat = Image(marker->transform(), "Cat", {0, -14}, {96, 96}, LauncherArt::Frame(LauncherArt::CALM, 2, 0));
    cat->preserveAspect = true;
    // The pulse is on the cat, not on the marker, so it never disturbs the marker's own position
    // and size while the marker is walked across the map.
    auto* catAnim = cat->gameObject()->AddComponent<Animator>();
    catAnim->AddState("Idle", AnimClips::Pulse(1.06f, 0.9f));
    catAnim->defaultState = "Idle";
    ctrl.SquirrelIcon = marker;

    loader.CurrentIcon = {MapArt::LevelButton(true), MapArt::LevelButton(false)};

    // Order 5 lies above the map at 0 and below the top bar at 10, so the clouds hide the map but
    // not the bar. The cover catches taps, which keeps level buttons from being pressed while it
    // is up.
    Canvas* clouds = uibuild::ScreenCanvas("CloudCanvas", 5);
    UIImage* cover = Image(clouds->transform(), "CloudWaitLoading", {0, 0}, {0, 0}, MapArt::CloudCover(), true);
    cover->GetComponent<RectTransform>()->StretchToParent();
    auto* coverAnim = cover->gameObject()->AddComponent<Animator>();
    coverAnim->AddState("CloudTopIn", CloudClip("CloudTopIn", true, true));
    coverAnim->AddState("CloudBotIn", CloudClip("CloudBotIn", true, false));
    coverAnim->AddState("CloudTopOut", CloudClip("CloudTopOut", false, true));
    coverAnim->AddState("CloudBotOut", CloudClip("CloudBotOut", false, false));
    cover->gameObject()->SetActive(false);
    loader.CloudWaitLoading = cover->gameObject();
}

void BuildTopBar(LevelSelectController& ctrl) {
    Canvas* gui = uibuild::ScreenCanvas("gui", 10);
    ctrl.gui = gui->gameObject();
    Transform* root = gui->transform();
    const Vector2 top{0.5f, 1};
    // The bar spans the screen's width, whatever its shape.
    RectTransform* bar =
        Image(root, "TopBar", {0, -60}, {20, 124}, MapArt::TopBar(), true, top)->GetComponent<RectTransform>();
    // Anchored to both side edges, the bar takes its width from the screen, and the 20 given above
    // is added to it, 10 units past each side. In height it runs from 2 units above the screen's
    // top to 122 below.
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};

    UIImage* back = Image(root, "BackButton", {-220, -50}, {80, 80}, MapArt::Icon("back"), true, top);
    Button(back, [&ctrl] { ctrl.BackToHomeScene(); });
    ctrl.BackButton = back->gameObject();

    // Each count reads left to right from just past its icon: the star total
    // ("900/900" at most) after the star, the balance after the coin.
    Image(root, "StarIcon", {-92, -50}, {58, 58}, MapArt::Icon("star"), false, top);
    // The label is placed by its centre, so its left edge is 8 - 62 = -54, 9 units past the star
    // icon's right edge at -63. The coin count starts at 130, 5 past its icon. Widening a label
    // moves its left edge unless x moves too.
    ctrl.StarCounterDisplay = uibuild::Label(root, "StarCounterDisplay", top, {8, -50}, {124, 50}, "0/900", 30,
                                             Color::Hex(0xffe9a8), TextAnchor::MiddleLeft);

    Image(root, "CoinIcon", {100, -50}, {50, 50}, MenuArt::Coin(), false, top);
    ctrl.FreeCoinRemainCoinText = uibuild::Label(root, "CoinText", top, {170, -50}, {80, 50}, "0", 30,
                                                 Color::Hex(0xffd76a), TextAnchor::MiddleLeft);
    UIImage* free = Image(root, "btFreeCoin", {240, -50}, {56, 56}, MapArt::Icon("plus"), true, top);
    // The hook is read at tap time, so it may be set after the map is built; while it is empty the
    // tap does nothing.
    Button(free, [] {
        if (SceneHooks::showFreeCoins) SceneHooks::showFreeCoins(3);
    });
    ctrl.btFreeCoin = free->GetComponent<UIButton>();

    UIImage* store = Image(root, "StoreButton", {220, -140}, {76, 76}, MapArt::Icon("store"), true, top);
    Button(store, [] {
        if (SceneHooks::openStore) SceneHooks::openStore(2);
    });
    ctrl.StoreButton = store->gameObject();

    // Anchored to the top left corner rather than the top middle. It has to exist before
    // BuildPlayDialog and the mapBuilt call, as both dereference it.
    ctrl.PromoAnchor = uibuild::Rect(root, "PromoAnchor", {0, 1}, {70, -150}, {100, 100});
}

// Builds one booster offer centred on x and fills item with the parts that change. Name,
// description and price start blank and the picture is a placeholder, because the kinds on offer
// are drawn later.
void BuildOffer(Transform* card, BoosterOffer& item, const std::string& name, float x, std::function<void()> buy) {
    Image(card, name + "Back", {x, -20}, {190, 200}, MenuArt::Glow());
    item.picture = Image(card, name + "Picture", {x, 30}, {96, 96}, MapArt::Booster(0));
    item.picture->preserveAspect = true;
    item.stock = uibuild::Label(card, name + "Stock", kMid, {x + 52, 64}, {60, 30}, "x0", 22, Color::White());
    item.name = uibuild::Label(card, name + "Name", kMid, {x, -22}, {190, 30}, "", 22, Color::Hex(0xffe9a8));
    item.desc = uibuild::Label(card, name + "Desc", kMid, {x, -50}, {190, 40}, "", 14, Color::Hex(0xdfe8ff));
    UIButton* b = PillButton(card, name + "Buy", {x, -106}, {160, 58}, 1, "", std::move(buy));
    item.buy = b;
    item.price = b->transform()->GetChild(0)->gameObject()->GetComponent<UIText>();
    // Moves the price 18 units left of centre to make room for the coin, which covers 27 to 61 on
    // the right. Only x is changed, so the price keeps the height the pill gave it, 3, which is
    // also the coin's.
    item.price->GetComponent<RectTransform>()->anchoredPosition.x = -18;
    Image(b->transform(), "Coin", {44, 3}, {34, 34}, MenuArt::Coin());
}

void BuildPlayDialog(LevelSelectController& ctrl) {
    Canvas* dialogs = uibuild::ScreenCanvas("Dialogs", 20);
    Transform* root = dialogs->transform();
    ctrl.levelAdsController = LevelAdsController::Build(ctrl.PromoAnchor->transform(), root);

    RectTransform* dim = uibuild::Rect(root, "ConfirmPlayMenu", kMid, {0, 0}, {0, 0});
    dim->StretchToParent();
    dim->gameObject()->AddComponent<UIImage>()->color = Color(0.02f, 0.03f, 0.1f, 0.62f);
    ctrl.ConfirmPlayMenu = dim->gameObject();

    UIImage* card = Image(dim->transform(), "ConfirmPlayPopup", {0, 0}, {460, 640}, MenuArt::Card(), true);
    // The animator sits on the card, so the backdrop stays still while the card pops. In the
    // notice below it sits on the backdrop and acts on the whole popup.
    AnimClips::AddPopupStates(*card->gameObject()->AddComponent<Animator>());
    ctrl.ConfirmPlayPopup = card->gameObject();
    Transform* m = card->transform();
    Image(m, "Ribbon", {0, 300}, {420, 128}, MenuArt::Ribbon(true));
    ctrl.LevelText = uibuild::Label(m, "LevelText", kMid, {0, 312}, {330, 60}, "Level 1", 40, Color::Hex(0xfff6dc));
    UIButton* close = Button(
        Image(m, "CloseButton", {200, 290}, {70, 70}, MapArt::Icon("close")), [&ctrl] { ctrl.ClosePlayDialog(); }, 0);
    (void)close;

    const Vector2 at[] = {{-110, 196}, {0, 216}, {110, 196}};
    const float sizes[] = {96, 120, 96};
    // Each earned star lies exactly over an empty one of the same size, and only the earned one is
    // switched. Hiding it reveals the slot: with the first two shown, the row reads two lit and
    // one empty.
    for (size_t i = 0; i < 3; ++i) {
        Image(m, "StarSlot" + std::to_string(i), at[i], {sizes[i], sizes[i]}, MenuArt::Star(false));
        ctrl.HighestStars[i] =
            Image(m, "HighestStar" + std::to_string(i), at[i], {sizes[i], sizes[i]}, MenuArt::Star(true))->gameObject();
        ctrl.HighestStars[i]->SetActive(false);
    }
    uibuild::Label(m, "OfferTitle", kMid, {0, 120}, {400, 36}, "Take a booster along?", 26, Color::Hex(0xffe9a8));
    BuildOffer(m, ctrl.Item1, "Item1", -104, [&ctrl] { ctrl.Item1_ShowBuyBoosterPopup(); });
    BuildOffer(m, ctrl.Item2, "Item2", 104, [&ctrl] { ctrl.Item2_ShowBuyBoosterPopup(); });
    for (int k = 0; k < 4; ++k) ctrl.helps[static_cast<size_t>(k)] = MapArt::Booster(k);

    Image(m, "CoinIcon", {-40, -164}, {44, 44}, MenuArt::Coin());
    ctrl.PlayDialogRemailCoinText = uibuild::Label(m, "PlayDialogRemailCoinText", kMid, {46, -164}, {120, 40}, "0", 30,
                                                   Color::Hex(0xffd76a), TextAnchor::MiddleLeft);
    ctrl.PlayButton = PillButton(m, "PlayButton", {0, -244}, {300, 100}, 0, "Play", [&ctrl] { ctrl.PlayGame(); });
    dim->gameObject()->SetActive(false);

    // Shares the canvas with the play dialog and comes after it, so it lies on top if both are
    // open.
    RectTransform* noticeDim = uibuild::Rect(root, "UnavailableNotice", kMid, {0, 0}, {0, 0});
    noticeDim->StretchToParent();
    noticeDim->gameObject()->AddComponent<UIImage>()->color = Color(0.02f, 0.03f, 0.1f, 0.62f);
    AnimClips::AddPopupStates(*noticeDim->gameObject()->AddComponent<Animator>());
    UIImage* noticeCard = Image(noticeDim->transform(), "NoticeCard", {0, 0}, {440, 360}, MenuArt::Card(), true);
    Image(noticeCard->transform(), "Mark", {0, 100}, {90, 90}, MapArt::Unavailable());
    ctrl.UnavailableText = uibuild::Label(noticeCard->transform(), "UnavailableText", kMid, {0, 0}, {400, 90}, "", 26,
                                          Color::Hex(0xffe9a8));
    PillButton(noticeCard->transform(), "OkButton", {0, -110}, {220, 80}, 2, "OK", [&ctrl] { ctrl.HideUnavailable(); });
    ctrl.UnavailableNotice = noticeDim->gameObject();
    ctrl.UnavailableNotice->SetActive(false);
}

// Builds the cover for scene changes at order 100, above the map, clouds, bar and dialogs.
void BuildFade(LevelSelectController& ctrl) {
    Canvas* fadeCanvas = uibuild::ScreenCanvas("FadeCanvas", 100);
    RectTransform* fadeRect = uibuild::Rect(fadeCanvas->transform(), "FadeInScene", kMid, {0, 0}, {0, 0});
    fadeRect->StretchToParent();
    auto* fade = fadeRect->gameObject()->AddComponent<UIImage>();
    fade->color = Color::Hex(0x0e1430);
    auto* anim = fadeRect->gameObject()->AddComponent<Animator>();
    // The state names speak of the scene, not of the cover: FadeIn takes the cover from opaque to
    // clear in 0.667 seconds, and FadeOut uses the clip that fades the cover in.
    anim->AddState("FadeIn", AnimClip::Make("FadeIn", 0.667f).Alpha(0, 1).Alpha(0.667f, 0).Share());
    anim->AddState("FadeOut", AnimClips::FadeIn(0.2f));
    ctrl.FadeInScene = fadeRect->gameObject();
}

}  // namespace

void BuildLevelSelect() {
    AudioClipManager::GetInstance();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x2a3566);
    auto* loader = cam->AddComponent<BranchPairSetup>();
    auto* ctrl = cam->AddComponent<LevelSelectController>();
    ctrl->mapLoader = loader;

    BuildMap(*ctrl, *loader);
    BuildTopBar(*ctrl);
    BuildPlayDialog(*ctrl);
    BuildFade(*ctrl);
    // Runs last, so the hook finds the whole scene in place.
    if (SceneHooks::mapBuilt) SceneHooks::mapBuilt(ctrl->PromoAnchor->transform());
}
