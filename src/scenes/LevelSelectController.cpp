/*
 * Runs the level map: it sets the camera and the marker, walks the marker to a newly unlocked
 * level, and opens the play dialog when one is queued. Class-wide values carry the requests, such
 * as NewUnlockedLevel and needShowPlayDialog, and the code that serves a request clears it. Start
 * either places the marker at once or hands over to SetPosition, which waits for FinishedSetup;
 * Update does nothing before that flag is set. LateUpdate then fits the map to wherever the camera
 * ended up. World positions are map units times mapScale, so placing things on the map divides by
 * it.
 */
#include "scenes/LevelSelectController.h"

#include <algorithm>
#include <cmath>

#include "ads/AdPlacements.h"
#include "audio/AudioClipManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "play/MovingQueue.h"
#include "promo/NuvoLib.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/SceneHooks.h"
#include "scenes/SelectLevel.h"

using namespace lp;

namespace {

// The shine sits a little above the button's centre, the marker one unit above it.
constexpr Vector3 kShineOffset{0, 0.015f, 0};
// The marker hops as it walks.
constexpr Vector3 kWalkArc{0, 0.9f, 0};
constexpr float kWalkSeconds = 1.0f;

}  // namespace

LevelSelectController::~LevelSelectController() {
    // Clears the pointer only if it is still this object, so a newer map that has already taken
    // over keeps its place.
    if (instance == this) instance = nullptr;
}

void LevelSelectController::ResetStatics() {
    StarCounter = 0;
    FinishedSetup = false;
    needUpdateStarCounterDisplay = false;
    QueuedLevel = 0;
    QueuedStar = 0;
    needShowPlayDialog = false;
    // Levels count from 1, so the highest button starts there, while -1 below stands for no button
    // or level.
    HighestButton = 1;
    newButtonPos = LastButtonPos = LastVisitLoc = {};
    newButtonID = -1;
    NewUnlockedLevel = -1;
    needUpdateMoveSquirrelIcon = false;
    needPlayFadeIn = false;
    LastVisit = -1;
    CurrentID = -1;
    Count = 0;
    AutoShowFreeCoinDone = false;
    NeedUpdateTouchInput = true;
}

// Queues the dialog; Update opens it once setup and walk are over. The level is clamped before its
// stars are read, so 0 becomes 1. A second call before the opening replaces the first.
void LevelSelectController::ShowPlayDialog(int level) {
    AudioClipManager::GetInstance()->PopupApprear();
    level = std::clamp(level, 1, BranchPairSetup::MAXLEVEL);
    QueuedLevel = level;
    QueuedStar = SelectLevel::StoredStars(level);
    needShowPlayDialog = true;
}

float LevelSelectController::CameraY() const { return transform()->position().y; }

void LevelSelectController::SetCameraY(float y) {
    Vector3 p = transform()->position();
    p.y = y;
    transform()->SetPosition(p);
}

void LevelSelectController::Awake() {
    instance = this;
    camera_ = GetComponent<Camera>();
    // The callbacks capture this, which is why OnDestroy has to unregister both names.
    StateDump::Register("map", [this](JsonWriter& w) {
        w.BeginObject();
        w.Key("cameraY").Number(CameraY());
        w.Key("livePages").BeginArray();
        if (mapLoader)
            for (int p : mapLoader->LivePages()) w.Int(p);
        w.EndArray();
        w.Key("marker").Int(CurrentID);
        w.Key("stars").Int(StarCounter);
        w.EndObject();
        return true;
    });
    StateDump::Register("popups", [this](JsonWriter& w) {
        w.BeginArray();
        for (GameObject* g : {ConfirmPlayMenu, UnavailableNotice})
            if (g && g->activeSelf()) w.String(g->name);
        w.EndArray();
        return true;
    });
}

void LevelSelectController::OnDestroy() {
    StateDump::Unregister("map");
    StateDump::Unregister("popups");
}

