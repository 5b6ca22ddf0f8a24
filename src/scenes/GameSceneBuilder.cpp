#include "scenes/GameSceneBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplateManager.h"
#include "board/MapData.h"
#include "board/SpriteManager.h"
#include "art/BackgroundArt.h"
#include "art/KitArt.h"
#include "art/LauncherArt.h"
#include "audio/AudioClipManager.h"
#include "economy/BoosterManager.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/SkeletonAnimation.h"
#include "play/ArrowController.h"
#include "play/LauncherAim.h"
#include "play/LauncherView.h"
#include "powers/Bottle.h"
#include "scenes/GameSceneBoosters.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameSceneRandomizeControl.h"
#include "scenes/GameSceneHUD.h"
#include "scenes/GameSceneEffects.h"
#include "scenes/GameSceneLanterns.h"
#include "scenes/GameSceneMenus.h"
#include "scenes/GameSceneTutorial.h"
#include "scenes/SaveNotice.h"
#include "tutorial/TutorialController.h"
#include "persistence/GlobalData.h"
#include "platform/App.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/KeyboardControls.h"
#include "play/Kid.h"

using namespace lp;

namespace {

// Serves both the board and the controller as their bubble factory, so a component added here
// reaches the bubbles of both.
GameObject* MakeBubbleObject(Transform* parent) {
    GameObject* g = GameObject::Create("Bubble", parent);
    // KillID 0: a pop thaws frozen neighbours.
    g->AddComponent<Bubble>()->KillID = 0;
    return g;
}

// Given to the arrow as its DotObject factory; the sprite set here is the fourth index of the same
// dot art that fills colorPack.
GameObject* MakeDot(Transform* parent) {
    GameObject* g = GameObject::Create("Dot", parent);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = LauncherArt::Dot(4);
    r->sortingOrder = 4;
    return g;
}

// One aiming arrow: the arrow object turns, its dots and the extender sit below it.
GameObject* MakeArrow(Transform* parent) {
    // Used for the scene's own arrow and as the controller's arrowTemplate, so both have the same
    // structure. The gameplayController link is not set here; the scene's own arrow gets it from
    // the builder.
    GameObject* g = GameObject::Create("ShootArrow", parent);
    auto* arrow = g->AddComponent<ArrowController>();
    arrow->DotObject = MakeDot;
    for (int i = 0; i < 7; ++i) arrow->colorPack[static_cast<size_t>(i)] = LauncherArt::Dot(i);
    // Parts and extender hang below the arrow object, so turning that one transform turns them
    // all.
    arrow->partsContainer = GameObject::Create("Parts", g->transform());
    arrow->extender = GameObject::Create("Extender", arrow->partsContainer->transform());
    arrow->startPoint = g;
    // A quarter turn points the arrow's local x axis straight up the screen.
    g->transform()->localEulerZ = 90;
    return g;
}

// Plus and minus texts share this template, colour included; the caller has to fill in the words.
GameObject* MakeFlyingText(Transform* parent) {
    GameObject* g = GameObject::Create("FlyingText", parent);
    auto* t = g->AddComponent<TextMesh>();
    t->characterSize = 0.5f;
    t->color = Color::Hex(0xff6a5a);
    t->sortingOrder = 20;
    return g;
}

// The cradle the loaded bubble sits in, behind it, with the pointer that follows the aim.
void MakeCradle(Vector3 at, Transform* aim, SpriteRenderer* character) {
    GameObject* cradle = GameObject::Create("LauncherCradle");
    cradle->transform()->localPosition = {at.x, at.y, 0};
    auto* look = cradle->AddComponent<SpriteRenderer>();
    look->sprite = LauncherArt::Cradle();
    look->sortingOrder = -2;
    GameObject* pointer = GameObject::Create("LauncherPointer", cradle->transform());
    auto* pointerLook = pointer->AddComponent<SpriteRenderer>();
    pointerLook->sprite = LauncherArt::Pointer();
    pointerLook->sortingOrder = -3;
    auto* turn = cradle->AddComponent<LauncherAim>();
    turn->pointer = pointer->transform();
    turn->aim = aim;
    turn->character = character;
}

// The object has no parent, so the local position given is also its place in the world.
Transform* Anchor(const char* name, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->localPosition = at;
    return g->transform();
}

}  // namespace

