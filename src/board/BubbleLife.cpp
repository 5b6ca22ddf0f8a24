// A bubble's way off the field: unlocking, unlinking, points, the pop and
// the fall, and the smaller life sequences (thaw, gift, kit rescue, the
// death bubble's blast, the bonus shot at a win).

#include <algorithm>
#include <vector>

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/BubbleKinds.h"
#include "board/BubbleTemplateManager.h"
#include "board/IBubbleBoard.h"
#include "board/LanternHooks.h"
#include "board/PopEffects.h"
#include "persistence/GlobalData.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"

namespace {

// Added by CalculatePoint to the points of a bubble that carries a kit, whether it pops or falls.
constexpr int kKitBonus = 500;
constexpr int kBurstParticles = 10;

// Null in gives null out, so the result can go straight to PlayState, which skips a null animator.
lp::Animator* AnimatorOf(lp::GameObject* g) { return g ? g->GetComponent<lp::Animator>() : nullptr; }

void PlayState(lp::Animator* a, const char* state) {
    if (!a) return;
    a->SetEnabled(true);
    a->Play(state);
}

// Deactivates the direct children only; the object itself and its own renderer stay as they are.
void HideChildren(lp::GameObject* g) {
    if (!g) return;
    for (lp::Transform* child : g->transform()->children()) child->gameObject()->SetActive(false);
}

// Switches the renderers below g but not g's own, so the body can go on playing its clip while its
// children are gone.
void SetChildRenderers(lp::GameObject* g, bool enabled) {
    if (!g) return;
    for (lp::Transform* child : g->transform()->children()) {
        std::vector<lp::Renderer*> renderers;
        child->gameObject()->GetComponentsInChildren(renderers, true);
        for (lp::Renderer* r : renderers) r->SetEnabled(enabled);
    }
}

// A falling bubble passes through the field instead of bouncing off it.
void MakeCollidersTriggers(lp::GameObject* g) {
    std::vector<lp::Collider2D*> colliders;
    g->GetComponentsInChildren(colliders, true);
    for (lp::Collider2D* c : colliders) c->SetTrigger(true);
}

}  // namespace

// Turns a locked or chained bubble into the plain one it holds: dataValue becomes the ID, and the
// inner look moves from AccessoryPart to ShowingPart. Lock is 0 afterwards, so a second call in
// the same turn, from Kill or from another bubble's UnLockChildren, returns at once.
void Bubble::UnLock() {
    if (Lock <= 0) return;
    Lock = 0;
    ID = dataValue;
    lp::GameObject* lockLook = ShowingPart.get();
    if (lockLook) lockLook->transform()->localEulerZ = 0;
    if (lp::GameObject* inner = AccessoryPart.get()) {
        lp::Transform* t = inner->transform();
        // Moved out before the lock look is destroyed below, so that an inner look hanging from it
        // does not go with it. The pose is then reset, because a turn or scale taken from the lock
        // must not stay on the freed bubble.
        t->SetParent(transform(), false);
        t->localPosition = {0, 0, 0};
        t->localScale = {1, 1, 1};
        t->localEulerZ = 0;
        ShowingPart = inner;
        s_transform = t;
        anim = AnimatorOf(inner);
        firePart = waterPart = vinePart = sunPart = ShowingPart;
    }
    // With no inner look ShowingPart is still the lock look; it is then the only look there is and
    // must not be destroyed.
    if (lockLook && lockLook != ShowingPart.get()) {
        PlayState(AnimatorOf(lockLook), "LockBreak");
        lp::GameObject::Destroy(lockLook, 0.5f);
    }
    // The inner look is the body now. If it were still listed as the accessory, Kill and Drop
    // would hide it as a carried item.
    AccessoryPart = nullptr;
    a_transform = nullptr;
}

// Takes this bubble out of each neighbour's link list and leaves its own list as it is. Only a
// kill also acts on the neighbours: it thaws frozen ones and opens gifts. A plain unlink does
// neither.
void Bubble::DisconnectBubble(bool isKilled) {
    // While locked, the ID is the lock's code and the colour is in dataValue. A lock of code 19
    // holding 1 therefore thaws its neighbours to 1, not to 19.
    const int colour = Lock > 0 ? dataValue : ID;
    // Only an ordinary pop thaws: a bubble in the special list, with a power effect or with a
    // KillID leaves the ice alone.
    const bool thaws = isKilled && !isInSpecialList && effectID == 0 && KillID == 0;
    for (Bubble* n : linkedBubbles) {
        if (!n) continue;
        std::erase(n->linkedBubbles, this);
        if (!isKilled) continue;
        if (thaws && n->FrostedState == 1 && !n->isInSpecialList) {
            // Its ice is already breaking: this pop only picks the colour it ends in.
            if (n->ID != BubbleKind::Frozen)
                n->ID = colour;
            else
                n->StartSequence(n->Defrost(colour));
        }
        if (BubbleKind::IsGift(n->ID)) StartSequence(GetGift(n));
    }
}

