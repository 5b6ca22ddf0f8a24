#pragma once
// The in-level booster bar: seven buttons showing how many of each booster
// the player holds. A tap arms the booster (a rainbow or dragon egg in the
// launcher, the long bouncing guide of Super Aim, the third slot of Super
// Swap, or one of the counter-boosters that disarm the level's bad bubbles),
// takes one unit from stock, or opens the store when there is none. It also
// holds what the board tells it while the field is built (which
// counter-boosters the fourth slot offers) and the Super Aim colour hint.

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace lp {
class Animator;
struct Sprite;
}  // namespace lp
class CartController;
class GameplayController;
class MovingQueue;

class BoosterManager : public lp::Component {
public:
    GameplayController* gamePlayController = nullptr;
    lp::Animator* anim = nullptr;
    /// The seven buttons. Children by index: 0 the face (a button too), 1 the
    /// count badge, 2 the buy badge, 3 the count label. UseBooster tells them
    /// apart by object name: "RainbowBubble", "SuperAim", "SuperSwap",
    /// "DragonEgg", "AntiBadboon", "AntiDeath", "AntiLanternDrain".
    lp::GameObject* rainBow = nullptr;
    lp::GameObject* superSwap = nullptr;
    lp::GameObject* superAim = nullptr;
    lp::GameObject* dragonBubble = nullptr;
    lp::GameObject* antiBadboon = nullptr;
    lp::GameObject* antiDeath = nullptr;
    lp::GameObject* antiLaternDrain = nullptr;
    /// The launcher's barrel; sprites[0] is its picture with three slots.
    lp::GameObject* barrel = nullptr;
    std::vector<std::shared_ptr<lp::Sprite>> sprites;
    CartController* shop = nullptr;
    MovingQueue* movingQueue = nullptr;

    int rainBowCount = 0, superSwapCount = 0, superAimCount = 0, dragonEggCount = 0;
    int antiBadboonCount = 0, antiDeathCount = 0, antiLaternDrainCount = 0;
    /// True once Super Swap has opened the third slot in this level.
    bool isBubbleQueue = false;

    /// Level start: reads the stock and shows every count.
    void ShowBooster();
    void LoadBooster2();
    /// count >= 1: the count badge and the number; otherwise the buy badge.
    void UpdateBoosterItem(lp::GameObject* button, int count);
    /// The tap on a booster button (the button passes its own object).
    void UseBooster(lp::GameObject* button);
    /// Takes one unit (count is the stock just read) and redraws the bar.
    void SetBoosterItemCount(int count, const std::string& key, lp::GameObject* button);
    /// The fourth slot offers the counter-booster of a bad kind: 13 death,
    /// 14 badboon, 64 lantern drain; any other kind shows the Dragon Egg and
    /// hides all three. A call never hides a counter-booster an earlier call showed.
    void SetActiveAntiBooster(int kind);
    /// Whether the seven buttons take taps.
    void SetInteractable(bool enable);
    void SetInteractableButton(lp::GameObject* button, bool enable);
    /// The Super Aim hint for a loaded bubble of kind id with effect bits
    /// effectId (name: the name of its ShowingPart): greys the board's bubbles
    /// it cannot pop and marks them blurred.
    void UpdateColor(int id, const std::string& name, int effectId);
    /// True once Super Swap has opened the third queue slot in this level.
    bool IsBubbleQueue() const { return isBubbleQueue; }
    /// The tutorial that introduces a booster ("RainbowBubble", "PrecisionReticle",
    /// "BubbleQueue", "DragonBubble") gives one free, once per installation;
    /// true when it gave one now.
    bool GivePromotionBooster(const std::string& tutorialName);
    void ShowStorePopup();
    void ShowAddExtraBubblePopup();
    /// Whether a store popup is open over the level (all play input waits).
    bool IsStoreShown() const;
    /// Whether the popups opened by ShowAddExtraBubblePopup are still up.
    bool IsShopActive() const;

    // Shown state of the fourth slot's four buttons.
    bool dragonBubbleShown = true;
    bool antiBadboonShown = false;
    bool antiDeathShown = false;
    bool antiLaternDrainShown = false;
    bool shown = false;
    bool interactable = true;

    /// The seven buttons in bar order (Rainbow, Super Aim, Super Swap, Dragon
    /// Egg, Anti-Badboon, Anti-Death, Anti-Lantern-Drain), with their stock keys.
    std::vector<std::pair<lp::GameObject*, const char*>> Buttons() const;

    std::string TypeName() const override { return "BoosterManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ArmBubble(int count, bool dragon);
    void ArmAnti(int count, const char* key, lp::GameObject* button, int typeID, int kind);
    void ArmSuperSwap(int count);
    void HintLoaded();
    void PlaceButtons();
};
