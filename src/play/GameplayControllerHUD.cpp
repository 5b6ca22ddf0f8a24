// The HUD refresh and the controller's, queue's and HUD's --dump-state members.

#include <string>

#include "board/Bubble.h"
#include "platform/Render.h"
#include "platform/StateDump.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/ScoreText.h"

namespace {

// An empty slot is written as null instead of being left out, so the key is present either way.
void SlotMember(lp::JsonWriter& w, const char* key, const Bubble* b) {
    w.Key(key);
    if (b)
        w.Int(b->ID);
    else
        w.Null();
}

}  // namespace

// The score text is rewritten on every call, while the remaining count waits for
// needUpdateRemainBubble. Code that changes the number of bubbles left must set that flag for the
// label to follow.
void GameplayController::UpdateHUD() {
    if (txtScore) {
        const GameManager* gm = GameManager::currentInstance;
        txtScore->text = GroupedDigits(gm ? gm->CurrentScore : 0);
    }
    // The pool exists once StartGame has run; before that there is nothing to count.
    if (callStarted && needUpdateRemainBubble) {
        if (txtRemain) txtRemain->text = std::to_string(BubblesLeft());
        // Cleared even when there is no label, so the request does not linger.
        needUpdateRemainBubble = false;
    }
}

// The callbacks read the fields when they run, not at registration. Those that capture this are
// valid only while the controller lives; UnregisterDump removes them.
void GameplayController::RegisterPlayDump() {
    lp::StateDump::Register("state", [this](lp::JsonWriter& w) {
        w.Int(static_cast<int>(State()));
        return true;
    });
    lp::StateDump::Register("gameStarted", [this](lp::JsonWriter& w) {
        w.Bool(gameStarted);
        return true;
    });
    lp::StateDump::Register("gameEnded", [this](lp::JsonWriter& w) {
        w.Bool(gameEnded);
        return true;
    });
    lp::StateDump::Register("gamePaused", [this](lp::JsonWriter& w) {
        w.Bool(gamePaused);
        return true;
    });
    lp::StateDump::Register("score", [](lp::JsonWriter& w) {
        const GameManager* gm = GameManager::currentInstance;
        // The manager is looked up anew on each dump, as it may not exist; the callback then
        // returns false with nothing written.
        if (!gm) return false;
        w.Int(gm->CurrentScore);
        return true;
    });
    lp::StateDump::Register("highScore", [](lp::JsonWriter& w) {
        const GameManager* gm = GameManager::currentInstance;
        if (!gm) return false;
        w.Int(gm->CurrentHighScore);
        return true;
    });
    lp::StateDump::Register("movesLeft", [this](lp::JsonWriter& w) {
        // Uses the same condition as UpdateHUD: BubblesLeft is not asked before the pool exists.
        if (!callStarted) return false;
        w.Int(BubblesLeft());
        return true;
    });
    lp::StateDump::Register("queue", [this](lp::JsonWriter& w) {
        // Checked before BeginObject, so a refusal leaves no half-written object behind.
        if (!callStarted) return false;
        w.BeginObject();
        SlotMember(w, "loaded", _loadedBubble);
        SlotMember(w, "waiting", _waitingBubble);
        SlotMember(w, "postWaiting", _postWaitingBubble);
        w.EndObject();
        return true;
    });
}
