#include "powers/Bottle.h"

#include "board/LanternHooks.h"
#include "platform/Animator.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

void Bottle::Awake() {
    LanternHooks::installed = {
        [](int bubbleType, bool isForced) {
            if (GameplayController* c = GameplayController::Instance) c->UpdateBottleStatus(bubbleType, isForced);
        },
        [](int ID, lp::Vector3 position) {
            if (GameplayController* c = GameplayController::Instance) c->PopLanternFill(ID, position);
        },
        [] {
            if (GameplayController* c = GameplayController::Instance) c->DrainLanterns();
        },
    };
}

void Bottle::OnDestroy() { LanternHooks::installed = {}; }

float Bottle::FillOf(int i) {
    const GameManager* gm = GameManager::currentInstance;
    if (!gm) return 0;
    switch (i) {
    case RED: return gm->bombFill;
    case BLUE: return gm->horzFill;
    case GREEN: return gm->snakeFill;
    case YELLOW: return gm->fireFill;
    default: return 0;
    }
}

const char* Bottle::AppearState(int i) {
    static const char* const names[] = {"RedAppear", "BlueAppear", "GreenAppear", "YellowAppear"};
    return i >= 0 && i < 4 ? names[i] : "";
}

void Bottle::ShowBottles() {
    for (int i = 0; i < 4; ++i)
        if (lp::GameObject* g = lanterns[static_cast<size_t>(i)]) g->SetActive(FillOf(i) > 0);
}

void Bottle::AppearBottles() {
    for (int i = 0; i < 4; ++i) {
        lp::GameObject* g = lanterns[static_cast<size_t>(i)];
        if (!g || FillOf(i) <= 0) continue;
        if (auto* a = g->GetComponent<lp::Animator>()) a->Play(AppearState(i));
    }
}
