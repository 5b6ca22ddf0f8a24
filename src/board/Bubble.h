#pragma once
// One bubble: on the field, in the shot queue, in flight, popping or falling.
// Its look is decided by its kind code (see BubbleCatalogue), which selects
// the template of its visible part.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "board/BubbleKinds.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Sequence.h"

namespace lp {
class Animator;
class Rigidbody2D;
}  // namespace lp
class BoardHost;
class MovingQueue;

class Bubble : public lp::Component {
public:
    // Geometry, world units. The in-game controller replaces all three at the
    // start of each level (ApplyViewWidth).
    static inline float BUBBLE_RADIUS = 0.43f;
    static inline float BUBBLE_COLLIDE_RADIUS = 0.32f;
    static inline float BUBBLE_SCALE = 1.0f;
    /// Radius = width / 12 (distance between neighbour centres), scale = radius / 0.6,
    /// collide radius = radius - 0.14.
    static void ApplyViewWidth(float viewWidth);

    // Sub-type codes.
    static constexpr int SUB_BADBOON = BubbleSubType::Badboon;
    static constexpr int SUB_PLUS = BubbleSubType::Plus;
    static constexpr int SUB_KIT = BubbleSubType::Kit;
    static constexpr int SUB_LANTERN_FILLER = BubbleSubType::LanternFiller;
    // Effect bits.
    static constexpr int EFFECT_FIRE = 1, EFFECT_WATER = 2, EFFECT_VINE = 4, EFFECT_SUN = 8, EFFECT_RAINBOW = 16;
    static constexpr int EFFECT_ALL_POWERS = 15;
    static constexpr int NEUTRALISED_ID = BubbleKind::Neutralised;

    /// Hooks into the effect player, installed by it while it lives.
    struct EffectHooks {
        std::function<void()> createBird;                    // all four powers carried
        std::function<void(Bubble&)> activeEarth;            // the sun's rays at the bubble's cell
        std::function<void(Bubble&)> activeEarthFire;        // sun and fire at the bubble's cell
        std::function<lp::Sequence(Bubble&)> powerPop;        // the pop of a bubble carrying powers
    };
    static inline EffectHooks effectHooks;

    int ID = 0;
    int special = 0;
    int subID = 0;
    int dataValue = -1;
    int Lock = 0;
    int FrostedState = 0;
    int effectID = 0;
    int KillID = -1;
    int counterID = 0;
    int _positionX = -1, _positionY = -1;
    bool isVisited = false, isAddedToContainer = false;
    bool markedToKill = false;
    bool isInSpecialList = false;
    bool isBounced = false;
    bool isForceKill = false;
    bool isMoving = false;
    bool metWall = false;
    lp::Vector2 velocity{0, 0};
    int dieDelayCount = 0;
    Bubble* rootDelay = nullptr;
    Bubble* touchedBubble = nullptr;
    std::vector<Bubble*> linkedBubbles;
    std::vector<Bubble*> linkedSpecialList, ChainList;

    lp::Ref<lp::GameObject> ShowingPart;
    lp::Ref<lp::GameObject> AccessoryPart;
    lp::Ref<lp::GameObject> firePart, waterPart, vinePart, sunPart;
    lp::Ref<lp::GameObject> rainbowPart, dragonPart;
    lp::Transform* m_transform = nullptr;
    lp::Transform* s_transform = nullptr;
    lp::Transform* a_transform = nullptr;
    lp::Animator* anim = nullptr;
    lp::Rigidbody2D* rigid = nullptr;
    std::shared_ptr<lp::Sprite> origSprite;
    BoardHost* gameplayController = nullptr;  // the play hosting the bubble; none off the field
    MovingQueue* movingQueue = nullptr;
    /// Asked after every flight step with the new position; answers a wall event (0 to 4).
    std::function<int(lp::Vector3)> motionDelegate;

    // Reusable waits, seconds as named (zeroPointZeroTwo waits 0.1 s).
    lp::Wait zeroPointTwoFive{0.25f};
    lp::Wait zeroPointZeroTwo{0.1f};
    lp::Wait zeroPointTwo{0.2f};
    lp::Wait zeroPointFive{0.5f};
    lp::Wait zeroPointSix{0.6f};
    lp::Wait zeroPointEight{0.8f};
    lp::Wait oneSecond{1.0f};
    lp::Wait onePointTwo{1.2f};
    lp::Wait onePointFive{1.5f};
    lp::Wait onePointEight{1.8f};
    lp::Wait twoPointThree{2.3f};

    void SetMotionDelegate(std::function<int(lp::Vector3)> d) { motionDelegate = std::move(d); }
    bool IsBlured() const { return isBlured_; }
    void SetIsBlured(bool b) { isBlured_ = b; }
    lp::GameObject* GetRainbowPart() const { return rainbowPart.get(); }
    void SetRainbowPart(lp::GameObject* g) { rainbowPart = g; }
    lp::GameObject* GetDragonPart() const { return dragonPart.get(); }
    void SetDragonPart(lp::GameObject* g) { dragonPart = g; }