GameplayController* BuildGameSceneObjects() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->localPosition = {0, 0, -10};
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Hex(0x0e1430);

    // The background rides with the camera so it fills the view during the pan.
    GameObject* bg = GameObject::Create("Background", camObj->transform());
    bg->transform()->localPosition = {0, 0, 10};
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sortingOrder = -100;
    auto* pick = bg->AddComponent<GameSceneRandomizeControl>();
    for (int i = 0; i < BackgroundArt::Count(); ++i) pick->Bgs.push_back([i] { return BackgroundArt::Background(i); });
    pick->Bg = bgr;
    // The saved-baby banner rides with the camera too, a little above the middle of the view.
    KitArt::MakeBabySavedBanner(camObj->transform())->transform()->localPosition = {0, 1.2f, 9};

    GameObject* content = GameObject::Create("BubbleContent");
    auto* templates = content->AddComponent<BubbleTemplateManager>();
    templates->InstallDefaultContent();
    // The kit a bubble carries is play's character.
    templates->KitTemplate = Kid::Create;
    templates->ArmCannons();
    content->AddComponent<SpriteManager>()->InstallDefaultContent();

    GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* booster = GameObject::Create("Booster")->AddComponent<BoosterManager>();
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    GameObject* anchor = GameObject::Create("BoardAttachPoint");

    GameObject* ctrlObj = GameObject::Create("GameSceneController");
    auto* ctrl = ctrlObj->AddComponent<GameplayController>();
    ctrlObj->AddComponent<KeyboardControls>();
    ctrl->BoardAttachPoint = anchor->transform();
    ctrl->booster = booster;
    ctrl->boardTemplate = [](Transform* parent) {
        GameObject* g = GameObject::Create("BubbleBoard", parent);
        g->AddComponent<BubbleBoard>()->bubbleTemplate = MakeBubbleObject;
        return g;
    };
    ctrl->bubbleTemplate = MakeBubbleObject;
    ctrl->plusTextTemplate = MakeFlyingText;
    ctrl->minusTextTemplate = MakeFlyingText;
    ctrl->arrowTemplate = MakeArrow;

    // The launcher row along the bottom of a portrait screen (the view is
    // 10 units high): the loaded bubble in the middle, the waiting ones to
    // its left with the bubbles-left counter, the cat and the lanterns to its right.
    ctrl->LoadedPosition = Anchor("LoadedPosition", {0, -3.8f, -1});
    ctrl->WaitingPosition = Anchor("WaitingPosition", {-1.45f, -4.3f, -1});
    ctrl->PosWaitingPosition = Anchor("PosWaitingPosition", {-2.2f, -4.45f, -1});

    GameObject* remain = GameObject::Create("RemainCounter");
    remain->transform()->localPosition = {-1.45f, -4.78f, -1};
    auto* remainText = remain->AddComponent<TextMesh>();
    remainText->characterSize = 0.3f;
    remainText->color = Color::Hex(0xffe9a8);
    remain->AddComponent<Animator>()->AddState("CounterText", AnimClips::Pop());
    ctrl->txtRemain = remainText;

    // The cat sits right of the cradle, wholly on screen above the bottom edge.
    GameObject* cat = GameObject::Create("Launcher");
    cat->transform()->localPosition = {1.1f, -4.2f, 0};
    auto* catRenderer = cat->AddComponent<SpriteRenderer>();
    catRenderer->sortingOrder = 1;
    auto* skeleton = cat->AddComponent<SkeletonAnimation>();
    LauncherView::SetDurations(*skeleton);
    cat->AddComponent<LauncherView>();
    ctrl->skeAnim = skeleton;


    // The swap area is made first so that a point inside both finds it, not the touchable area.
    GameObject* swap = GameObject::Create("SwapBubbleArea");
    swap->transform()->localPosition = ctrl->WaitingPosition->localPosition;
    ctrl->swapBubbleArea = swap->AddComponent<CircleCollider2D>(0.5f);
    ctrl->swapBubbleArea->SetTrigger(true);
    GameObject* touch = GameObject::Create("TouchableArea");
    touch->transform()->localPosition = {0, -2.6f, 0};
    ctrl->touchableArea = touch->AddComponent<BoxCollider2D>(Vector2{6.0f, 4.8f});
    ctrl->touchableArea->SetTrigger(true);

    GameObject* arrow = MakeArrow(nullptr);
    arrow->transform()->localPosition = ctrl->LoadedPosition->localPosition;
    ctrl->_shootArrow = arrow->GetComponent<ArrowController>();
    ctrl->_shootArrow->gameplayController = ctrl;
    MakeCradle(ctrl->LoadedPosition->localPosition, arrow->transform(), catRenderer);

    auto* scene = ctrlObj->AddComponent<GameSceneController>();
    scene->gamePlayController = ctrl;
    ctrl->gameSceneController = scene;
    BuildGameHUD(*ctrl, *scene);
    BuildBoosterBar(*ctrl);
    BuildLanternPanel(*ctrl, *templates);
    BuildEffectPlayer(*ctrl);
    BuildGameMenus(*ctrl, *scene);
    BuildTutorialOverlay(*tutorial, *ctrl, *scene);
    // Told across the foot of the screen once the level is over, never over the field in play.
    SaveNotice::Build(55, 23, [] { return GameplayController::Instance && GameplayController::Instance->gameEnded; });
    return ctrl;
}

void BuildGameScene() {
    static bool levelOptionApplied = false;
    const AppOptions& opts = CurrentOptions();
    if (!levelOptionApplied && opts.level) {
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(*opts.level);
    }
    levelOptionApplied = true;
    if (!GlobalData::DataLoaded) GlobalData::LoadLevelData();
    // A run that starts straight in a level has not passed the home screen.
    GlobalData::LoadTutorial();
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE && !GlobalData::IsLevelPlayable(GlobalData::GetCurrentLevel())) {
        Log::Error("GameScene: level " + std::to_string(GlobalData::GetCurrentLevel()) +
                   " could not be loaded (see the line above); quitting");
        std::fflush(nullptr);
        std::exit(1);
    }
    // As on the home screen and the map: the manager, and with it the stored
    // sound and music switches, is there from the level's first frame, not
    // only once something first makes a sound.
    AudioClipManager::GetInstance();
    BuildGameSceneObjects();
}