void LevelSelectController::Start() {
    // Free coins come from the remote configuration; without an offer the button stays away.
    if (btFreeCoin) btFreeCoin->gameObject()->SetActive(SceneHooks::FreeCoinsAvailable());
    if (StoreButton) StoreButton->SetActive(SceneHooks::HasStore());
    AdPlacements::LevelMapStart();

    // This is 1 on a screen whose width is 0.6 of its height. A 540 by 960 screen gives 540 / 576
    // = 0.9375, so the map shrinks to a scale of 0.009375.
    percentScale = static_cast<float>(Screen::width()) / (static_cast<float>(Screen::height()) * 0.6f);
    mapLoader->mapScale = 0.01f * percentScale;
    const float s = mapLoader->mapScale;
    // The camera's limits in world units. At percentScale 1 they are 336 and 0.35; at 0.9375 they
    // become 33575 * 0.009375, about 314.8, and 25 * 0.009375 + 0.35, about 0.58.
    maxCam = ((percentScale - 1) * 400 + 33600) * s;
    minCam = (percentScale - 1) * -400 * s + 0.35f;
    FinishedPositioning = false;

    mapLoader->SetLastPos();

    // With a new level to walk to, SetPosition does the placing, and the free-coin offer below is
    // skipped.
    if (NewUnlockedLevel != -1) {
        StartSequence(SetPosition());
        HideBanner();
        return;
    }
    // Without a last visit, the map opens on the highest button reached.
    SelectLevel* button = LastVisit == -1 ? mapLoader->GetButtonObject(HighestButton, true)
                                          : mapLoader->GetButtonObject(LastVisit, true);
    PlaceMarkerOn(button);
    SetCameraY(std::clamp(SquirrelIcon ? mapLoader->ButtonWorld(button).y + ICON_OFFSET.y : 0.0f, minCam, maxCam));
    FinishedPositioning = true;
    CamStartPosY = CameraY();
    // The free-coin offer on the first visit of a run and every few returns.
    const int rate = NuvoLib::Get().RateCondition();
    // With a rate of 3 the offer comes at Count 0, 3, 6 and so on. A rate of 0 leaves just the
    // first, and testing it beforehand avoids a division by zero.
    if ((Count == 0 || (rate > 0 && Count % rate == 0)) && SceneHooks::FreeCoinsAvailable() && SceneHooks::showFreeCoins) {
        AutoShowFreeCoinDone = true;
        SceneHooks::showFreeCoins(3);
    }
    mapLoader->LoadMap(true);
    FollowCamera();
    HideBanner();
}

void LevelSelectController::HideBanner() {
    // The map's top bar sits where the banner would.
    AdPlacements::LevelMapStarted();
}

// Moves shine and marker to the button, swaps the two buttons' faces and records the ID. A null
// button changes nothing. Dividing by s turns world into map units: at 0.01, a world y of 3
// becomes 300.
void LevelSelectController::PlaceMarkerOn(SelectLevel* button) {
    if (!button) return;
    const Vector3 at = mapLoader->ButtonWorld(button);
    const float s = mapLoader->mapScale;
    if (Shine) {
        Shine->gameObject()->SetActive(true);
        Shine->anchoredPosition = {(at.x + kShineOffset.x) / s, (at.y + kShineOffset.y) / s};
    }
    if (SquirrelIcon) SquirrelIcon->anchoredPosition = {(at.x + ICON_OFFSET.x) / s, (at.y + ICON_OFFSET.y) / s};
    // The old button gets its plain face back first; when it is the same button, that step is
    // skipped.
    if (IconPos && IconPos != button) IconPos->SetIcon(mapLoader->CurrentIcon[1]);
    button->SetIcon(mapLoader->CurrentIcon[0]);
    IconPos = button;
    CurrentID = button->ID;
}