    // Kind predicates on ID. IsLock and IsChain also set Lock from the look's turn.
    bool IsNormalID() const;
    bool IsLock();
    bool IsChain();
    bool IsABounce() const;
    bool IsSmoke() const;
    bool IsCannon() const;

    /// Gives the bubble its kind and visuals. animateTouch has no effect.
    void SetBubbleColor(int typeId, int special, bool animateTouch, int subID, int value);
    /// Adds the effect bit of a power kind (5 to 8); at all four powers the
    /// effect player prepares its birds.
    void UpdateEffectID(int ID);
    /// Adds a power overlay (5 to 8) to a queue bubble, under its ShowingPart.
    void AttachFire2(int ID);
    /// Hides the four power overlays and the renderers of the booster overlays.
    void HideAllPart();
    /// Gives the ShowingPart local scale 1.
    void SetPartVisible();
    /// A colour 0 to 3 other than the current one, shown at once (morph bubbles).
    void ChangeRandomColor();
    /// Disarms a bad bubble: no decorations, the transparent look, kind 999, no sub-type.
    void ResetBadBubble();
    /// Hide sunPart and start the sun (or sun-and-fire) effect at the bubble's cell.
    void ActiveSunEffect();
    void ActiveSunFireEffect();

    // ---- Flight (the shot's motion and contact) ----
    /// Plays a game sound by name ("Bounce", "SpikeHit", "DeathActive",
    /// "DeathHit"). Installed by the audio facility while it lives; without
    /// it the game is silent.
    static inline std::function<void(std::string_view)> playSound;
    static void PlaySound(std::string_view name) {
        if (playSound) playSound(name);
    }
    /// The flight of one shot, started on the bubble by the controller's frame
    /// loop: while isMoving, once per frame, the position advances by
    /// velocity x 1.2 (a fixed step, whatever the frame time) and the wall
    /// events of motionDelegate are applied. Ends when isMoving turns false.
    lp::Sequence Move();
    /// Applies a wall event at the current position: 1 (left) and 2 (right)
    /// put the shot against that wall and reverse velocity.x; others nothing.
    void ApplyWallEvent(int wallEvent);
    /// A death bubble goes off: after 0.8 s the level is lost unless it has
    /// already ended. Start it on the death bubble.
    lp::Sequence ActiveDeath();

    // ---- Pop, fall and points ----

    /// Frees a locked bubble: its inner bubble becomes the visible part and
    /// the lock plays "LockBreak". Nothing happens to a bubble without a lock.
    void UnLock();
    /// Takes this bubble out of its neighbours' links. With isKilled, frozen
    /// neighbours thaw to this bubble's colour and gift neighbours open.
    void DisconnectBubble(bool isKilled);
    /// Points for this bubble: falling (isUnlink) 20 + 40 per dropping turn,
    /// popping 10 per scoring turn up to 70; a kit adds 500.
    int CalculatePoint(lp::Vector3 lowestPosition, bool isUnlink, int count);
    /// The pop: waits dieDelayCount × 0.05 s, awards the points, runs the
    /// kind's pop effects, bursts and deactivates the object 1.1 s later.
    lp::Sequence Kill(lp::Vector3 lowestPosition, int killLength);
    /// The fall of a bubble that lost its hold: points, a push on a dynamic
    /// body, 0.8 s of falling, the break, then the object is deactivated.
    lp::Sequence Drop(lp::Vector3 lowestPosition, int dropLength);
    /// A queue bubble flung up when a level is won, awarding point.
    lp::Sequence ShootUp(int point);
    /// Thaws a frozen bubble into kind newID.
    lp::Sequence Defrost(int newID);
    /// Opens the gift neighbour b into a kind from the level's gift table.
    lp::Sequence GetGift(Bubble* b);
    /// Unlocks the chain pieces this lock holds, 0.1 s apart.
    lp::Sequence UnLockChildren();
    /// The rescue of the kit this bubble carries, after delay seconds.
    lp::Sequence CreateKid(float delay);
    /// Timed moves (world or local position) with an arc offset; isMoving
    /// stays set until the bubble arrives.
    lp::Sequence tweenTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate);
    lp::Sequence tweenToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate);
    /// Stop every sequence of this bubble, then start tweenTo / tweenToLocal.
    void moveTo(lp::Vector3 destination, float duration, lp::Vector3 manipulate);
    void moveToLocal(lp::Vector3 destination, float duration, lp::Vector3 manipulate);
    /// Points shown above popping and falling bubbles (switched off by tools
    /// and benchmarks that need no text objects).
    static inline bool showPointTexts = true;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

protected:
    void Awake() override;

private:
    lp::GameObject* MakePart(int code, lp::Vector3 offset, lp::Transform* parent, bool unitScale);
    void RestartAnimator();
    bool isBlured_ = false;
};
