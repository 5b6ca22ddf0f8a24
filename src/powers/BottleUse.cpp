// The lanterns in use: a tap, a power moving into the loaded bubble, the
// emptying, the lantern filler's spark and the lantern drain.

#include <algorithm>
#include <string>

#include "audio/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "economy/BoosterManager.h"
#include "persistence/GlobalData.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "play/GameplayController.h"
#include "play/MovingQueue.h"
#include "powers/Bottle.h"
#include "art/PowerArt.h"
#include "board/BubbleKinds.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "tutorial/TutorialController.h"

namespace {

void Show(lp::GameObject* g, lp::Vector3 at) {
    if (!g) return;
    g->transform()->SetPosition(at);
    g->SetActive(true);
    // Effects replay from their start each time they are shown.
    if (auto* a = g->GetComponent<lp::Animator>())
        if (!a->defaultState.empty()) a->Play(a->defaultState);
}

void Hide(lp::GameObject* g) {
    if (g) g->SetActive(false);
}

// Sends g along an arc to a world point over seconds.
void FlyTo(lp::GameObject* g, lp::Vector3 to, float seconds, lp::Vector3 arc) {
    if (!g) return;
    // One mover is kept per object, so a new flight replaces one still under way, because moveTo
    // stops the earlier sequence.
    auto* mover = g->GetComponent<MovingQueue>();
    if (!mover) mover = g->AddComponent<MovingQueue>();
    // Keeps the object's own depth, so the flight does not change its drawing order against the
    // scene.
    to.z = g->transform()->position().z;
    mover->moveTo(to, seconds, arc);
}

}  // namespace

// Each case asks whether the lantern's own bit is still clear in EffectID. With 5 (fire and vine),
// 5 % 2 = 1 refuses type 1 and 5 % 8 = 5 refuses type 3, while 5 % 4 = 1 lets type 2 in and type 4
// passes because 5 is not above 7. A loaded booster rules out all of them.
bool Bottle::CheckValid(int type) const {
    if (gamePlayController && gamePlayController->State() == PlayState::BoosterLoaded) return false;
    switch (type) {
    case 1: return EffectID % 2 == 0;
    case 2: return !(EffectID > 1 && EffectID % 4 > 1);
    case 3: return !(EffectID > 3 && EffectID % 8 > 3);
    case 4: return !(EffectID > 7);
    default: return false;
    }
}

void Bottle::UseBottle(int type) {
    GameplayController* c = gamePlayController;
    const int i = type - 1;
    if (!c || i < 0 || i > 3) return;
    // Taps during an end sequence or while a bubble is in flight are dropped before the sound, so
    // they give no response.
    if (c->State() == PlayState::DefeatRunning || c->State() == PlayState::VictoryRunning || !c->_flyingBubbles.empty()) return;
    AudioClipManager::GetInstance()->LanternTap();
    // Comes before CheckValid, so a lantern that is not full leads to the offer even when its
    // power could not go into this shot.
    if (!IsFull(i)) {
        OpenRefillOffer(type);
        return;
    }
    if (!CheckValid(type)) return;
    // A power needs a bubble to go into; without one it would be lost.
    if (!c->_loadedBubble || c->gameEnded) return;
    const Lantern l = Slot(i);
    if (l.effect) l.effect->transform()->SetPosition(LanternWorldPosition(i));
    StartSequence(UseBottleInside(l.effect, PowerId(i), l.anim, nullptr, l.water, l.particle, EmptyState(i)));
    if (booster) {
        // ShowingPart may be empty; the booster then gets an empty name.
        const lp::GameObject* part = c->_loadedBubble->ShowingPart.get();
        booster->UpdateColor(c->_loadedBubble->ID, part ? part->name : std::string(), type);
    }
    c->SetState(PlayState::LanternPowerLoaded);
    // Adding works like setting a bit only because CheckValid has found it clear: 1 + 4 = 5. The
    // water starts to fall 0.45 s later, so until then this bit is what turns away a second tap on
    // the still full lantern.
    EffectID += EffectBit(i);
}

lp::Sequence Bottle::UseBottleInside(lp::GameObject* obj, int ID, lp::Animator* anim, lp::GameObject* light,
                                     lp::UIImage* water, lp::GameObject* particle, std::string deactive) {
    (void)light;
    GameplayController* c = gamePlayController;
    // Undoes PowerId: ID 7 is lantern 2.
    const int i = ID - 5;
    const lp::Vector3 at = LanternWorldPosition(i);
    // Swapping stays blocked across all three waits, 0.45 + 1.3 + 1.05 = 2.8 s, so the player
    // cannot change the loaded bubble before the power reaches it.
    if (c) c->SetBubbleSwapping(true);
    Show(obj, at);
    co_await zeroPointFourFive;

    Show(particle, at);
    // The arc factor peaks at half the flight time, 0.6, so the particle swings at most 0.36 to
    // the left and 0.84 up.
    if (c && c->LoadedPosition) FlyTo(particle, c->LoadedPosition->position(), 1.2f, {-0.6f, 1.4f, 0});
    if (anim) anim->Play(deactive);
    StartSequence(Reset(water));
    // Slightly longer than the 1.2 s flight, so the particle has arrived before the bubble
    // changes.
    co_await onePointThree;

    if (c && c->LoadedPosition) Show(lastEffect, c->LoadedPosition->position() + lp::Vector3{0, 0, -2});
    if (c) c->UpdateLoadedBubble(ID);
    co_await onePointZeroFive;

    Hide(obj);
    Hide(particle);
    Hide(lastEffect);
    if (c) c->SetBubbleSwapping(false);
    TutorialController* tut = TutorialController::instance;
    if (!tut) co_return;
    tut->FillLantern -= 1;
    const int level = GlobalData::GetCurrentLevel();
    // The tutorial waits until the FillLantern count is used up, and is skipped when it was shown
    // before or when the level equals lastLevel.
    if (level != lastLevel && !isShowed && tut->FillLantern <= 0) {
        co_await zeroPointFour;
        // The instance is fetched again because the controller may have gone during the wait.
        if (TutorialController* t = TutorialController::instance) t->ShowTutorial(level, TutorialAppear::laternIsFull);
    }
}

