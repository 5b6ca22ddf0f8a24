// The shot queue: the pool, the three slots, loading and keeping the slot colours valid.

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "economy/BoosterManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/MovingQueue.h"

// Creates BUBBLE_SHOOT bubbles through CreateQueueBubble. CreateBubbleBullet compares the pool's
// size with that same number to recognise the first two draws, so changing the pool before them
// would shift the forced colours.
void GameplayController::InitPoolingBubble() {
    if (BUBBLE_SHOOT <= 0) return;
    for (int i = 0; i < BUBBLE_SHOOT; ++i) CreateQueueBubble();
}

// Adds one bubble to the pool, or logs an error and returns null with the pool unchanged, so no
// null entry gets in. The colour stays open until PlaceInSlot sets it when the bubble is drawn.
Bubble* GameplayController::CreateQueueBubble() {
    lp::GameObject* g = lp::Instantiate(bubbleTemplate, BoardAttachPoint);
    Bubble* b = g ? g->GetComponent<Bubble>() : nullptr;
    if (!b) {
        if (g) lp::GameObject::Destroy(g);
        lp::Log::Error(
            "GameplayController: the bubble template is missing or carries no Bubble; the queue has no bubble to add");
        return nullptr;
    }
    g->transform()->localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
    if (WaitingPosition) g->transform()->SetPosition(WaitingPosition->position());
    b->gameplayController = this;
    lstQueueBubble.push_back(b);
    return b;
}

// The delegate keeps raw pointers to the controller and the bubble, so it must not run once either
// of them is gone.
void GameplayController::InstallMotionCallback(Bubble* b) {
    b->SetMotionDelegate([this, b](lp::Vector3 p) { return onBubbleMove(p, b); });
}

// Readies a drawn bubble for its slot. The scale given in CreateQueueBubble is replaced by one
// that follows the board: a board scale of 0.5 gives half of BUBBLE_SCALE, and without a board the
// factor is 1.
void GameplayController::PlaceInSlot(Bubble* b, lp::Transform* anchor, int colour) {
    if (anchor) b->transform()->SetPosition(anchor->position());
    InstallMotionCallback(b);
    b->SetBubbleColor(colour, 0, false, 0, -1);
    b->UpdateEffectID(colour);
    b->gameObject()->tag = "flyingbubble";
    const float boardScale = _bubbleBoard ? _bubbleBoard->transform()->localScale.x : 1.0f;
    b->transform()->localScale = {boardScale * Bubble::BUBBLE_SCALE, boardScale * Bubble::BUBBLE_SCALE, 1};
}

// Draws from the back of the pool into the waiting slot, with the colour chosen by the pool's size
// before the draw. With BUBBLE_SHOOT at 30, size 30 takes the first forced colour and 29 the
// second; other sizes copy the ID in the post-waiting slot, or take a random colour if that slot
// is empty.
void GameplayController::CreateBubbleBullet(int id) {
    (void)id;
    if (!lstQueueBubble.empty()) {
        const int n = static_cast<int>(lstQueueBubble.size());
        const GameManager* gm = GameManager::currentInstance;
        int colour;
        if (n == BUBBLE_SHOOT && gm)
            colour = gm->forcedFirstBubble;
        else if (n == BUBBLE_SHOOT - 1 && gm)
            colour = gm->forcedSecondBubble;
        else if (_postWaitingBubble)
            colour = _postWaitingBubble->ID;
        else
            colour = _bubbleBoard ? _bubbleBoard->GetRandomColor() : 0;
        // A colour of -1 leaves the pool and the waiting slot as they are, so no bubble drops out
        // of the count.
        if (colour != -1) {
            Bubble* b = lstQueueBubble.back();
            lstQueueBubble.pop_back();
            _waitingBubble = b;
            PlaceInSlot(b, WaitingPosition, colour);
            MoveSlotBubble(b, WaitingPosition, 0.2f, {0, 0, 0});
        }
    }
    if (!lstQueueBubble.empty()) UpdateBarrel();
    needUpdateRemainBubble = true;
    needUpdateHUD = true;
}

// Fills the post-waiting slot from the pool while the booster's bubble queue is on. The bubble is
// set directly on its anchor, without a tween.
void GameplayController::UpdateBarrel() {
    // A post-waiting bubble already in its slot keeps it (it is not dropped from view).
    if (booster && booster->IsBubbleQueue() && !lstQueueBubble.empty() && !_postWaitingBubble) {
        Bubble* b = lstQueueBubble.back();
        lstQueueBubble.pop_back();
        _postWaitingBubble = b;
        PlaceInSlot(b, PosWaitingPosition, _bubbleBoard ? _bubbleBoard->GetRandomColor() : 0);
    }
    needUpdateRemainBubble = true;
    needUpdateHUD = true;
}

