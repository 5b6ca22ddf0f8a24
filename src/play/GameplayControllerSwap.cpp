// Swapping the queue bubbles, and the supply changes of plus and badboon bubbles.

#include <utility>

#include "board/Bubble.h"
#include "economy/BoosterManager.h"
#include "platform/Animator.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "play/GameplayController.h"
#include "play/MovingQueue.h"
#include "tutorial/TutorialController.h"

namespace {

// Brings the bubble's own sprite back and hides what is attached to it, undoing the hidden sprite
// of a powered bubble.
void ShowPlainColour(Bubble* b) {
    lp::GameObject* part = b ? b->ShowingPart.get() : nullptr;
    if (!part) return;
    if (auto* r = part->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(true);
    for (lp::Transform* child : part->transform()->children()) child->gameObject()->SetActive(false);
}

// Moves one decoration of source over to target, keeping the decoration's scale.
void MoveDecoration(Bubble* source, Bubble* target, lp::Ref<lp::GameObject> Bubble::*slot) {
    lp::GameObject* deco = (source->*slot).get();
    lp::GameObject* sourcePart = source->ShowingPart.get();
    lp::GameObject* targetPart = target->ShowingPart.get();
    // A slot that points at the showing part itself means there is no such decoration; the last
    // line here puts the source's slot back into that state.
    if (!deco || deco == sourcePart || !targetPart) return;
    deco->SetActive(true);
    const lp::Vector3 keep = deco->transform()->localScale;
    deco->transform()->SetParent(targetPart->transform(), false);
    deco->transform()->localPosition = {0, 0, 0};
    deco->transform()->localScale = keep;
    target->*slot = deco;
    source->*slot = source->ShowingPart;
}

}  // namespace

// Exchanges the slots first and moves the bubbles afterwards, while the power stays with the
// loaded slot. With A loaded, B waiting and C post-waiting, the three-slot form gives B, C, A; the
// plain form swaps A and B and leaves C alone.
lp::Sequence GameplayController::SwappingBubble() {
    const bool super = booster && booster->IsBubbleQueue() && !lstQueueBubble.empty();
    Bubble* source = _loadedBubble;
    if (super) {
        Bubble* oldLoaded = _loadedBubble;
        _loadedBubble = _waitingBubble;
        _waitingBubble = _postWaitingBubble;
        _postWaitingBubble = oldLoaded;
    } else {
        std::swap(_loadedBubble, _waitingBubble);
    }
    co_await zeroPointTwo;

    ShowPlainColour(source);
    if (super) {
        MoveSlotBubble(_waitingBubble, WaitingPosition, 0.2f, {0, 0, 0});
        MoveSlotBubble(_loadedBubble, LoadedPosition, 0.2f, {0, 2.5f, 0});
        MoveSlotBubble(_postWaitingBubble, PosWaitingPosition, 0.2f, {0, -2.5f, 0});
    } else {
        MoveSlotBubble(_waitingBubble, WaitingPosition, 0.12f, {0, -2.5f, 0});
        MoveSlotBubble(_loadedBubble, LoadedPosition, 0.12f, {0, 2.5f, 0});
    }
    Bubble::PlaySound("Swap");
    // The two bubbles trade sizes along with their places.
    if (source && _loadedBubble) {
        const lp::Vector3 a = source->transform()->localScale, b = _loadedBubble->transform()->localScale;
        source->transform()->localScale = b;
        _loadedBubble->transform()->localScale = a;
    }
    // Gives the slot moves time to play before the decorations change owner.
    co_await zeroPointTwentyFive;

    // Without the test for the same bubble, its effect would be copied onto itself and then
    // cleared to 0.
    if (source && _loadedBubble && source != _loadedBubble) {
        for (auto slot : {&Bubble::waterPart, &Bubble::firePart, &Bubble::vinePart, &Bubble::sunPart, &Bubble::rainbowPart,
                          &Bubble::dragonPart})
            MoveDecoration(source, _loadedBubble, slot);
        _loadedBubble->effectID = source->effectID;
        source->effectID = 0;
    }
    // The loaded bubble has just received its effect, so the dots would show the old one if they
    // were recoloured earlier.
    RecolourDots();
    // A powered bubble is drawn by its decorations, so its plain sprite is hidden, as in
    // UpdateLoadedBubble.
    if (_loadedBubble && _loadedBubble->effectID != 0)
        if (lp::GameObject* part = _loadedBubble->ShowingPart.get())
            if (auto* r = part->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(false);
    if (isSuperAim && booster && _loadedBubble) {
        lp::GameObject* part = _loadedBubble->ShowingPart.get();
        booster->UpdateColor(_loadedBubble->ID, part ? part->name : std::string(), _loadedBubble->effectID);
    }
    // Cleared only here, after both waits, so the swap counts as running until the powers have
    // been handed over.
    bubbleSwapping = false;
    if (TutorialController* t = TutorialController::instance) t->isWaitingSwap = false;
}

lp::GameObject* GameplayController::MakeFlyingText(const lp::Template& tpl, lp::Vector3 position,
                                                    const std::string& text) {
    lp::GameObject* g = tpl ? lp::Instantiate(tpl) : nullptr;
    // A missing template still gives a visible text, on a bare object that gets its TextMesh
    // below.
    if (!g) g = lp::GameObject::Create("FlyingText");
    g->transform()->SetPosition(position);
    lp::TextMesh* t = g->GetComponent<lp::TextMesh>();
    if (!t) t = g->AddComponent<lp::TextMesh>();
    t->text = text;
    t->sortingOrder = 20;
    return g;
}

// Moves an object that may be destroyed at any pause. The reference is checked after each wait,
// and obj is used only while it holds.
lp::Sequence GameplayController::tweenTo(lp::GameObject* obj, lp::Vector3 destination, float duration, lp::Vector3 arc,
                                         float delay) {
    lp::Ref<lp::GameObject> ref(obj);
    if (delay > 0) co_await lp::Wait{delay};
    if (!ref) co_return;
    const lp::Vector3 start = obj->transform()->position();
    float elapsed = 0;
    while (ref && lp::Vector3::Distance(obj->transform()->position(), destination) >= 0.05f && elapsed < duration) {
        elapsed += lp::Time::deltaTime();
        obj->transform()->SetPosition(MovingQueue::PositionAt(start, destination, arc, elapsed, duration));
        co_await lp::NextFrame{};
    }
    if (ref) obj->transform()->SetPosition(destination);
}

lp::Sequence GameplayController::FlyTextToCounter(lp::GameObject* text) {
    co_await zeroPointFour;
    // Without a counter the text stays where it is for the same time, so the rest of the sequence
    // keeps its timing.
    const lp::Vector3 counter = txtRemain ? txtRemain->transform()->position() : text->transform()->position();
    StartSequence(tweenTo(text, {counter.x, counter.y, -3}, 0.6f, {0, 0, 0}, 0));
    co_await zeroPointSix;
    if (txtRemain)
        if (auto* a = txtRemain->GetComponent<lp::Animator>()) a->Play("CounterText");
    lp::GameObject::Destroy(text, 0.1f);
    // Set before UpdateHUD so that the refresh takes in the new number of bubbles.
    needUpdateRemainBubble = true;
    UpdateHUD();
}

lp::Sequence GameplayController::AddShootTrigger(lp::Vector3 position) {
    AddedShootBubble -= 1;
    Bubble::PlaySound("MamaHappy");
    lp::GameObject* text = MakeFlyingText(plusTextTemplate, {position.x, position.y, -3}, "+2");
    if (auto* t = text->GetComponent<lp::TextMesh>()) t->color = lp::Color::Hex(0x3aa0ff);
    minusAmount += 2;
    // Minus hits that found the pool short have made the balance negative. At 0 it rises to 2 and
    // two bubbles are added; at -2 it only comes back to 0 and none are.
    if (minusAmount > 0) {
        CreateQueueBubble();
        CreateQueueBubble();
    }
    co_await FlyTextToCounter(text);
    co_await zeroPointOne;
}

// Takes two bubbles from the supply: from the pool if it holds two, or else from the pool and the
// slots together, or from the slots alone.
lp::Sequence GameplayController::ReduceShootTrigger(lp::Vector3 position) {
    ReduedShootBubble -= 1;
    Bubble::PlaySound("BadBoonHit");
    lp::GameObject* text = MakeFlyingText(minusTextTemplate, {position.x, position.y, -3}, "-2");
    const size_t pool = lstQueueBubble.size();
    if (pool >= 2) {
        for (int i = 0; i < 2; ++i) {
            lp::GameObject::Destroy(lstQueueBubble.back()->gameObject());
            lstQueueBubble.pop_back();
        }
    } else {
        if (pool == 1) {
            minusAmount -= 1;
            // The pool gives one bubble and the slots the other. With both slots full the waiting
            // bubble goes, so the player can still throw the loaded one.
            if (_waitingBubble && _loadedBubble) {
                HideSlot(_waitingBubble);
            } else {
                HideSlot(_waitingBubble);
                HideSlot(_loadedBubble);
            }
        } else {
            // With an empty pool both bubbles come out of the slots, and HideSlot passes over one
            // that is already empty.
            minusAmount -= 2;
            HideSlot(_loadedBubble);
            HideSlot(_waitingBubble);
        }
        // Destroys the single bubble left in the pool; when the pool was empty the loop does
        // nothing.
        for (Bubble* b : lstQueueBubble) lp::GameObject::Destroy(b->gameObject());
        lstQueueBubble.clear();
    }
    co_await FlyTextToCounter(text);
    // Checked after the text has flown, and only by the last pending minus bubble, so an earlier
    // one cannot end the level too soon. A shot in flight or a pending plus bubble still prevents
    // the defeat.
    if (ReduedShootBubble == 0 && !gameEnded && !HasAnyChance()) {
        waitToFinishTime += 1.0f;
        needAnnounceDefeat = true;
    }
}