lp::Sequence Bottle::Reset(lp::UIImage* water) {
    if (!water) co_return;
    // 0.02 every 0.02 s, counted in elapsed time so a full lantern takes one
    // second whatever the frame rate (a 0.02 s wait lasts two 60 Hz frames).
    while (water->fillAmount() > 0) {
        // The floor of 0.0001 keeps the level falling when a frame reports no elapsed time, so the
        // loop still comes to an end.
        water->SetFillAmount(water->fillAmount() - std::max(lp::Time::deltaTime(), 0.0001f));
        co_await lp::NextFrame{};
    }
}

lp::GameObject* Bottle::GetParticle(int ID, lp::Vector3 position) {
    const int i = LanternOfColour(ID);
    BubbleTemplateManager* t = BubbleTemplateManager::_instance;
    if (i < 0 || !t) return nullptr;
    // Listed in lantern order, not colour order: colour 2 becomes index 3 and picks the yellow
    // template.
    const lp::Template* tpl[] = {&t->RedParticle, &t->BlueParticle, &t->GreenParticle, &t->YellowParticle};
    if (!*tpl[i]) return nullptr;
    lp::GameObject* g = lp::Instantiate(*tpl[i], position, nullptr);
    if (!g) return nullptr;
    g->SetActive(true);
    // The spark rises off the field and swoops down onto its lantern.
    FlyTo(g, LanternWorldPosition(i), 1.1f, {position.x > 0 ? -1.2f : 1.2f, 1.6f, 0});
    return g;
}

// ID is a bubble colour here, unlike the power number that UseBottleInside takes.
lp::Sequence Bottle::PopLanternFill(int ID, lp::Vector3 position, lp::GameObject* effect) {
    Show(effect, position + lp::Vector3{0, 0, -2});
    co_await zeroPointThree;
    lp::GameObject* spark = GetParticle(ID, position + lp::Vector3{0, 0, -3});
    // The spark could be destroyed by something else during the wait, so it is reached through a
    // Ref afterwards instead of the raw pointer.
    lp::Ref<lp::GameObject> alive(spark);
    co_await onePointThree;
    // Runs after the 1.1 s flight is over, and also when no spark could be made, so the fill does
    // not depend on the effect.
    if (gamePlayController) gamePlayController->UpdateBottleStatus(ID, true);
    Hide(effect);
    if (lp::GameObject* g = alive.get()) lp::GameObject::Destroy(g, 0.5f);
}

void Bottle::DrainLanterns() {
    for (int i = 0; i < 4; ++i) {
        // Lanterns without a fill value in the level record are not part of the level and are left
        // alone.
        if (FillOf(i) <= 0) continue;
        const Lantern l = Slot(i);
        StartSequence(DrainLantern(l.drainExplosion, l.anim, l.water, EmptyState(i)));
    }
}

lp::Sequence Bottle::DrainLantern(lp::GameObject* explosion, lp::Animator* anim, lp::UIImage* water,
                                  std::string deactive) {
    // The lantern is recognised by its water image, with yellow as the remaining case. Without
    // water there is no known place, so no explosion is shown.
    if (water) Show(explosion, LanternWorldPosition(water == redWater ? RED : water == blueWater ? BLUE
                                                                       : water == greenWater ? GREEN : YELLOW));
    if (anim) anim->Play(deactive);
    StartSequence(Reset(water));
    // Outlasts the emptying, which takes one second from full.
    co_await onePointFive;
    Hide(explosion);
}

void Bottle::OpenRefillOffer(int type) {
    const int i = type - 1;
    if (i < 0 || i > 3) return;
    std::shared_ptr<lp::Sprite> picture = icons[static_cast<size_t>(i)] ? icons[static_cast<size_t>(i)]->sprite : nullptr;
    if (BoosterIcon && picture) BoosterIcon->sprite = picture;
    // The global controller stands in only when there is no booster manager; a manager without a
    // shop means no popup.
    CartController* shop = booster ? booster->shop : CartController::cartcontroller;
    if (!shop) return;
    // The store sells the refills in colour order: blue, red, yellow, green.
    const auto item = static_cast<Configurations::BoosterItem>(
        static_cast<int>(Configurations::BoosterItem::LANDTERNFILL_BLUE) + ColourOfLantern(i));
    // In lantern order, like Name. The picture below also counts up from Fire by i, so the bubble
    // kinds must follow this order too.
    static const char* const powers[] = {"Fire", "Water", "Vine", "Sun"};
    std::string name = Name(i);
    // Capitalises by ASCII offset, "red" to "Red". This relies on Name giving a lowercase,
    // non-empty word, which the range check at the top ensures.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // The popup shows the power the refill brings (fire, water, vine, sun).
    shop->ShowBuyBoosterPopup(item, CoinManager::Price(item), PowerArt::Power(BubbleKind::Fire + i),
                              "Fill the " + name + " lantern?\nIts " + powers[i] + " goes with your next shot.");
}