Sequence LevelSelectController::SetPosition() {
    const float s = mapLoader->mapScale;
    // The play dialog waits for the walk, which waits for the pages.
    if (needUpdateMoveSquirrelIcon) FinishedMoveSquirrelIcon = false;
    // The map first opens where the player left it, so the walk is seen.
    if (SelectLevel* from = mapLoader->GetButtonObject(NewUnlockedLevel - 1, true)) PlaceMarkerOn(from);
    SetCameraY(std::clamp(LastButtonPos.y + ICON_OFFSET.y, minCam, maxCam));
    mapLoader->LoadMap(true);
    FollowCamera();
    // Pages load over several frames, and the walk must not start before its target is there.
    co_await WaitUntil{[] { return FinishedSetup; }};

    if (needUpdateMoveSquirrelIcon) {
        needUpdateMoveSquirrelIcon = false;
        // The walk starts once the fade has cleared.
        co_await Wait{0.7f};
        const Vector3 start = LastButtonPos + ICON_OFFSET;
        const Vector3 dest = newButtonPos + ICON_OFFSET;
        if (Shine) Shine->gameObject()->SetActive(false);
        // The loop runs 0.1 s longer than the walk, and min holds the time at kWalkSeconds, so the
        // marker rests on its goal and a long last frame can't carry it past.
        for (float t = 0; t < 1.1f; t += Time::deltaTime()) {
            const Vector3 p = MovingQueue::PositionAt(start, dest, kWalkArc, std::min(t, kWalkSeconds), kWalkSeconds);
            if (SquirrelIcon) SquirrelIcon->anchoredPosition = {p.x / s, p.y / s};
            // The camera keeps the marker in view as it goes (pages stay as they are).
            const float lineY = Vector3::Lerp(start, dest, std::min(t / kWalkSeconds, 1.0f)).y;
            // Follows the straight line between the buttons, not the hop, so the view doesn't bob
            // with the marker.
            SetCameraY(std::clamp(lineY, minCam, maxCam));
            co_await NextFrame{};
        }
        FinishedMoveSquirrelIcon = true;
    }
    // Puts the marker exactly on the new button, whether or not it walked, and brings back the
    // shine hidden for the walk.
    if (SelectLevel* to = mapLoader->GetButtonObject(newButtonID, true)) PlaceMarkerOn(to);
    SetCameraY(std::clamp(newButtonPos.y + ICON_OFFSET.y, minCam, maxCam));
    FinishedPositioning = FinishedMoveSquirrelIcon;
    CamStartPosY = CameraY();
    // The request is cleared only when the marker has arrived; LastVisit then makes the next Start
    // open on this level.
    if (FinishedPositioning) {
        NewUnlockedLevel = -1;
        LastVisit = newButtonID;
    }
    mapLoader->LoadMap(false);
}

Sequence LevelSelectController::FadeIn() {
    if (FadeInScene) {
        FadeInScene->SetActive(true);
        if (auto* a = FadeInScene->GetComponent<Animator>()) a->Play("FadeIn");
    }
    co_await Wait{0.667f};
    // The fade no longer takes taps once it has cleared.
    if (FadeInScene) FadeInScene->SetActive(false);
}

void LevelSelectController::Update() {
    if (!FinishedSetup) return;
    if (needPlayFadeIn) {
        needPlayFadeIn = false;
        StartSequence(FadeIn());
    }
    if (Input::BackPressed()) UpdateBackClick();
    if (needUpdateStarCounterDisplay) {
        if (StarCounterDisplay) StarCounterDisplay->text = std::to_string(StarCounter) + "/900";
        needUpdateStarCounterDisplay = false;
    }
    if (needShowPlayDialog && FinishedSetup && FinishedMoveSquirrelIcon) {
        // Lowered before the dialog opens, so one request opens it once.
        needShowPlayDialog = false;
        OpenPlayDialog();
    }
    SetRemainCoin(false);
    if (NeedUpdateTouchInput && !SceneHooks::StoreOpen()) UpdateTouchInput();
}

// Runs after Update, so the map is fitted to the camera's final position for the frame.
void LevelSelectController::LateUpdate() { FollowCamera(); }

void LevelSelectController::FollowCamera() {
    if (!MapCanvas || !camera_) return;
    if (!mapView_) mapView_ = MapCanvas->canvas();
    Canvas* canvas = mapView_;
    Camera* cam = camera_;
    if (!canvas) return;
    // Canvas units per world unit: the camera's view spans the canvas height.
    const float ppw = canvas->size().y / cam->viewHeight();
    const float scale = mapLoader->mapScale * ppw;
    MapCanvas->transform()->localScale = {scale, scale, 1};
    MapCanvas->anchoredPosition = {0, -CameraY() * ppw};
    mapLoader->ShowPagesInView(CameraY(), cam->orthographicSize);
}