// Moves the waiting bubble into the loaded slot and refills behind it. With the bubble queue on
// and the pool not empty, the post-waiting bubble steps forward and UpdateBarrel draws its
// successor; otherwise CreateBubbleBullet draws straight into the waiting slot. With nothing
// waiting, no slot changes.
void GameplayController::LoadBubbleBullet() {
    if (!_waitingBubble) return;
    if (booster && booster->IsBubbleQueue() && !lstQueueBubble.empty()) {
        _loadedBubble = _waitingBubble;
        _waitingBubble = nullptr;
        MoveSlotBubble(_loadedBubble, LoadedPosition, 0.2f, {0, 2.5f, 0});
        if (_postWaitingBubble) {
            _waitingBubble = _postWaitingBubble;
            _postWaitingBubble = nullptr;
            MoveSlotBubble(_waitingBubble, WaitingPosition, 0.2f, {0, 0, 0});
            // The post-waiting slot must be cleared before this call, because UpdateBarrel fills
            // it only when it is null.
            UpdateBarrel();
        }
    } else {
        _loadedBubble = _waitingBubble;
        _waitingBubble = nullptr;
        MoveSlotBubble(_loadedBubble, LoadedPosition, 0.3f, {0, 2.5f, 0});
        if (!lstQueueBubble.empty()) {
            CreateBubbleBullet(-1);
        } else if (_postWaitingBubble) {
            // Once the pool is empty, a bubble left in the post-waiting slot still moves up, so it
            // can be fired too.
            _waitingBubble = _postWaitingBubble;
            _postWaitingBubble = nullptr;
            MoveSlotBubble(_waitingBubble, WaitingPosition, 0.2f, {0, 0, 0});
        }
    }
    RecolourDots();
    needUpdateBullet = true;
}

bool GameplayController::ExistInBubbleBoard(int ID) {
    std::vector<Bubble*>* list = _bubbleBoard ? _bubbleBoard->GetBubbleList() : nullptr;
    if (!list) return false;
    for (const Bubble* b : *list)
        if (b && b->ID == ID) return true;
    return false;
}

// Recolours slot bubbles whose colour has vanished from the board: if only IDs 1 and 3 remain, a
// waiting 2 is redrawn. Kinds that IsOwnShotKind accepts keep theirs. An empty board returns early
// and leaves needUpdateBullet set.
void GameplayController::UpdateBulletBubbles() {
    std::vector<Bubble*>* list = _bubbleBoard ? _bubbleBoard->GetBubbleList() : nullptr;
    if (!list || list->empty()) return;
    for (Bubble* b : {_postWaitingBubble, _waitingBubble, _loadedBubble})
        if (b && !_bubbleBoard->IsOwnShotKind(b->ID) && !ExistInBubbleBoard(b->ID)) b->SetBubbleColor(_bubbleBoard->GetRandomColor(), 0, false, 0, -1);
    RecolourDots();
    needUpdateBullet = false;
}

void GameplayController::RecolourDots() {
    if (!_loadedBubble) return;
    for (ArrowController* a : {_shootArrow, _shootArrow1, _shootArrow2})
        if (a) a->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
}

// Shots in flight count here but the pool does not, whereas BubblesLeft counts the pool and the
// slots but no flying bubbles.
bool GameplayController::HasAnyChance() const {
    return !_flyingBubbles.empty() || _loadedBubble || _waitingBubble || AddedShootBubble > 0;
}

int GameplayController::BubblesLeft() const {
    return static_cast<int>(lstQueueBubble.size()) + (_loadedBubble ? 1 : 0) + (_waitingBubble ? 1 : 0) +
           (_postWaitingBubble ? 1 : 0);
}

void GameplayController::AddExtraShoot(int n) {
    if (Instance) Instance->Add10ExtraShoot(n);
}

// Adds n bubbles, whatever the number in the name. A pool that is no longer empty is what makes
// StartDefeatSequence resume play after the offer.
void GameplayController::Add10ExtraShoot(int n) {
    for (int i = 0; i < n; ++i) CreateQueueBubble();
    needUpdateRemainBubble = true;
}

// Earlier sequences are stopped first, so two tweens never pull the same bubble to different
// places. Without an anchor the destination is the bubble's current position.
void GameplayController::MoveSlotBubble(Bubble* b, lp::Transform* anchor, float duration, lp::Vector3 arc) {
    if (!b) return;
    const lp::Vector3 destination = anchor ? anchor->position() : b->transform()->position();
    b->StopAllSequences();
    b->isMoving = true;
    // If the sequence can't start, the bubble jumps to its destination and isMoving is cleared
    // here, since no tween will do it.
    if (!b->StartSequence(TweenSlotBubble(b, destination, duration, arc))) {
        b->transform()->SetPosition(destination);
        b->isMoving = false;
    }
}

// The destination is fixed at the start, so an anchor that moves later is not followed. A bubble
// already within 0.05 of it, or a duration of 0, skips the loop and finishes at once.
lp::Sequence GameplayController::TweenSlotBubble(Bubble* b, lp::Vector3 destination, float duration, lp::Vector3 arc) {
    b->isMoving = true;
    lp::Transform* t = b->transform();
    const lp::Vector3 start = t->position();
    float elapsed = 0;
    while (lp::Vector3::Distance(t->position(), destination) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        t->SetPosition(MovingQueue::PositionAt(start, destination, arc, elapsed, duration));
        co_await lp::NextFrame{};
    }
    // The loop may stop up to 0.05 short or when time runs out, so the exact position is set here.
    t->SetPosition(destination);
    b->isMoving = false;
}

// Takes the slot by reference so that it ends up null, and BubblesLeft and HasAnyChance stop
// counting the destroyed bubble.
void GameplayController::HideSlot(Bubble*& slot) {
    if (!slot) return;
    slot->gameObject()->SetActive(false);
    lp::GameObject::Destroy(slot->gameObject());
    slot = nullptr;
}
