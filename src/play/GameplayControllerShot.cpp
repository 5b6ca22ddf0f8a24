// The throw, the shot itself, the triple shot's branch arrows and the super-aim dimming.

#include <algorithm>
#include <cmath>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "economy/BoosterManager.h"
#include "persistence/GlobalData.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Render.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "powers/Bottle.h"
#include "tutorial/TutorialController.h"

// The angle is in degrees from the positive x axis: 90 gives (0, 1 / _FlyingSpeedDiv), straight
// up, and 0 points right. The speed is the same at every angle, and a larger divisor makes the
// shot slower.
lp::Vector2 GameplayController::GetVelocity(float angle) const {
    const float r = (90 - angle) * lp::kPi / 180;
    return {std::sin(r) / _FlyingSpeedDiv, std::cos(r) / _FlyingSpeedDiv};
}

void GameplayController::PowerUp(int kind) {
    if (kind == 2) _arrowUpgraded = true;
}

// Blocks a shot while the loaded bubble is still travelling to its slot, while the delay after the
// last shot runs, or while the board moves. An empty slot does not block it, so callers check for
// that themselves.
bool GameplayController::CanShootNow() {
    return !((_loadedBubble && _loadedBubble->isMoving) || shootDelay > 0 || (_bubbleBoard && _bubbleBoard->IsMoving()));
}

// Releases the bubble partway through the throw animation, and keeps isThrowing set until the
// animation has had time to finish. The follow-up tutorials run only if SHOOT_COUNT is 1 at that
// point.
lp::Sequence GameplayController::WaitThrow(lp::Vector3 point) {
    co_await zeroPointTwo;
    Bubble::PlaySound("Throw");
    ShootBubble(point);
    if (_shootArrow) _shootArrow->transform()->SetEulerZ(90);
    UpdateArrow();
    co_await zeroPointThree;
    isThrowing = false;
    SetAnimation(BigCatState, stateIdx);
    if (SHOOT_COUNT == 1) {
        co_await zeroPointSix;
        if (TutorialController* t = TutorialController::instance) {
            const int level = GlobalData::GetCurrentLevel();
            t->ShowTutorial(level, TutorialAppear::laternFill);
            t->ShowTutorial(level, TutorialAppear::afterFirstThrow);
        }
    }
}

// Makes a side bubble for the triple shot. It comes from the template and not from the pool, so it
// does not use up the player's supply. Null means the template gave no Bubble, and the caller then
// skips that side.
Bubble* GameplayController::CopyShot(Bubble* source) {
    lp::GameObject* g = lp::Instantiate(bubbleTemplate, BoardAttachPoint);
    Bubble* b = g ? g->GetComponent<Bubble>() : nullptr;
    if (!b) {
        if (g) lp::GameObject::Destroy(g);
        return nullptr;
    }
    g->tag = source->gameObject()->tag;
    g->transform()->localScale = source->transform()->localScale;
    g->transform()->SetPosition(source->transform()->position());
    b->gameplayController = this;
    b->SetBubbleColor(source->ID, 0, false, 0, -1);
    // The copy carries the same powers as the shot it flies beside.
    static constexpr int kPowers[][2] = {{Bubble::EFFECT_FIRE, 5}, {Bubble::EFFECT_WATER, 6}, {Bubble::EFFECT_VINE, 7},
                                         {Bubble::EFFECT_SUN, 8}};
    // effectID is a set of bits, so a shot with both fire and water passes two of these tests and
    // gets both parts, 5 and 6.
    for (const auto& p : kPowers)
        if (source->effectID & p[0]) b->AttachFire2(p[1]);
    // Assigned last so that the copy ends up with exactly the source's bits, whatever attaching
    // the parts did to them.
    b->effectID = source->effectID;
    return b;
}

void GameplayController::ShootBubble(lp::Vector3 point) {
    // Tested again here because WaitThrow pauses before the shot, and the board or the slot may
    // have changed meanwhile.
    if (!CanShootNow()) return;
    // A badboon may have emptied the slot during the throw.
    if (!_loadedBubble) return;
    if (touchableArea) touchableArea->SetEnabled(false);
    // The balance of plus and minus bubbles is kept per shot; AddShootTrigger and
    // ReduceShootTrigger change it as this shot's hits are handled.
    minusAmount = 0;
    isShooting = true;
    if (bottles) bottles->EffectID = 0;
    if (isSuperAim && booster && _loadedBubble) StartSequence(ToogleBlurBubbles(true, 0));
    const float angle = AimAngle(point);
    if (_shootArrow) _shootArrow->transform()->SetEulerZ(angle);
    Bubble* shot = _loadedBubble;
    shot->velocity = GetVelocity(angle);
    shot->isMoving = true;
    ++shotsFired;
    // The small collider is added once, and only when a punch position has been set; zero stands
    // for none.
    if (!shot->GetComponent<lp::CircleCollider2D>() && !(ArrowController::punchPosition == lp::Vector3{0, 0, 0})) {
        auto* c = shot->gameObject()->AddComponent<lp::CircleCollider2D>(0.15f);
        c->SetOffset({0, -0.01f});
    }
    _flyingBubbles.push_back(shot);

    // Both side arrows must exist for a triple shot. Three bubbles then enter _flyingBubbles,
    // while shotsFired has gone up by one.
    if (_shootArrow1 && _shootArrow2) {
        const float a1 = GetArrow1Angle(angle), a2 = GetArrow2Angle(angle);
        _shootArrow1->transform()->SetEulerZ(a1);
        _shootArrow2->transform()->SetEulerZ(a2);
        for (float a : {a1, a2}) {
            Bubble* copy = CopyShot(shot);
            if (!copy) continue;
            InstallMotionCallback(copy);
            copy->velocity = GetVelocity(a);
            copy->isMoving = true;
            _flyingBubbles.push_back(copy);
        }
    }

    // The bubble now belongs to the flying list, and clearing the slot keeps it from being thrown
    // or recoloured as the loaded one.
    _loadedBubble = nullptr;
    needUpdateHUD = true;
    needUpdateRemainBubble = true;
    shootDelay = SHOOT_DELAY_TIME;
    // The side arrows serve one shot only. Their angles have been used above, so they can go now.
    DestroyBranchArrow();
    SetState(PlayState::ShotFired);
    NeedUpdateFlyingBubbles = true;
    // Every shot toggles the smoke clouds and counts towards the cannons' next firing.
    StartSequence(UpdateSmokeBubble());
    StartSequence(UpdateCannonBubble());
}

