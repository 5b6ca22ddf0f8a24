// The controller's side of the lanterns: filling them from popped groups and
// lantern fillers, and putting a lantern's power into the loaded bubble.

#include "audio/AudioClipManager.h"
#include "board/Bubble.h"
#include "platform/Animator.h"
#include "platform/UIImage.h"
#include "play/GameplayController.h"
#include "powers/Bottle.h"

// The fill starts only if the colour maps to a lantern that has a water image, but the sound plays
// on every call.
void GameplayController::UpdateBottleStatus(int bubbleType, bool isForced) {
    const int i = Bottle::LanternOfColour(bubbleType);
    if (bottles && i >= 0) {
        const Bottle::Lantern l = bottles->Slot(i);
        if (l.water) StartSequence(FillLantern(l.water, Bottle::FillOf(i), l.anim, Bottle::FullState(i), isForced));
    }
    AudioClipManager::GetInstance()->LanternFill();
}

lp::Sequence GameplayController::FillLantern(lp::UIImage* water, float fill, lp::Animator* anim,
                                             std::string animationName, bool isForced) {
    if (!water || water->fillAmount() >= 1) co_return;
    // A forced fill skips the gradual rise and plays the full-lantern animation straight away.
    if (isForced) {
        water->SetFillAmount(1);
        if (anim) anim->Play(animationName);
        co_return;
    }
    float step = 0.005f, added = 0;
    // One step is added per frame until the added amount passes fill, so the result can overshoot
    // by about a step. Once the lantern is above 0.8 the step doubles.
    while (added <= fill) {
        water->SetFillAmount(water->fillAmount() + step);
        added += step;
        if (water->fillAmount() > 0.8f) step = 0.01f;
        co_await lp::NextFrame{};
    }
    if (water->fillAmount() >= Bottle::FULL_ANIMATION && anim) anim->Play(animationName);
}

void GameplayController::PopLanternFill(int ID, lp::Vector3 position) {
    const int i = Bottle::LanternOfColour(ID);
    if (!bottles || i < 0) return;
    bottles->StartSequence(bottles->PopLanternFill(ID, position, bottles->Slot(i).effect));
}

void GameplayController::DrainLanterns() {
    if (bottles) bottles->DrainLanterns();
}

void GameplayController::UpdateLoadedBubble(int bubbleId) {
    Bubble* b = _loadedBubble;
    if (!b) return;
    b->transform()->localScale = {1, 1, 1};
    if (lp::GameObject* part = b->ShowingPart.get())
        if (auto* r = part->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(false);
    b->AttachFire2(bubbleId);
    b->UpdateEffectID(bubbleId);
    // The dots take their look from the bubble's effectID, so this has to follow UpdateEffectID.
    RecolourDots();
    const int e = b->effectID;
    // Effects 8, 9, 10 and 12 get the two side arrows that make ShootBubble fire a triple shot. 11
    // and values above 12 remove them; lower values leave them as they are.
    if (e == 8 || e == 9 || e == 10 || e == 12)
        CreateBranchArrow();
    else if (e == 11 || e > 12)
        DestroyBranchArrow();
}
