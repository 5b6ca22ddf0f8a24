#pragma once
// The lantern panel: four lanterns beside the launcher, red (fire), blue
// (water), green (vine) and yellow (sun). Popped groups fill them, a lantern
// filler fills one at once, a lantern drain empties them all; a full lantern
// tapped puts its power into the loaded bubble, and several different ones
// stack on one shot. A lantern's level lives only in its water image's fill
// amount.
//
// Lantern index i: 0 red, 1 blue, 2 green, 3 yellow. Tap number = i + 1.
//   Bottle.cpp       showing, the tables, the panel's look each frame, --dump-state
//   BottleUse.cpp    the tap, loading a power, emptying, the filler and the drain

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace lp {
class Animator;
class UIImage;
class UIText;
}  // namespace lp
class BoosterManager;
class GameplayController;

class Bottle : public lp::Component {
public:
    static constexpr int RED = 0, BLUE = 1, GREEN = 2, YELLOW = 3;
    /// A lantern counts as full from this fill amount on.
    static constexpr float FULL = 0.999f;
    /// Its full animation plays once its fill reaches this.
    static constexpr float FULL_ANIMATION = 0.95f;

    // Scene references, one of each per lantern.
    lp::GameObject *bottleRed = nullptr, *bottleBlue = nullptr, *bottleGreen = nullptr, *bottleYellow = nullptr;
    lp::Animator *redAnim = nullptr, *blueAnim = nullptr, *greenAnim = nullptr, *yellowAnim = nullptr;
    lp::UIImage *redWater = nullptr, *blueWater = nullptr, *greenWater = nullptr, *yellowWater = nullptr;
    /// Shown at the lantern while its power moves into the shot.
    lp::GameObject *redEffect = nullptr, *blueEffect = nullptr, *greenEffect = nullptr, *yellowEffect = nullptr;
    /// Shown while the lantern empties (flies from the lantern to the launcher).
    lp::GameObject *ParticleRed = nullptr, *ParticleBlue = nullptr, *ParticleGreen = nullptr, *ParticleYellow = nullptr;
    /// Shown when a lantern drain empties the lantern.
    lp::GameObject *RedDrainExplosion = nullptr, *BlueDrainExplosion = nullptr, *GreenDrainExplosion = nullptr,
                   *YellowDrainExplosion = nullptr;
    /// The flash at the launcher as a power arrives.
    lp::GameObject* lastEffect = nullptr;
    /// The full-lantern glow and the power symbol of each lantern (dimmed until full).
    std::array<lp::GameObject*, 4> glows{};
    std::array<lp::UIImage*, 4> icons{};
    /// Names the powers the loaded bubble carries ("FIRE + SUN"), hidden without any.
    lp::UIText* txtLoadedPower = nullptr;
    GameplayController* gamePlayController = nullptr;
    BoosterManager* booster = nullptr;
    lp::UIImage* BoosterIcon = nullptr;

    /// The powers already put into the current shot (bits 1, 2, 4, 8); every shot clears it.
    int EffectID = 0;

    /// The level left last when the player moved on, and whether the
    /// lantern-is-full tutorial has been shown (set by the scene flow and the tutorials).
    static inline int lastLevel = 0;
    static inline bool isShowed = false;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// One lantern's references.
    struct Lantern {
        lp::GameObject* bottle;
        lp::Animator* anim;
        lp::UIImage* water;
        lp::GameObject* effect;
        lp::GameObject* particle;
        lp::GameObject* drainExplosion;
    };
    Lantern Slot(int i) const;

    // The lantern table.
    /// The lantern a bubble colour fills (blue 0 -> 1, red 1 -> 0, yellow 2 -> 3, green 3 -> 2), -1 for others.
    static int LanternOfColour(int bubbleColour);
    /// The bubble colour that fills lantern i.
    static int ColourOfLantern(int i);
    static int PowerId(int i) { return 5 + i; }      // 5 fire, 6 water, 7 vine, 8 sun
    static int EffectBit(int i) { return 1 << i; }   // 1, 2, 4, 8
    static int RefillItem(int i);                    // 9, 8, 11, 10
    static constexpr int REFILL_PRICE = 15;          // COST_*_LANTERN
    static const char* FullState(int i);             // "RedActive" ...
    static const char* EmptyState(int i);            // "RedDeactive" ...
    static const char* AppearState(int i);           // "RedAppear" ...
    static const char* Name(int i);                  // "red" ...
    /// The level record's fill value of lantern i (0 without a record).
    static float FillOf(int i);
    /// The powers of effect bits as the HUD names them, "FIRE + WATER"; empty for none.
    static std::string PowerNames(int effectID);

    /// The fill amount of lantern i (0 without its water image).
    float Level(int i) const;
    bool IsFull(int i) const { return Level(i) >= FULL; }
    /// Where lantern i stands in the world (the centre of its water image).
    lp::Vector3 LanternWorldPosition(int i) const;

    /// Shows the lanterns whose fill value in the level record is above 0 and hides the others.
    void ShowBottles();
    /// Plays the appear animation of every lantern whose fill value is above 0.
    void AppearBottles();
    /// A tap on lantern type (1 red, 2 blue, 3 green, 4 yellow).
    void UseBottle(int type);
    /// Whether lantern type's power may still go into the current shot.
    bool CheckValid(int type) const;
    /// Moves a lantern's power into the loaded bubble (2.8 s, swaps and aims blocked).
    lp::Sequence UseBottleInside(lp::GameObject* obj, int ID, lp::Animator* anim, lp::GameObject* light,
                                 lp::UIImage* water, lp::GameObject* particle, std::string deactive);
    /// Empties a water image at 0.02 every 0.02 s (one second from full).
    lp::Sequence Reset(lp::UIImage* water);
    /// A popped lantern filler of bubble colour ID at position: its spark
    /// flies to the lantern, which is then full.
    lp::Sequence PopLanternFill(int ID, lp::Vector3 position, lp::GameObject* effect);
    /// A new spark for the lantern of bubble colour ID at position, flying to the lantern.
    lp::GameObject* GetParticle(int ID, lp::Vector3 position);
    /// A lantern drain went off: every lantern of the level empties.
    void DrainLanterns();
    lp::Sequence DrainLantern(lp::GameObject* explosion, lp::Animator* anim, lp::UIImage* water, std::string deactive);
    /// The refill offer for lantern type (one entry point; the store takes it over).
    void OpenRefillOffer(int type);

    std::string TypeName() const override { return "Bottle"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RegisterDump();
    lp::Wait zeroPointFourFive{0.45f}, onePointThree{1.3f}, onePointZeroFive{1.05f}, zeroPointFour{0.4f};
    lp::Wait zeroPointThree{0.3f}, onePointFive{1.5f};
};
