// Points and the star bar, the combo popup, the kit counter and the
// announcement of a level's end. The victory and defeat sequences live in
// GameplayControllerVictory.cpp and GameplayControllerDefeat.cpp.

#include <algorithm>
#include <string>
#include <vector>

#include "board/IBubbleBoard.h"
#include "persistence/GlobalData.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/SkeletonAnimation.h"
#include "platform/StateDump.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/IPlayScene.h"
#include "play/Kid.h"
#include "play/MovingQueue.h"
#include "play/WorldBox.h"

namespace {
// A step per frame, not per second: an empty bar needs about 167 frames to fill (1 / 0.006).
constexpr float kStarBarStep = 0.006f;  // fill per frame
}

// Adds the points and sets scale, the fill the star bar climbs to. With a third target of 10000, a
// score of 5000 gives 5000 / 10720 + 0.055, about 0.52. Reaching the target gives about 0.99, and
// the cap of 1 is met roughly 1.3% above it. The check for a positive target also prevents a
// division by zero.
void GameplayController::GiveBubblePoint(int point) {
    GameManager* gm = GameManager::currentInstance;
    if (gm) gm->CurrentScore += point;
    needUpdateHUD = true;
    if (gm && GlobalData::gameMode == GlobalData::PUZZLE_MODE && gm->StarTargets[2] > 0)
        scale = static_cast<float>(gm->CurrentScore) / (static_cast<float>(gm->StarTargets[2]) * 1.072f);
    if (scale > 0) scale += 0.055f;
    if (scale > 1) scale = 1;
    // One StarBarProcess runs at a time. It reads scale anew each frame, so a running one picks up
    // the raised goal.
    if (!isRunningStarBar) StartSequence(StarBarProcess());
}

// Raises the bar step by step until it meets scale, starting stars whose target the score has
// reached. Stars follow the score itself, not the fill, so one can appear before the bar gets to
// its mark.
lp::Sequence GameplayController::StarBarProcess() {
    isRunningStarBar = true;
    for (;;) {
        const float fill = Starbar ? Starbar->fillAmount() : scale;
        if (fill >= scale) break;
        if (const GameManager* gm = GameManager::currentInstance) {
            for (int k = 0; k < 3; ++k) {
                lp::GameObject* star = StarDisplayGame[static_cast<size_t>(k)];
                if (gm->CurrentScore >= gm->StarTargets[static_cast<size_t>(k)] && star && !star->activeSelf()) {
                    StartSequence(ShowStarBar(k));
                    // At most one star is started per frame; if a jump in score passes two
                    // targets, the second waits for a later pass.
                    break;
                }
            }
        }
        if (!Starbar) break;
        Starbar->SetFillAmount(fill + kStarBarStep);
        co_await lp::NextFrame{};
    }
    // Cleared on the way out so that the next GiveBubblePoint can start the bar again.
    isRunningStarBar = false;
}

// Expects k from 0 to 2. Activating the star also marks it as shown, since StarBarProcess skips
// stars that are already active.
lp::Sequence GameplayController::ShowStarBar(int k) {
    lp::GameObject* star = StarDisplayGame[static_cast<size_t>(k)];
    if (!star) co_return;
    star->SetActive(true);
    if (auto* a = star->GetComponent<lp::Animator>()) a->Play("Appear");
    co_await zeroPointTwentyFive;
    if (!Particle) co_return;
    // The burst is drawn in the star's own overlay, so it is made under the star.
    lp::GameObject* burst = lp::Instantiate(Particle, star->transform());
    if (burst) lp::GameObject::Destroy(burst, 0.8f);
}

void GameplayController::GiveComboReward(bool drop, int size) {
    (void)drop;
    (void)size;
    // The popup starts at a count of 2; a single hit only refreshes the HUD.
    if (const GameManager* gm = GameManager::currentInstance; gm && gm->ComboCount > 1) ShowComboPopup(gm->ComboCount);
    needUpdateHUD = true;
}

void GameplayController::SetComboCount(int count) {
    if (GameManager* gm = GameManager::currentInstance) gm->ComboCount = count;
}

// Shows the count at the centre and sends the display off to a random side. A combo that arrives
// while the last popup is moving is not queued, and the number on screen stays as it was.
void GameplayController::ShowComboPopup(int combo) {
    // A moving display means the previous popup is still on screen.
    if (!ComboDisplayer || (MoveControl && MoveControl->isMoving)) return;
    ComboDisplayer->SetActive(true);
    ComboDisplayer->transform()->localPosition = {0, 0, 0};
    if (FairyAnimator) FairyAnimator->Play("Appear");
    if (ComboNumText) ComboNumText->text = std::to_string(combo);
    // Either side is 6 units from the centre, with a height between -4 and 1.
    const float x = lp::Random::Range(0, 2) == 0 ? -6.0f : 6.0f;
    const float y = lp::Random::Range(-4.0f, 1.0f);
    if (MoveControl) MoveControl->moveTo({x, y, 0}, 1.0f, {0, 0, 0}, {}, 2.0f);
}

void GameplayController::AddRescuedKitBubble() {
    if (GameManager* gm = GameManager::currentInstance) gm->result += 1;
    needUpdateHUD = true;
}

// Advances the number on screen, which is separate from the result that AddRescuedKitBubble
// raises, so the two can differ for a while. With 3 shown out of 5 the text reads "3/5".
void GameplayController::UpdateTarget() {
    displayTarget += 1;
    const GameManager* gm = GameManager::currentInstance;
    if (txtTarget && gm) txtTarget->text = std::to_string(displayTarget) + "/" + std::to_string(gm->targetKit);
}