// A pop is worth 10 for each bubble scored in the shot, capped at 70: a count of 3 gives 30, while
// 7 and 12 both give 70. A fall is worth 20 plus 40 for each one dropped, so a count of 2 gives
// 100, or 600 with a kit. Without a controller the counts are 0, which leaves 0 for a pop and 20
// for a fall.
int Bubble::CalculatePoint(lp::Vector3 lowestPosition, bool isUnlink, int count) {
    (void)lowestPosition;
    (void)count;
    const int kit = subID == SUB_KIT ? kKitBonus : 0;
    if (isUnlink) return 20 + kit + 40 * (gameplayController ? gameplayController->ShootDropedCount() : 0);
    const int scored = gameplayController ? gameplayController->ShootScoredCount() : 0;
    return scored > 7 ? 70 + kit : 10 * scored + kit;
}

// Runs a pop from start to end: the delay, the points, then whatever must open first (smoke cloud,
// lock), then one of three endings (forced, ordinary, power), and at last the object goes
// inactive. The order matters, since the later steps read the ID and look that the earlier ones
// leave behind.
lp::Sequence Bubble::Kill(lp::Vector3 lowestPosition, int killLength) {
    // Both flags are set before the first wait. Move loops while isMoving is true, so a flying
    // shot stops here and not after the delay.
    isMoving = false;
    markedToKill = true;
    // Staggers the pops of one group: a dieDelayCount of 4 waits 0.2 s, and 0 adds no delay.
    co_await lp::Wait{static_cast<float>(dieDelayCount) * 0.05f};

    BoardHost* ctrl = gameplayController;
    // Worked out after the delay, so it uses the controller's scored count as it stands at that
    // moment.
    const int points = CalculatePoint(lowestPosition, false, killLength);
    if (ctrl) ctrl->GiveBubblePoint(points);
    PopEffects::Points(transform()->position(), points);
    lp::GameObject* shown = ShowingPart.get();
    if (IsNormalID() && shown)
        if (auto* r = shown->GetComponent<lp::SpriteRenderer>()) origSprite = r->sprite;

    // Once every kit is rescued a death bubble pops like the others. Otherwise the sequence ends
    // here, after the points were given, and the object is not deactivated by the code below.
    if (ID == BubbleKind::Death && !(ctrl && ctrl->AllKitsRescued())) {
        // Popping a death bubble loses the level.
        co_await ActiveDeath();
        co_return;
    }
    // The cloud is the first child of the smoke look. One that is still showing fades out before
    // the pop; a hidden one costs no wait.
    if (IsSmoke() && shown && shown->transform()->childCount() > 0) {
        lp::GameObject* cloud = shown->transform()->GetChild(0)->gameObject();
        if (cloud->activeSelf()) {
            PlayState(AnimatorOf(cloud), "smoke_bubble_fade_out");
            co_await lp::Wait{0.9f};
            cloud->SetActive(false);
        }
    }
    // Opened before the endings below, so that they see the freed bubble's ID, look and animator.
    // The chained bubbles open alongside, as their sequence is started and not awaited.
    if (IsLock()) {
        UnLock();
        StartSequence(UnLockChildren());
    }

    // Read again because UnLock may have put the inner look in place and set the old one to be
    // destroyed.
    shown = ShowingPart.get();
    // A forced kill skips the branches below, so neither the carried item nor a power acts.
    if (isForceKill) {
        HideChildren(shown);
        if (shown)
            if (auto* r = shown->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(true);
        PlaySound("Pop");
        PlayState(anim, "Break");
    } else if (effectID < 1) {
        lp::GameObject* accessory = AccessoryPart.get();
        if (subID == SUB_BADBOON) {
            if (accessory) accessory->SetActive(false);
            // Run by the controller and not by this bubble, which goes inactive at the end of
            // Kill.
            if (ctrl) ctrl->RunSequence(ctrl->ReduceShootTrigger(transform()->position()));
            co_await zeroPointTwo;
        } else if (subID == SUB_PLUS) {
            if (accessory) accessory->SetActive(false);
            if (ctrl) ctrl->RunSequence(ctrl->AddShootTrigger(transform()->position()));
            co_await zeroPointTwo;
        } else if (subID == SUB_KIT) {
            // Not awaited: the kit's flight goes on while the bubble pops. The wait below holds
            // the pop back while CreateKid shows the face and detaches the kit.
            StartSequence(CreateKid(0.01f));
            co_await zeroPointSix;
        } else if (subID == SUB_LANTERN_FILLER) {
            if (accessory) accessory->SetActive(false);
            LanternHooks::PopLanternFill(ID, transform()->position());
        }
        // Read once more, since a Defrost running during the waits above may have replaced the
        // look.
        shown = ShowingPart.get();
        if (ID == BubbleKind::Cloud) {
            if (shown) {
                // Only the renderer is switched off. Deactivating the whole look would also hide
                // the burst, which is its child.
                if (auto* r = shown->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(false);
                if (shown->transform()->childCount() > 0) shown->transform()->GetChild(0)->gameObject()->SetActive(true);
            }
            co_await zeroPointFive;
        } else if (ID == BubbleKind::LanternDrain) {
            LanternHooks::DrainLanterns();
        }
        if (dataValue == BubbleKind::Morph || IsCannon()) HideChildren(shown);
        PlaySound("Pop");
        PlayState(anim, "Burst");
        PopEffects::Burst(transform()->position(), ID, kBurstParticles);
    } else {
        // The effect player shows the carried powers at work; without it the
        // bubble bursts like any other.
        if (effectHooks.powerPop) {
            co_await effectHooks.powerPop(*this);
        } else {
            PlayState(anim, "Burst");
            PopEffects::Burst(transform()->position(), ID, kBurstParticles);
        }
    }

    // The object stays active a little longer so that the clip and the sequences started above
    // have time to run.
    co_await lp::Wait{1.1f};
    gameObject()->SetActive(false);
}

// Runs a fall: points, a short flight under physics, then the break where it ended. Unlike Kill it
// has no branch for death bubbles, locks or powers, so a falling death bubble does not lose the
// level and a lock stays shut. A carried kit is still rescued; other accessories are just hidden
// after the fall.
lp::Sequence Bubble::Drop(lp::Vector3 lowestPosition, int dropLength) {
    isMoving = false;
    markedToKill = true;
    lp::GameObject* shown = ShowingPart.get();
    if (subID == SUB_KIT) StartSequence(CreateKid(0));
    // A bumper's colliders go off altogether, while those of other bubbles only become triggers
    // below.
    if (IsABounce() && shown) {
        std::vector<lp::Collider2D*> colliders;
        shown->GetComponentsInChildren(colliders, true);
        for (lp::Collider2D* c : colliders) c->SetEnabled(false);
    }
    if (IsSmoke() && shown && shown->transform()->childCount() > 0) {
        lp::GameObject* cloud = shown->transform()->GetChild(0)->gameObject();
        if (cloud->activeSelf()) cloud->SetActive(false);
    }

    BoardHost* ctrl = gameplayController;
    const int points = CalculatePoint(lowestPosition, true, dropLength);
    if (ctrl) ctrl->GiveBubblePoint(points);
    PopEffects::Points(transform()->position(), points);

    // Detached with its world position kept, so that a moving parent no longer carries the falling
    // bubble along.
    transform()->SetParent(nullptr, true);
    MakeCollidersTriggers(gameObject());
    // A body from an earlier use is kept with its own drag; the value here is set only on a new
    // one.
    if (!rigid) {
        rigid = gameObject()->AddComponent<lp::Rigidbody2D>();
        rigid->SetAngularDrag(0.12f);
    }
    rigid->SetKinematic(false);
    // The push is upwards with a random sideways part, so the bubble hops before it falls and a
    // group spreads out.
    rigid->AddForce({lp::Random::Range(-60.0f, 60.0f), lp::Random::Range(60.0f, 70.0f)});
    co_await zeroPointEight;

    // Ends the physics and clears what motion is left, so that the break plays on the spot.
    rigid->SetKinematic(true);
    rigid->SetVelocity({0, 0});
    rigid->SetAngularVelocity(0);
    if (lp::GameObject* accessory = AccessoryPart.get()) accessory->SetActive(false);
    PlaySound(IsABounce() ? "BounceHit" : ID == BubbleKind::Metal ? "MetaPop" : ID == BubbleKind::Spike ? "SpikePop" : "Pop");
    if (IsABounce() || IsCannon()) SetChildRenderers(ShowingPart.get(), false);
    lp::Animator* a = anim;
    // A power bubble may have no animator in anim; the sun or vine part's own is used then. If
    // that is missing too, PlayState does nothing.
    if (!a && effectID == EFFECT_SUN) a = AnimatorOf(sunPart.get());
    if (!a && effectID == EFFECT_VINE) a = AnimatorOf(vinePart.get());
    PlayState(a, "Break");
    PopEffects::Burst(transform()->position(), ID, kBurstParticles / 2);
    co_await lp::Wait{0.3f};
    co_await zeroPointEight;
    gameObject()->SetActive(false);
}

// Launches a bubble upwards and bursts it in flight. The caller sets the points, so CalculatePoint
// plays no part, and the object is still active when the sequence ends.
lp::Sequence Bubble::ShootUp(int point) {
    PlaySound("Shoot");
    isMoving = true;
    BoardHost* ctrl = gameplayController;
    if (ctrl) ctrl->GiveBubblePoint(point);
    PopEffects::Points(transform()->position(), point);
    transform()->SetParent(nullptr, true);
    MakeCollidersTriggers(gameObject());
    if (!rigid) {
        rigid = gameObject()->AddComponent<lp::Rigidbody2D>();
        rigid->SetAngularDrag(0.15f);
    }
    rigid->SetKinematic(false);
    const bool endless = GlobalData::gameMode == GlobalData::ENDLESS_MODE;
    // Endless mode throws harder: 300 to 530 upwards against 250 to 350, with a wider sideways
    // spread.
    const lp::Vector2 force = endless ? lp::Vector2{lp::Random::Range(-100.0f, 150.0f), lp::Random::Range(300.0f, 530.0f)}
                                      : lp::Vector2{lp::Random::Range(-20.0f, 150.0f), lp::Random::Range(250.0f, 350.0f)};
    rigid->AddForce(force);
    co_await oneSecond;
    rigid->SetKinematic(true);
    rigid->SetVelocity({0, 0});
    PlaySound("Burst");
    PlayState(anim, "Break");
    PopEffects::Burst(transform()->position(), ID, kBurstParticles);
    co_await zeroPointTwo;
    co_await zeroPointSix;
}

// FrostedState stays 1 until the new look is in place, so the ID tells whether the ice is already
// breaking. If neighbours give 1 and then 3 in one turn, the first call starts the clip, the
// second only sets the ID to 3 and returns, and the first then builds the look for 3.
lp::Sequence Bubble::Defrost(int newID) {
    if (FrostedState != 1) co_return;
    // Every neighbour popping in the turn thaws it; the ice breaks once, and
    // the colour it ends in is the last one given.
    const bool breaking = ID != BubbleKind::Frozen;
    ID = newID;
    if (breaking) co_return;
    PlayState(anim, "IceBreak");
    // The ice look's shatter flies off on its own, outliving the look.
    if (lp::GameObject* ice = ShowingPart.get())
        if (lp::Transform* shatter = ice->transform()->Find("IceShatter")) {
            shatter->SetParent(transform(), true);
            shatter->gameObject()->SetActive(true);
            lp::GameObject::Destroy(shatter->gameObject(), 0.5f);
        }
    co_await zeroPointTwoFive;
    int ignored = -1;
    // Looked up after the wait, so that a colour given while the ice was breaking counts.
    lp::Template tpl = BubbleTemplateManager::GetTemplate(ID, ignored);
    lp::GameObject* part = tpl ? lp::Instantiate(tpl, transform()->position() + lp::Vector3{0, 0, -0.1f}, transform())
                               : nullptr;
    if (!part) co_return;
    part->transform()->localScale = {1, 1, 1};
    if (lp::GameObject* old = ShowingPart.get()) {
        // Hidden first, so the ice cannot show beside the new look while its destruction is
        // pending.
        old->SetActive(false);
        lp::GameObject::Destroy(old);
    }
    ShowingPart = part;
    firePart = waterPart = vinePart = sunPart = ShowingPart;
    FrostedState = 0;
    s_transform = part->transform();
    anim = AnimatorOf(part);
}

// Opens the gift b but runs on the popping neighbour. The active flag of b's look marks a gift
// that is already opening; it is set again before the board resets the bubble.
lp::Sequence Bubble::GetGift(Bubble* b) {
    if (!b) co_return;
    lp::Ref<lp::GameObject> gift = b->gameObject();
    // Only the look hides: the gift itself stays active, so that a fall
    // starting in the same turn still runs on it.
    lp::Ref<lp::GameObject> look = b->ShowingPart;
    // Two neighbours popping in one turn open it once.
    if (lp::GameObject* l = look.get()) {
        if (!l->activeSelf()) co_return;
        l->SetActive(false);
    }
    if (BubbleTemplateManager* tm = BubbleTemplateManager::_instance)
        PopEffects::Show(tm->giftExplosion, b->transform()->position() + lp::Vector3{0, 0, -1}, 0, 1.0f);
    co_await lp::Wait{0.3f};
    // b may have been destroyed during the wait, so its object is checked through the reference
    // before b is used again.
    if (!gift.get()) co_return;
    if (lp::GameObject* l = look.get()) l->SetActive(true);
    BoardHost* ctrl = gameplayController;
    if (IBubbleBoard* board = ctrl ? ctrl->GetBubbleBoard() : nullptr) board->ResetGiftBubble(b);
}

lp::Sequence Bubble::UnLockChildren() {
    // A copy, because ChainList may change during the waits. The first bubble opens at once and
    // each later one after a further short wait; those already open are left alone by UnLock.
    const std::vector<Bubble*> chain = ChainList;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) co_await zeroPointZeroTwo;
        if (chain[i]) chain[i]->UnLock();
    }
}

