/*
 * Runs the booster buttons of a level: their stock labels, their layout and what a tap does. A tap
 * enters at UseBooster, which checks the play state, rereads the stock from CoinManager and hands
 * over to the code for that booster. That code applies the effect and spends one item through
 * SetBoosterItemCount, which also refreshes the labels. The count members are caches of
 * CoinManager's stock, and the shown flags feed PlaceButtons, which decides visibility and
 * position. ShowBooster has to run before a button can appear, since PlaceButtons hides them until
 * then.
 */
#include "economy/BoosterManager.h"

#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "board/BubbleTemplateManager.h"
#include "board/IBubbleBoard.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "play/GameplayController.h"
#include "powers/Effect.h"

namespace {

// Buttons are addressed by child index: 0 is the face, 1 is on while there is stock, 2 is on when
// there is none, and 3 holds the count label. A missing button or child gives nullptr, which the
// helpers below skip.
lp::GameObject* Child(lp::GameObject* button, int i) {
    if (!button || button->transform()->childCount() <= i) return nullptr;
    return button->transform()->GetChild(i)->gameObject();
}

void SetChildActive(lp::GameObject* button, int i, bool on) {
    if (lp::GameObject* c = Child(button, i)) c->SetActive(on);
}

void SetLabel(lp::GameObject* button, const std::string& text) {
    if (lp::GameObject* c = Child(button, 3))
        if (auto* t = c->GetComponent<lp::UIText>()) t->text = text;
}

}  // namespace

void BoosterManager::Awake() { CoinManager::RegisterDump(); }

void BoosterManager::OnDestroy() {}

// The order here must match the counts array in ShowBooster, which pairs the two by position.
std::vector<std::pair<lp::GameObject*, const char*>> BoosterManager::Buttons() const {
    return {{rainBow, "rainbow"},         {superAim, "superaim"},   {superSwap, "superswap"},
            {dragonBubble, "dragonegg"},  {antiBadboon, "antibadboon"}, {antiDeath, "antideath"},
            {antiLaternDrain, "antilaterndrain"}};
}

void BoosterManager::ShowBooster() {
    shown = true;
    LoadBooster2();
    const int counts[] = {rainBowCount,     superAimCount,  superSwapCount,      dragonEggCount,
                          antiBadboonCount, antiDeathCount, antiLaternDrainCount};
    size_t i = 0;
    for (const auto& [button, key] : Buttons()) UpdateBoosterItem(button, counts[i++]);
    PlaceButtons();
}

void BoosterManager::LoadBooster2() {
    rainBowCount = CoinManager::Stock("rainbow");
    superAimCount = CoinManager::Stock("superaim");
    superSwapCount = CoinManager::Stock("superswap");
    dragonEggCount = CoinManager::Stock("dragonegg");
    antiBadboonCount = CoinManager::Stock("antibadboon");
    antiDeathCount = CoinManager::Stock("antideath");
    antiLaternDrainCount = CoinManager::Stock("antilaterndrain");
}

// A count of 3 shows child 1 and the label "3"; a count of 0 empties the label and shows child 2
// instead.
void BoosterManager::UpdateBoosterItem(lp::GameObject* button, int count) {
    if (!button) return;
    const bool have = count >= 1;
    SetChildActive(button, 1, have);
    SetLabel(button, have ? std::to_string(count) : std::string());
    SetChildActive(button, 2, !have);
}

// Here count is the stock before spending. From 3 the label becomes "2"; from 1 it is emptied and
// child 2 appears. If CoinManager refuses to use one, the button is left as it was.
void BoosterManager::SetBoosterItemCount(int count, const std::string& key, lp::GameObject* button) {
    if (!CoinManager::UseOne(key)) return;
    if (count - 1 < 1) {
        SetLabel(button, "");
        SetChildActive(button, 2, true);
    } else {
        SetLabel(button, std::to_string(count - 1));
    }
    if (shop)
        shop->SetTextItem();
    else
        ShowBooster();
}

