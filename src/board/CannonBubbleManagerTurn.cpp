#include "board/CannonBubbleManager.h"

void CannonBubbleManager::Randomchance() {
    count += 1;
    if (count >= freq) {
        SetBubbleLinks();
        count = 0;
    }
}

void CannonBubbleManager::SetBubbleLinks() {}
