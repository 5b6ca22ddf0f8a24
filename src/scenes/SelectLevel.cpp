/*
 * Fills one level button from stored progress and routes a tap on it. SetLevel reads the unlock
 * flag, the stars and the set of broken levels, and keeps the broken state in unavailable_.
 * Selected later uses that flag to choose between explaining the problem and opening the play
 * dialog, so SetLevel must have run for the current level first.
 */
#include "scenes/SelectLevel.h"

#include <string>

#include "audio/AudioClipManager.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/LevelSelectController.h"

using Utilities::PlayerPrefs;

bool SelectLevel::IsUnlocked(int id) {
    if (id == 1) return true;
    return PlayerPrefs::GetBool(PrefKeys::LEVEL_UNLOCKED.For(id), PrefKeys::LEVEL_UNLOCKED.defaultValue);
}

int SelectLevel::StoredStars(int id) {
    const int stars = PlayerPrefs::GetInt(PrefKeys::LEVEL_STAR.For(id), PrefKeys::LEVEL_STAR.defaultValue);
    // A damaged file must not index past the pictures.
    return stars < 0 ? 0 : (stars > 3 ? 3 : stars);
}

void SelectLevel::SetLevel(int id) {
    ID = id;
    gameObject()->name = "Level" + std::to_string(id);
    if (MapName) MapName->text = std::to_string(id);
    unavailable_ = GlobalData::BrokenLevels.count(id) != 0;
    const bool unlocked = IsUnlocked(id);
    if (button) button->interactable = unlocked || unavailable_;
    if (brokenMark) brokenMark->SetActive(unavailable_);
    if (lockMark) lockMark->SetActive(!unlocked && !unavailable_);
    if (MapName) MapName->gameObject()->SetActive(unlocked && !unavailable_);
    if (StarContainer) {
        StarContainer->gameObject()->SetActive(unlocked && !unavailable_);
        // StoredStars clamps to 0 to 3, which keeps this index inside the four pictures: a stored
        // 7 shows picture 3.
        if (unlocked) StarContainer->sprite = starOn[static_cast<size_t>(StoredStars(id))];
    }
}

bool SelectLevel::interactable() const { return button && button->interactable; }

void SelectLevel::Select() {
    // A tap that comes before the map has finished its setup is dropped, not queued.
    if (!LevelSelectController::FinishedSetup) return;
    AudioClipManager::GetInstance()->TapButton();
    Invoke("Selected", 0.3f, [this] { Selected(); });
}

void SelectLevel::Selected() {
    if (unavailable_) {
        if (LevelSelectController::instance) LevelSelectController::instance->ShowUnavailable(ID);
        return;
    }
    // Broken levels have returned above, so one is never remembered here as last visited.
    PlayerPrefs::SetInt(PrefKeys::LAST_VISITED_LEVEL.name, ID);
    PlayerPrefs::Flush();
    LevelSelectController::LastVisit = ID;
    LevelSelectController::ShowPlayDialog(ID);
}

void SelectLevel::SetIcon(const std::shared_ptr<lp::Sprite>& sprite) {
    if (face && sprite) face->sprite = sprite;
}
