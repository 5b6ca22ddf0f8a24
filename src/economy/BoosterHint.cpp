// The Super Aim colour hint: the bubbles the loaded bubble cannot pop are greyed.

#include "economy/BoosterManager.h"

#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "board/IBubbleBoard.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "play/GameplayController.h"

namespace {

const lp::Color kHintGrey = lp::Color::Hex(0xcacdcd, 150);

lp::SpriteRenderer* RendererOf(lp::GameObject* g) { return g ? g->GetComponent<lp::SpriteRenderer>() : nullptr; }

// The last child is the one drawn for a chain or lock in the hint below, so the order of children
// under ShowingPart matters.
lp::GameObject* LastChild(lp::GameObject* g) {
    if (!g || g->transform()->childCount() == 0) return nullptr;
    return g->transform()->GetChild(g->transform()->childCount() - 1)->gameObject();
}

void Tint(lp::GameObject* g, lp::Color c) {
    if (lp::SpriteRenderer* r = RendererOf(g)) r->color = c;
}

// Looks at direct neighbours alone and skips null links; it does not walk the whole group.
bool HasLinkedID(const Bubble* b, int id) {
    for (const Bubble* n : b->linkedBubbles)
        if (n && n->ID == id) return true;
    return false;
}

}  // namespace

// Repaints the whole board for a loaded bubble with the given ID, part name and effect. A non-zero
// effectId takes a separate path that whitens bubbles; otherwise each bubble is judged by its own
// ID and its links.
void BoosterManager::UpdateColor(int id, const std::string& name, int effectId) {
    GameplayController* ctrl = gamePlayController ? gamePlayController : GameplayController::Instance;
    std::vector<Bubble*>* list = ctrl && ctrl->_bubbleBoard ? ctrl->_bubbleBoard->GetBubbleList() : nullptr;
    if (!list) return;
    for (Bubble* b : *list) {
        if (!b || !b->gameObject()) continue;
        if (effectId != 0) {
            // Death, Metal and Spike bubbles, and those carrying an effect of their own, keep the
            // tint they have.
            if (b->ID != BubbleKind::Death && b->ID != BubbleKind::Metal && b->ID != BubbleKind::Spike && b->effectID == 0) Tint(b->ShowingPart.get(), lp::Color::White());
            continue;
        }
        if (b->ID == id) {
            // A bubble of the loaded ID stays white if one direct neighbour shares that ID. With
            // loaded ID 2, two linked 2s stay white and a lone 2 turns grey.
            if (HasLinkedID(b, b->ID)) {
                Tint(b->ShowingPart.get(), lp::Color::White());
            } else {
                Tint(b->ShowingPart.get(), kHintGrey);
                b->SetIsBlured(true);
            }
        } else if (b->effectID != 0) {
            continue;
        } else if (b->IsChain()) {
            // A chained bubble is greyed through its last child, leaving the tint of ShowingPart
            // itself alone.
            Tint(LastChild(b->ShowingPart.get()), kHintGrey);
            b->SetIsBlured(true);
        } else if (b->IsLock()) {
            lp::GameObject* last = LastChild(b->ShowingPart.get());
            // A lock escapes the grey when its last child bears the loaded part's name and a
            // neighbour has the loaded ID. It is marked blurred either way.
            if (!(last && last->name == name && HasLinkedID(b, id))) Tint(last, kHintGrey);
            b->SetIsBlured(true);
        } else {
            Tint(b->ShowingPart.get(), kHintGrey);
            b->SetIsBlured(true);
        }
    }
}