// Old arrows are removed first, so repeated calls don't pile them up. An arrow that cannot be made
// leaves its pointer null, and ShootBubble then fires a single bubble.
void GameplayController::CreateBranchArrow() {
    DestroyBranchArrow();
    if (!_shootArrow || !arrowTemplate) return;
    lp::Transform* main = _shootArrow->transform();
    ArrowController* made[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        lp::GameObject* g = lp::Instantiate(arrowTemplate, main->parent());
        ArrowController* a = g ? g->GetComponent<ArrowController>() : nullptr;
        if (!a) {
            if (g) lp::GameObject::Destroy(g);
            continue;
        }
        g->transform()->SetPosition(main->position());
        g->transform()->localScale = {1, 1, 1};
        g->transform()->SetEulerZ(main->eulerZ() + (i == 0 ? 30.0f : 0.0f));
        a->gameplayController = this;
        a->CreateDots();
        if (_loadedBubble) a->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
        made[i] = a;
    }
    _shootArrow1 = made[0];
    _shootArrow2 = made[1];
}

void GameplayController::DestroyBranchArrow() {
    // The loop goes over the addresses of the members so that it can clear them as well as destroy
    // the arrows.
    for (ArrowController** a : {&_shootArrow1, &_shootArrow2}) {
        if (*a) lp::GameObject::Destroy((*a)->gameObject());
        *a = nullptr;
    }
}

// With blur true it takes the dimming off the board's bubbles; with false it has the booster
// update colours for the loaded bubble.
lp::Sequence GameplayController::ToogleBlurBubbles(bool blur, float wait) {
    Bubble* remembered = _loadedBubble;
    // The bubble can be destroyed during the wait, so this reference is checked before the
    // remembered pointer is used again.
    lp::Ref<lp::GameObject> alive(remembered ? remembered->gameObject() : nullptr);
    if (wait > 0) co_await lp::Wait{wait};
    if (blur) {
        std::vector<Bubble*>* list = _bubbleBoard ? _bubbleBoard->GetBubbleList() : nullptr;
        if (!list) co_return;
        for (Bubble* b : *list) {
            if (!b || !b->IsBlured()) continue;
            lp::GameObject* part = b->ShowingPart.get();
            // On a locked or chained bubble the sprite to restore is the last child of the showing
            // part, not the part itself.
            if (part && (b->IsLock() || b->IsChain()) && part->transform()->childCount() > 0)
                part = part->transform()->GetChild(part->transform()->childCount() - 1)->gameObject();
            if (part)
                if (auto* r = part->GetComponent<lp::SpriteRenderer>()) r->color = lp::Color::White();
            b->SetIsBlured(false);
        }
    } else if (booster && alive) {
        lp::GameObject* part = remembered->ShowingPart.get();
        booster->UpdateColor(remembered->ID, part ? part->name : std::string(), remembered->effectID);
    }
}

// Wall events of the flying queue bubbles.
int GameplayController::onBubbleMove(lp::Vector3 position, Bubble* b) {
    // Returns 1 for the left wall, 2 for the right, 3 for the top, 4 for a lost shot and 0 for
    // free flight. The sides are tested first, so a bubble in a top corner reports a side wall.
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    if (position.x < LeftWall + half) return 1;
    if (position.x > RightWall - half) return 2;
    if (position.y > TopWall - half) return 3;
    // A fresh shot starts below the floor line going up; one that is on its way
    // down there (deflected, or fired downward by any path) is lost.
    if (position.y < BotWall - half && b && (b->isBounced || b->velocity.y < 0)) {
        isShooting = false;
        NeedExecutingBubbleList = true;
        b->isMoving = false;
        b->isForceKill = true;
        std::erase(_flyingBubbles, b);
        // Tested after the erase, so in a triple shot only the last bubble to leave the flying
        // list is recorded here.
        if (_flyingBubbles.empty() && _bubbleBoard) _bubbleBoard->_lastFlyingBubble = b;
        KillList.push_back(b);
        if (_bubbleBoard) _bubbleBoard->SetNeedUpdateBoard(true);
        return 4;
    }
    return 0;
}