// Rescues the carried kit: a face appears at the bubble, and after a pause the kit is detached and
// the face flies to the kit counter. Kill and Drop start this without awaiting it, so it must not
// count on the bubble still being whole.
lp::Sequence Bubble::CreateKid(float delay) {
    co_await lp::Wait{delay};
    PlaySound("UnLockEnd");
    BoardHost* ctrl = gameplayController;
    BubbleTemplateManager* tm = BubbleTemplateManager::_instance;
    const lp::Vector3 start = transform()->position();
    lp::Ref<lp::GameObject> face;
    if (tm && tm->face) face = lp::Instantiate(tm->face, start);
    co_await zeroPointFive;

    const lp::Vector3 target = ctrl ? ctrl->KitCounterPosition() : lp::Vector3{0, 4.2f, -2};
    // Slightly longer than the 0.6 s flight, so the face lasts until it arrives.
    if (lp::GameObject* f = face.get()) lp::GameObject::Destroy(f, 0.62f);
    // The kit leaves its bubble and flies off to the side of the screen.
    if (lp::GameObject* kit = AccessoryPart.get()) {
        // Detached so that the kit does not vanish when the bubble goes inactive.
        kit->transform()->SetParent(nullptr, true);
        kit->transform()->localScale = {1, 1, 1};
        kit->transform()->SetPosition(start + lp::Vector3{0, -0.2f, -0.5f});
        // When ReleaseKit returns true the controller has taken the kit over; otherwise it is
        // destroyed here.
        if (!ctrl || !ctrl->ReleaseKit(kit)) lp::GameObject::Destroy(kit, 0.62f);
    }
    // Drop hides AccessoryPart once its fall is over; clearing it keeps the departing kit out of
    // that.
    AccessoryPart = nullptr;
    a_transform = nullptr;
    // The face flies in 0.6 s; the rest of this sequence follows 0.02 s
    // into that flight.
    float elapsed = 0;
    bool particleShown = false;
    while (elapsed < 0.6f) {
        co_await lp::NextFrame{};
        elapsed += lp::Time::deltaTime();
        if (lp::GameObject* f = face.get())
            f->transform()->SetPosition(lp::Vector3::Lerp(start, target, std::min(1.0f, elapsed / 0.6f)));
        // Fires once, on the first frame at or past 0.02 s. At 60 frames a second that is the
        // second frame (0.033 s). A single frame longer than the whole flight still reaches it, as
        // the time is added before the check.
        if (!particleShown && elapsed >= 0.02f) {
            particleShown = true;
            PopEffects::Burst(target, 2, 12);
            if (ctrl) ctrl->UpdateTarget();
        }
    }
}

lp::Sequence Bubble::ActiveDeath() {
    PlayState(anim, "DeathExplose");
    PlaySound("DeathHit");
    co_await zeroPointEight;
    BoardHost* ctrl = gameplayController;
    // Checked after the clip, since the game may have ended meanwhile. Setting the flag before the
    // announcement lets only the first of several death bubbles announce the defeat.
    if (ctrl && !ctrl->IsGameEnded()) {
        ctrl->SetGameEnded(true);
        ctrl->AnnounceDefeated();
    }
}
