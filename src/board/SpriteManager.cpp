/*
 * Serves bubble sprites through a static pointer to the enabled instance, with fallbacks for when
 * there is none. A colour lookup then yields nullptr, while the neutralised look comes straight
 * from BubbleArt.
 */
#include "board/SpriteManager.h"

#include "art/BubbleArt.h"

std::shared_ptr<lp::Sprite> SpriteManager::GetSprite(int id, int arg) {
    return _instance ? _instance->GetSpriteWithID(id, arg) : nullptr;
}

std::shared_ptr<lp::Sprite> SpriteManager::GetSpriteWithID(int id, int /*arg*/) const {
    // The size check matters even for ids 0 to 4, because the list is empty until content is
    // installed.
    if (id < 0 || id > 4 || id >= static_cast<int>(BubbleSprites.size())) return nullptr;
    return BubbleSprites[static_cast<size_t>(id)];
}

std::shared_ptr<lp::Sprite> SpriteManager::TransparentSprite() {
    if (_instance && _instance->TransparentBubble) return _instance->TransparentBubble;
    return BubbleArt::Neutralised();
}

void SpriteManager::InstallDefaultContent() {
    BubbleSprites.clear();
    for (int code = 0; code <= 4; ++code) BubbleSprites.push_back(BubbleArt::Colour(code));
    TransparentBubble = BubbleArt::Neutralised();
}

void SpriteManager::OnEnable() { _instance = this; }

void SpriteManager::OnDestroy() {
    // Clears the pointer just when it still refers to this object, so a replacement enabled
    // earlier stays registered.
    if (_instance == this) _instance = nullptr;
}