// Counter-booster flags add up over calls: Death followed by Badboon leaves both buttons on and
// the dragon egg off. Any other value resets to the dragon egg alone. Cases mix BubbleKind and
// BubbleSubType constants, so those values must stay distinct.
void BoosterManager::SetActiveAntiBooster(int kind) {
    switch (kind) {
    case BubbleKind::Death:
        dragonBubbleShown = false;
        antiDeathShown = true;
        break;
    case BubbleSubType::Badboon:
        dragonBubbleShown = false;
        antiBadboonShown = true;
        break;
    case BubbleKind::LanternDrain:
        dragonBubbleShown = false;
        antiLaternDrainShown = true;
        break;
    default:
        antiBadboonShown = antiDeathShown = antiLaternDrainShown = false;
        dragonBubbleShown = true;
        break;
    }
    PlaceButtons();
}

void BoosterManager::SetInteractable(bool enable) {
    interactable = enable;
    for (const auto& [button, key] : Buttons()) SetInteractableButton(button, enable);
}

// The button and its face, child 0, can each carry a UIButton, so both are switched together.
void BoosterManager::SetInteractableButton(lp::GameObject* button, bool enable) {
    if (!button) return;
    if (auto* b = button->GetComponent<lp::UIButton>()) b->interactable = enable;
    if (lp::GameObject* face = Child(button, 0))
        if (auto* b = face->GetComponent<lp::UIButton>()) b->interactable = enable;
}

bool BoosterManager::IsStoreShown() const { return shop && shop->IsOpen(); }

// Reads the shop object's own active flag, whereas IsStoreShown asks the shop whether it is open.
bool BoosterManager::IsShopActive() const { return shop && shop->gameObject()->activeSelf(); }

bool BoosterManager::GivePromotionBooster(const std::string& tutorialName) {
    const struct {
        const char* tutorial;
        const char* key;
        std::string_view flag;
        lp::GameObject* BoosterManager::*button;
    } gifts[] = {{"RainbowBubble", "rainbow", CoinManager::PROMOTION_RAINBOW, &BoosterManager::rainBow},
                 {"PrecisionReticle", "superaim", CoinManager::PROMOTION_SUPERAIM, &BoosterManager::superAim},
                 {"BubbleQueue", "superswap", CoinManager::PROMOTION_SUPERSWAP, &BoosterManager::superSwap},
                 {"DragonBubble", "dragonegg", CoinManager::PROMOTION_DRAGONEGG, &BoosterManager::dragonBubble}};
    for (const auto& g : gifts) {
        if (tutorialName != g.tutorial) continue;
        // GiveOnce guards against a repeated gift; when it declines, the result is false, the same
        // as for an unknown tutorial name.
        if (!CoinManager::GiveOnce(g.key, g.flag)) return false;
        LoadBooster2();
        UpdateBoosterItem(this->*g.button, CoinManager::Stock(g.key));
        return true;
    }
    return false;
}

void BoosterManager::ShowStorePopup() {
    if (shop) shop->OpenStorePopup();
}

void BoosterManager::ShowAddExtraBubblePopup() {
    if (shop) shop->ShowAddExtraBubblePopup();
}

// The fourth slot shows the Dragon Egg or the counter-boosters the level
// calls for; the visible buttons stand in a column up the left edge, out of
// the way of the aim.
void BoosterManager::PlaceButtons() {
    // Each visible slot takes the next step: rainbow at 180, super aim at 252, super swap at 324,
    // then the dragon egg or first counter-booster at 396 and a second one at 468.
    constexpr float kFirstY = 180, kStep = 72;
    const std::pair<lp::GameObject*, bool> slots[] = {
        {rainBow, true},           {superAim, true},           {superSwap, true},
        {dragonBubble, dragonBubbleShown}, {antiBadboon, antiBadboonShown}, {antiDeath, antiDeathShown},
        {antiLaternDrain, antiLaternDrainShown}};
    float y = 0;
    for (const auto& [button, on] : slots) {
        if (!button) continue;
        button->SetActive(shown && on);
        // A slot that is off is skipped before y advances, so it leaves no gap in the column.
        if (!on) continue;
        if (auto* rt = button->GetComponent<lp::RectTransform>()) {
            rt->anchoredPosition.y = kFirstY + y;
            y += kStep;
        }
    }
}

