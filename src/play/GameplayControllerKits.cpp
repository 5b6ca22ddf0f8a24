// The controller's side of the kits: the list of freed kits, which the end
// of a level reads.

#include <algorithm>

#include "play/GameplayController.h"
#include "play/Kid.h"

void GameplayController::AddKitToKitList(Kid* kit) {
    if (kit && std::find(KitList.begin(), KitList.end(), kit) == KitList.end()) KitList.push_back(kit);
}

bool GameplayController::AnyKitFlying() const {
    return std::any_of(KitList.begin(), KitList.end(), [](const Kid* k) { return k->IsFlying(); });
}

void GameplayController::KitsCry() {
    for (Kid* kit : KitList) kit->Cry();
}
