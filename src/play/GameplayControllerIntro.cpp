// The intro phases, the moves-left banner and the launcher character's animations.

#include "economy/BoosterManager.h"
#include "board/IBubbleBoard.h"
#include "board/MapData.h"
#include "persistence/GameSettings.h"
#include "persistence/GlobalData.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/SkeletonAnimation.h"
#include "play/GameplayController.h"
#include "play/IPlayScene.h"
#include "play/MovingQueue.h"
#include "powers/Bottle.h"
#include "tutorial/TutorialController.h"

// The mover is added to the camera on first use and reused afterwards, so both intro phases drive
// the same MovingQueue. Null comes back when there is no main camera, which is why the callers
// test the result.
MovingQueue* GameplayController::CameraMover() {
    lp::Camera* cam = lp::Camera::main();
    if (!cam) return nullptr;
    MovingQueue* m = cam->GetComponent<MovingQueue>();
    if (!m) m = cam->gameObject()->AddComponent<MovingQueue>();
    return m;
}

lp::Sequence GameplayController::StartTheGamePhase1() {
    allLoadingDone = true;
    co_await zeroPointFive;
    MapData* map = _bubbleBoard ? _bubbleBoard->GetMapData() : nullptr;
    // The pan time grows with the map's rows: at 0.1 a row and a pan factor of 1, 40 rows take 4
    // seconds. Without a map the time is 0.
    camMoveTime = moveTimeARow * static_cast<float>(map ? map->mapSizeY : 0) * GameSettings::PanFactor();
    if (MovingQueue* mover = CameraMover()) {
        const lp::Vector3 p = mover->transform()->position();
        mover->moveTo({p.x, 0, p.z}, camMoveTime, {0, 0, 0});
    }
    co_await lp::Wait{camMoveTime};
    startGamePhase1Ended = true;
    StartSequence(StartTheGamePhase2());
}

lp::Sequence GameplayController::StartTheGamePhase2() {
    if (MovingQueue* mover = CameraMover()) {
        // The pan from phase 1 may still be running, and two moves at once would both set the
        // camera's position.
        mover->StopAllSequences();
        mover->isMoving = false;
        // The time left is cut by 3.5: with camMoveTime 7 and 3.5 already moved, the rest of the
        // way takes 1 second.
        const float d = (camMoveTime - mover->TimeMoved) / 3.5f;
        const lp::Vector3 p = mover->transform()->position();
        mover->moveTo({p.x, 0, p.z}, d, {0, 0, 0});
        co_await lp::Wait{d};
    }
    if (bottles) bottles->AppearBottles();
    if (booster) booster->SetInteractable(false);
    co_await zeroPointSix;
    if (ReadyGoText) {
        ReadyGoText->SetActive(true);
        if (auto* a = ReadyGoText->GetComponent<lp::Animator>()) a->Play("ReadyGoAppear");
    }
    co_await oneSecond;
    if (TutorialController* t = TutorialController::instance)
        t->ShowTutorial(GlobalData::GetCurrentLevel(), TutorialAppear::afterReadyGo);
    gameStarted = true;
    if (gameSceneController) gameSceneController->SetPauseInteractable(true);
    if (booster) booster->SetInteractable(true);
}

lp::Sequence GameplayController::Appear10MoveLeftPopup() {
    co_await lp::Wait{waitToFinishTime + 0.2f};
    if (!_10moveLeft) co_return;
    _10moveLeft->SetActive(true);
    if (auto* a = _10moveLeft->GetComponent<lp::Animator>()) a->Play("_10MoveLeftAppear");
}

// State 2 in sector 3 gives "nem3", while states 4 and 5 share one clip across sectors. An unknown
// state gives an empty string, which SetAnimation takes as nothing to play.
std::string GameplayController::AnimationName(int state, int sector) {
    const std::string idx = std::to_string(sector);
    switch (state) {
    case 0: return "dung im" + idx;
    case 1: return "lolang" + idx;
    case 2: return "nem" + idx;
    case 3: return "nem-lolang" + idx;
    case 4: return "thua";
    case 5: return "thang";
    default: return {};
    }
}

bool GameplayController::AnimationLoops(int state) { return state == 0 || state == 1 || state == 5; }

void GameplayController::SetAnimation(int state, int sector) {
    // Asking again for the current pair must not restart a looping clip. A one-shot clip therefore
    // replays only after a different state or sector has been set in between.
    if (state == curState && sector == curIdx) return;
    curState = state;
    curIdx = sector;
    const std::string name = AnimationName(state, sector);
    if (skeAnim && !name.empty()) skeAnim->SetAnimation(0, name, AnimationLoops(state));
}
