/*
 * Returns the mutable static state of the board, play, persistence, audio, promotion and scene
 * classes to its start values. Most lines hand over to the class's own ResetStatics; the rest
 * reset a singleton or assign a static directly. GameSceneController's reset, for one, clears
 * needShowFade and leaves its instance pointer to the component's own Awake and destructor.
 */
#include "scenes/ClassWideState.h"

#include "audio/AudioClipManager.h"
#include "audio/GameAudioSetting.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/LanternHooks.h"
#include "persistence/GameSettings.h"
#include "persistence/GlobalData.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "play/IPlayScene.h"
#include "powers/Bottle.h"
#include "promo/LevelAdsController.h"
#include "promo/NuvoAdsController.h"
#include "promo/NuvoLib.h"
#include "promo/SmartMoreApps.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/GameSceneController.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoadingSceneController.h"

void ClassWideState::ResetAll() {
    Bubble::ResetStatics();
    BubbleBoard::ResetStatics();
    LanternHooks::ResetStatics();
    GlobalData::ResetStatics();
    GameSettings::ResetStatics();
    GameplayController::ResetStatics();
    ArrowController::ResetStatics();
    LevelMapMarks::ResetStatics();
    GameSceneController::ResetStatics();
    AudioClipManager::ResetStatics();
    GameAudioSetting::ResetStatics();
    NuvoLib::Get().Reset();
    NuvoAdsController::isFirstTime = true;
    SmartMoreAppsController::isLoaded = false;
    LevelAdsController::isPopupLevelAds = false;
    LevelSelectController::ResetStatics();
    // Repeats the initialiser in BranchPairSetup, so the two zeros have to change together.
    BranchPairSetup::BtnCounter = 0;
    HomeScene::ResetStatics();
    LoadingSceneController::ResetStatics();
    Bottle::ResetStatics();
}