// Does nothing unless super aim is on and a bubble is loaded, so callers may invoke it freely
// after changing either.
void BoosterManager::HintLoaded() {
    GameplayController* c = gamePlayController;
    if (!c || !c->isSuperAim || !c->_loadedBubble) return;
    Bubble* b = c->_loadedBubble;
    lp::GameObject* part = b->ShowingPart.get();
    UpdateColor(b->ID, part ? part->name : std::string(), b->effectID);
}

void BoosterManager::UseBooster(lp::GameObject* button) {
    GameplayController* c = gamePlayController;
    if (!c || !button) return;
    const PlayState s = c->State();
    if (s == PlayState::DefeatRunning || s == PlayState::VictoryRunning) return;
    // Blocks a change to the loaded bubble or the queue while a shot is in flight.
    if (c->isShooting) return;
    if (IsStoreShown()) return;
    const std::string& name = button->name;
    struct Kind {
        const char* name;
        const char* key;
        int* cache;
    };
    const Kind kinds[] = {{"SuperAim", "superaim", &superAimCount},
                          {"RainbowBubble", "rainbow", &rainBowCount},
                          {"DragonEgg", "dragonegg", &dragonEggCount},
                          {"AntiDeath", "antideath", &antiDeathCount},
                          {"AntiBadboon", "antibadboon", &antiBadboonCount},
                          {"AntiLanternDrain", "antilaterndrain", &antiLaternDrainCount},
                          {"SuperSwap", "superswap", &superSwapCount}};
    const Kind* kind = nullptr;
    for (const Kind& k : kinds)
        if (name == k.name) kind = &k;
    if (!kind) return;
    // Refreshes the cached count from CoinManager first, so the choice between arming and opening
    // the store rests on current stock.
    const int count = *kind->cache = CoinManager::Stock(kind->key);
    if (count < 1) {
        ShowStorePopup();
        return;
    }
    if (name == "SuperAim") {
        // Returning before any spending means a second tap while super aim is on costs nothing.
        if (c->isSuperAim) return;
        c->PowerUp(2);
        // Must come before HintLoaded, which returns early while the controller's isSuperAim is
        // off.
        c->SetIsSuperAim(true);
        HintLoaded();
        SetBoosterItemCount(count, kind->key, superAim);
    } else if (name == "RainbowBubble" || name == "DragonEgg") {
        // With a booster or lantern power already loaded, the tap is ignored and nothing is spent.
        if (s == PlayState::BoosterLoaded || s == PlayState::LanternPowerLoaded) return;
        ArmBubble(count, name == "DragonEgg");
    } else if (name == "AntiDeath") {
        // The number before the kind tells the board how to match: 0 accompanies a BubbleKind and
        // 1 a BubbleSubType.
        ArmAnti(count, kind->key, antiDeath, 0, BubbleKind::Death);
    } else if (name == "AntiBadboon") {
        ArmAnti(count, kind->key, antiBadboon, 1, BubbleSubType::Badboon);
    } else if (name == "AntiLanternDrain") {
        ArmAnti(count, kind->key, antiLaternDrain, 0, BubbleKind::LanternDrain);
    } else if (name == "SuperSwap") {
        ArmSuperSwap(count);
    }
}

