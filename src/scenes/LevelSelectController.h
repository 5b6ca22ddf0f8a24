#pragma once
// The level map ("LevelSelect"): the scene controller on the scrolling
// camera. It places the camera on the right level, walks the marker to a
// newly unlocked level after a win, scrolls with drags and coasting, shows
// the star total and the coins, and opens the play dialog with its two
// booster offers. The process-wide fields carry the map's state across visits.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "play/IPlayScene.h"

namespace lp {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class UIButton;
class UIImage;
class UIText;
}  // namespace lp
class BranchPairSetup;
class LevelAdsController;
class SelectLevel;

/// One booster offer of the play dialog.
struct BoosterOffer {
    int kind = 0;
    lp::UIImage* picture = nullptr;
    lp::UIText* name = nullptr;
    lp::UIText* desc = nullptr;
    lp::UIText* price = nullptr;
    lp::UIText* stock = nullptr;
    lp::UIButton* buy = nullptr;
};

class LevelSelectController : public lp::Component {
public:
    static inline LevelSelectController* instance = nullptr;

    // ---- Scene references ----
    lp::UIButton* btFreeCoin = nullptr;
    /// The level advertisement's button and panel.
    LevelAdsController* levelAdsController = nullptr;
    lp::GameObject* BackButton = nullptr;
    lp::GameObject* gui = nullptr;
    lp::GameObject* FadeInScene = nullptr;
    lp::UIText* StarCounterDisplay = nullptr;
    lp::GameObject* ConfirmPlayMenu = nullptr;
    lp::GameObject* ConfirmPlayPopup = nullptr;
    lp::UIText* LevelText = nullptr;
    lp::UIText* PlayDialogRemailCoinText = nullptr;
    lp::UIText* FreeCoinRemainCoinText = nullptr;
    std::array<lp::GameObject*, 3> HighestStars{};
    lp::RectTransform* SquirrelIcon = nullptr;
    lp::RectTransform* Shine = nullptr;
    SelectLevel* IconPos = nullptr;
    lp::RectTransform* MapCanvas = nullptr;
    BranchPairSetup* mapLoader = nullptr;
    std::array<std::shared_ptr<lp::Sprite>, 4> helps;
    static inline const std::array<const char*, 5> descs{
        "", "Extends your aim, which gives you expert accuracy", "Lets you see an extra bubble in your queue", "", ""};
    BoosterOffer Item1, Item2;
    lp::UIButton* PlayButton = nullptr;
    /// The notice shown when an unavailable level is tapped, and its text.
    lp::GameObject* UnavailableNotice = nullptr;
    lp::UIText* UnavailableText = nullptr;
    /// Where promotion surfaces of the map (a level-ads button and the like)
    /// put their own objects: an empty rectangle in the top bar's lower left.
    lp::RectTransform* PromoAnchor = nullptr;
    /// The store button of the top bar; shown only when a store is there to open.
    lp::GameObject* StoreButton = nullptr;

    // ---- Per-scene state ----
    float maxCam = 0, minCam = 0;
    bool FinishedMoveSquirrelIcon = true;
    bool FinishedPositioning = false;
    float percentScale = 1;
    bool NeedUpdateBoosterItem = true;
    static constexpr lp::Vector3 ICON_OFFSET{0, 1, 0};
    float CamStartPosY = 0, MouseStartPosY = 0;
    bool isDown = false, isSwiping = false;
    float velocity = 0;

    // ---- Process-wide ----
    static inline int StarCounter = 0;
    static inline bool FinishedSetup = false;
    static inline bool needUpdateStarCounterDisplay = false;
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline bool needShowPlayDialog = false;
    static inline int HighestButton = 1;  // the level of the highest unlocked button
    static inline lp::Vector3 newButtonPos{}, LastButtonPos{};
    static inline int newButtonID = -1;
    /// The level a win has just unlocked; -1 when none (written by play).
    static inline int& NewUnlockedLevel = LevelMapMarks::NewUnlockedLevel;
    static inline bool& needUpdateMoveSquirrelIcon = LevelMapMarks::needUpdateMoveSquirrelIcon;
    static inline bool needPlayFadeIn = false;
    static inline int LastVisit = -1;
    static inline int CurrentID = -1;
    static inline lp::Vector3 LastVisitLoc{};
    static inline int Count = 0;
    static inline bool AutoShowFreeCoinDone = false;
    static inline bool NeedUpdateTouchInput = true;

    /// Opens the play dialog for level (at most 300) on the map: popup sound,
    /// QueuedLevel, QueuedStar, needShowPlayDialog.
    static void ShowPlayDialog(int level);
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// The camera height (world units).
    float CameraY() const;
    void SetCameraY(float y);
    /// Whether the play dialog is open.
    bool PlayDialogOpen() const;

    // Button actions.
    void PlayGame();
    void ClosePlayDialog();
    void BackToHomeScene();
    void Item1_ShowBuyBoosterPopup();
    void Item2_ShowBuyBoosterPopup();
    void ShowUnavailable(int level);
    void HideUnavailable();
    /// The back key, first match wins.
    void UpdateBackClick();
    /// Draws two different booster kinds among the first four for the offers.
    void ShowBoosterItem();
    /// Shows the coin balance in the dialog and the top bar (read from the
    /// engine store at most every few frames; force reads it now).
    void SetRemainCoin(bool force = true);

    ~LevelSelectController() override;
    std::string TypeName() const override { return "LevelSelectController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlaceMarkerOn(SelectLevel* button);
    void HideBanner();
    void OpenPlayDialog();
    void UpdateTouchInput();
    void Coast();
    void BuyOffer(BoosterOffer& item);
    void RefreshOffer(BoosterOffer& item);
    void FollowCamera();
    lp::Sequence SetPosition();
    lp::Sequence MoveMarker();
    lp::Sequence FadeIn();
    lp::Sequence PlaySequence();
    lp::Sequence CloseDialog();
    lp::Camera* camera_ = nullptr;
    lp::Canvas* mapView_ = nullptr;
    int coinsShown_ = -1;
    int coinCheckIn_ = 0;  // frames until the coin balance is read again
    float walkTime_ = -1;  // seconds into the marker's walk; negative when idle
};