void GameplayController::IncreaseResource() {
    GameManager* gm = GameManager::currentInstance;
    if (!gm) return;
    gm->CurrentResource += 1;
    needUpdateHUD = true;
    // The comparison is >=, so in puzzle mode each resource gained beyond the requirement drops
    // the board again.
    if (GlobalData::gameMode == GlobalData::PUZZLE_MODE && gm->CurrentResource >= gm->RequiredResource && _bubbleBoard)
        _bubbleBoard->DropEveryThing();
}

// Acts only in puzzle mode. StartVictorySequence sets VictoryRunning as its first step, and that
// state is what turns away later calls.
void GameplayController::AnnounceVictory() {
    if (GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    // The board checks after every resolved turn; the sequence runs once.
    if (state_ == PlayState::VictoryRunning) return;
    gameEnded = true;
    if (gameSceneController) gameSceneController->SetPauseInteractable(false);
    StartSequence(StartVictorySequence());
}

// Ignored while either ending is running, so a defeat can't interrupt a victory.
// StartDefeatSequence undoes gameEnded and the pause lock if the player gets more bubbles.
void GameplayController::AnnounceDefeated() {
    if (state_ == PlayState::DefeatRunning || state_ == PlayState::VictoryRunning) return;
    gameEnded = true;
    if (gameSceneController) gameSceneController->SetPauseInteractable(false);
    StartSequence(StartDefeatSequence());
}

// Goes straight to the closing part of a defeat: no offer of bubbles, and neither the play state
// nor gameEnded is changed.
void GameplayController::ShowLoseMenu() { StartSequence(ShowLoseMenuSequence()); }

// The callbacks capture this and read live fields when a dump is made, so UnregisterScoreDump has
// to run before the controller is destroyed.
void GameplayController::RegisterScoreDump() {
    lp::StateDump::Register("shootScoredCount", [this](lp::JsonWriter& w) {
        w.Int(shootScoredCount);
        return true;
    });
    lp::StateDump::Register("shootDropedCount", [this](lp::JsonWriter& w) {
        w.Int(shootDropedCount);
        return true;
    });
    lp::StateDump::Register("kits", [this](lp::JsonWriter& w) {
        const GameManager* gm = GameManager::currentInstance;
        // Leaves before anything is written, so no half-open object is produced.
        if (!gm) return false;
        w.BeginObject();
        w.Key("rescued").Int(gm->result).Key("shown").Int(displayTarget).Key("target").Int(gm->targetKit);
        // Where each freed kit's picture is, world [left, bottom, width, height].
        w.Key("at").BeginArray();
        // Kits without a FREE child or a sprite renderer are skipped, so the array can be shorter
        // than KitList and its indexes need not match.
        for (const Kid* kit : KitList)
            if (const lp::SkeletonAnimation* free = kit->Children[Kid::FREE])
                if (const auto* look = free->GetComponent<lp::SpriteRenderer>()) WriteBox(w, WorldBox(*look));
        w.EndArray();
        w.EndObject();
        return true;
    });
    lp::StateDump::Register("stars", [this](lp::JsonWriter& w) {
        w.BeginObject();
        int shown = 0;
        // The conditional applies to the whole test, so a null star counts as 0. This counts stars
        // lit on the bar, while "won" is the number StartVictorySequence awarded.
        for (lp::GameObject* s : StarDisplayGame) shown += s && s->activeSelf() ? 1 : 0;
        w.Key("bar").Int(shown).Key("won").Int(wonStars).Key("coins").Int(wonCoins);
        w.EndObject();
        return true;
    });
}

// These keys must match the ones in RegisterScoreDump; a key added there but not here would keep a
// callback to a dead controller.
void GameplayController::UnregisterScoreDump() {
    for (const char* key : {"shootScoredCount", "shootDropedCount", "kits", "stars"}) lp::StateDump::Unregister(key);
}

// ---- Kits: the list of freed kits, which the end of a level reads ----

void GameplayController::AddKitToKitList(Kid* kit) {
    // Nulls and duplicates are turned away here. The other kit methods therefore use entries
    // unchecked, and GatherKits gives no kit two spots.
    if (kit && std::find(KitList.begin(), KitList.end(), kit) == KitList.end()) KitList.push_back(kit);
}

bool GameplayController::AnyKitFlying() const {
    return std::any_of(KitList.begin(), KitList.end(), [](const Kid* k) { return k->IsFlying(); });
}

void GameplayController::KitsCry() {
    for (Kid* kit : KitList) kit->Cry();
}

// Sends the freed kits to a row across the middle of the view. Half the view's width is the right
// edge's x minus the middle's; without a camera the middle is the origin and the half width 2.8.
void GameplayController::GatherKits() {
    const lp::Camera* cam = lp::Camera::main();
    const lp::Vector3 middle = cam ? cam->ViewportToWorldPoint({0.5f, 0.5f, 1}) : lp::Vector3{0, 0, 0};
    const float half = cam ? cam->ViewportToWorldPoint({1, 0.5f, 1}).x - middle.x : 2.8f;
    // Sorting a copy leaves KitList in the order the kits were added.
    std::vector<Kid*> kits = KitList;
    // Left to right as they stand, so that no two cross on their way.
    std::sort(kits.begin(), kits.end(),
              [](const Kid* a, const Kid* b) { return a->transform()->position().x < b->transform()->position().x; });
    const std::vector<lp::Vector3> spots =
        Kid::CelebrationSpots(static_cast<int>(kits.size()), half, middle.y + Kid::CELEBRATION_Y);
    // Spots are paired with kits by index, so CelebrationSpots must return at least one per kit.
    // Their x values are relative to the view's middle, which is why middle.x is added, while y
    // already includes middle.y.
    for (size_t i = 0; i < kits.size(); ++i) kits[i]->GoTo(spots[i] + lp::Vector3{middle.x, 0, 0}, 0.6f);
}