// Dresses the loaded bubble as a rainbow or dragon egg by adding a part under its ShowingPart. The
// item is spent after the bubble and template checks, so an early return costs nothing. Relies on
// UseBooster having checked the controller.
void BoosterManager::ArmBubble(int count, bool dragon) {
    GameplayController* c = gamePlayController;
    Bubble* loaded = c->_loadedBubble;
    if (!loaded || !loaded->ShowingPart) return;
    int newId = 0;
    const lp::Template tpl =
        BubbleTemplateManager::GetTemplate(dragon ? BubbleKind::DragonEgg : BubbleKind::Rainbow, newId);
    if (!tpl) {
        lp::Log::Error(std::string("Boosters: no template for the ") + (dragon ? "dragon egg" : "rainbow"));
        return;
    }
    lp::GameObject* part = lp::Instantiate(tpl, loaded->transform()->position());
    // Saved before reparenting and written back afterwards, so the part keeps its template's local
    // scale whatever SetParent does to it.
    const lp::Vector3 ownScale = part->transform()->localScale;
    part->transform()->SetParent(loaded->ShowingPart->transform(), true);
    part->transform()->localScale = ownScale;
    if (dragon)
        loaded->SetDragonPart(part);
    else
        loaded->SetRainbowPart(part);
    // The dragon egg combines four effect bits, so a test for any one of them succeeds; the
    // rainbow has a single value of its own.
    loaded->effectID = dragon ? (Bubble::EFFECT_FIRE | Bubble::EFFECT_WATER | Bubble::EFFECT_VINE | Bubble::EFFECT_SUN)
                              : Bubble::EFFECT_RAINBOW;
    // Disables just the renderer: the new part is a child of this object, so deactivating the
    // object would hide the part as well.
    if (auto* r = loaded->ShowingPart->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(false);
    if (dragon && Effect::instance) Effect::instance->CreateBird();
    SetBoosterItemCount(count, dragon ? "dragonegg" : "rainbow", dragon ? dragonBubble : rainBow);
    // This state is what makes UseBooster refuse another rainbow or dragon egg.
    c->SetState(PlayState::BoosterLoaded);
    // Runs after effectID is set, so an active super aim hint is redrawn by the effect branch of
    // UpdateColor and not by colour.
    HintLoaded();
}

void BoosterManager::ArmAnti(int count, const char* key, lp::GameObject* button, int typeID, int kind) {
    SetBoosterItemCount(count, key, button);
    if (gamePlayController->_bubbleBoard) gamePlayController->_bubbleBoard->ResetBadBubbles(typeID, kind);
    // Stops a second tap from spending another item; SetInteractable(true) turns the button back
    // on.
    SetInteractableButton(button, false);
}

// Extends the queue by one waiting bubble and swaps the barrel's picture. Both the isBubbleQueue
// flag and the barrel already showing sprites[0] count as active, and either one returns before an
// item is spent.
void BoosterManager::ArmSuperSwap(int count) {
    GameplayController* c = gamePlayController;
    if (isBubbleQueue) return;
    if (barrel && !sprites.empty()) {
        auto* r = barrel->GetComponent<lp::SpriteRenderer>();
        if (r && r->sprite == sprites[0]) return;
        if (r) r->sprite = sprites[0];
    }
    std::vector<Bubble*>& queue = c->GetQueueBubble();
    // Needs a spare bubble in the queue and an empty post-waiting slot, so an occupant is never
    // overwritten.
    if (!queue.empty() && !c->_postWaitingBubble && c->_bubbleBoard) {
        Bubble* b = queue.back();
        // The bubble leaves the queue before it becomes the post-waiting one, so it is not held in
        // both places.
        queue.pop_back();
        int colour = -1;
        // The board answers -1 only while it has no colour left; give up after a few tries.
        for (int i = 0; i < 64 && colour == -1; ++i) colour = c->_bubbleBoard->GetRandomColor();
        // Colour 0 is the fallback when 64 tries produced nothing, so SetBubbleColor does not
        // receive -1 as its colour.
        if (colour == -1) colour = 0;
        if (c->PosWaitingPosition) b->transform()->SetPosition(c->PosWaitingPosition->position());
        // Multiplies in the board's own scale so the bubble matches those on the board: at a board
        // scale of 0.5 it gets half of BUBBLE_SCALE.
        const float s = c->_bubbleBoard->transform()->localScale.x * Bubble::BUBBLE_SCALE;
        b->transform()->localScale = {s, s, 1};
        b->SetBubbleColor(colour, 0, false, 0, -1);
        b->UpdateEffectID(colour);
        b->gameObject()->SetActive(true);
        c->_postWaitingBubble = b;
        c->needUpdateRemainBubble = true;
    }
    SetBoosterItemCount(count, "superswap", superSwap);
    // Set last, so the early returns above leave the booster available for another try.
    isBubbleQueue = true;
}
