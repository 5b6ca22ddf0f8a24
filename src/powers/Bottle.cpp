/*
 * Ties a lantern index to its scene objects, colour, item, state names and level record, and keeps
 * the panel's look in step with the water each frame. Slot and the small tables are the base the
 * other methods build on, and they share one index order. Awake installs the board's hooks and the
 * dump entries, both of which hold a pointer to this panel, and OnDestroy takes them out again.
 * Two sources describe a lantern: FillOf reads the level record and decides whether it takes part,
 * while Level reads the water image and tells how full it is now.
 */
#include "powers/Bottle.h"

#include <cmath>

#include "board/Bubble.h"
#include "board/LanternHooks.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

// Returns a set of copied pointers. An index outside 0 to 3 gives nulls throughout, and a scene
// may leave single references unset, so callers test each pointer before use.
Bottle::Lantern Bottle::Slot(int i) const {
    switch (i) {
    case RED: return {bottleRed, redAnim, redWater, redEffect, ParticleRed, RedDrainExplosion};
    case BLUE: return {bottleBlue, blueAnim, blueWater, blueEffect, ParticleBlue, BlueDrainExplosion};
    case GREEN: return {bottleGreen, greenAnim, greenWater, greenEffect, ParticleGreen, GreenDrainExplosion};
    case YELLOW: return {bottleYellow, yellowAnim, yellowWater, yellowEffect, ParticleYellow, YellowDrainExplosion};
    default: return {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    }
}

int Bottle::LanternOfColour(int bubbleColour) {
    switch (bubbleColour) {
    case 0: return BLUE;
    case 1: return RED;
    case 2: return YELLOW;
    case 3: return GREEN;
    default: return -1;
    }
}

// The inverse of LanternOfColour: lantern 2 (green) gives colour 3, and colour 3 gives lantern 2.
// Change both together.
int Bottle::ColourOfLantern(int i) {
    static constexpr int colours[] = {1, 0, 3, 2};
    return i >= 0 && i < 4 ? colours[i] : -1;
}

// Each entry is 8 plus ColourOfLantern(i), so yellow is 8 + 2 = 10.
int Bottle::RefillItem(int i) {
    static constexpr int items[] = {9, 8, 11, 10};
    return i >= 0 && i < 4 ? items[i] : -1;
}

const char* Bottle::FullState(int i) {
    static const char* const names[] = {"RedActive", "BlueActive", "GreenActive", "YellowActive"};
    return i >= 0 && i < 4 ? names[i] : "";
}

const char* Bottle::EmptyState(int i) {
    static const char* const names[] = {"RedDeactive", "BlueDeactive", "GreenDeactive", "YellowDeactive"};
    return i >= 0 && i < 4 ? names[i] : "";
}

const char* Bottle::AppearState(int i) {
    static const char* const names[] = {"RedAppear", "BlueAppear", "GreenAppear", "YellowAppear"};
    return i >= 0 && i < 4 ? names[i] : "";
}

const char* Bottle::Name(int i) {
    static const char* const names[] = {"red", "blue", "green", "yellow"};
    return i >= 0 && i < 4 ? names[i] : "";
}

float Bottle::FillOf(int i) {
    const GameManager* gm = GameManager::currentInstance;
    if (!gm) return 0;
    switch (i) {
    case RED: return gm->bombFill;
    case BLUE: return gm->horzFill;
    case GREEN: return gm->snakeFill;
    case YELLOW: return gm->fireFill;
    default: return 0;
    }
}

// Bits are named from the lowest up: 5 is 1 + 4 and gives "FIRE + VINE". All four together get a
// single name of their own, and values outside 1 to 15 give an empty string, which hides the label
// in Update.
std::string Bottle::PowerNames(int effectID) {
    if (effectID < 1 || effectID > 15) return {};
    if (effectID == 15) return "DRAGON";
    static const char* const names[] = {"FIRE", "WATER", "VINE", "SUN"};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (!(effectID & EffectBit(i))) continue;
        if (!out.empty()) out += " + ";
        out += names[i];
    }
    return out;
}

float Bottle::Level(int i) const {
    const lp::UIImage* w = Slot(i).water;
    return w ? w->fillAmount() : 0;
}

lp::Vector3 Bottle::LanternWorldPosition(int i) const {
    const Lantern l = Slot(i);
    lp::GameObject* anchor = l.water ? l.water->gameObject() : l.bottle;
    auto* rt = anchor ? anchor->GetComponent<lp::RectTransform>() : nullptr;
    lp::Camera* cam = lp::Camera::main();
    // Without a canvas rectangle or a main camera, the object's own position has to do; with no
    // object at all the result is the origin.
    if (!rt || !rt->canvas() || !cam) return anchor ? anchor->transform()->position() : lp::Vector3{};
    lp::Vector2 corners[4];
    rt->GetCanvasCorners(corners);
    // Corners 0 and 2 are taken as diagonal opposites, so their average is the centre of the
    // rectangle.
    const lp::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const lp::Vector2 screen = rt->canvas()->CanvasToScreen(centre);
    lp::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // A canvas point has no world depth of its own, so every converted position gets the same
    // fixed one.
    w.z = -3;
    return w;
}

void Bottle::ShowBottles() {
    for (int i = 0; i < 4; ++i)
        if (lp::GameObject* g = Slot(i).bottle) g->SetActive(FillOf(i) > 0);
}

void Bottle::AppearBottles() {
    for (int i = 0; i < 4; ++i) {
        const Lantern l = Slot(i);
        // Tests the record, not the water, so a lantern that is part of the level appears even
        // while it is still empty.
        if (l.anim && FillOf(i) > 0) l.anim->Play(AppearState(i));
    }
}

void Bottle::Awake() {
    RegisterDump();
    // The board reaches the lanterns through its hooks while the panel lives.
    LanternHooks::installed = {
        [this](int bubbleType, bool isForced) {
            if (gamePlayController) gamePlayController->UpdateBottleStatus(bubbleType, isForced);
        },
        [this](int ID, lp::Vector3 position) {
            if (gamePlayController) gamePlayController->PopLanternFill(ID, position);
        },
        [this] { DrainLanterns(); },
    };
}

void Bottle::OnDestroy() {
    // The hooks and dump entries captured this panel's pointer; left in place they would call into
    // a destroyed object.
    LanternHooks::installed = {};
    lp::StateDump::Unregister("lanterns");
    lp::StateDump::Unregister("effectID");
}

void Bottle::Update() {
    // The glow of a full lantern breathes; the symbol lights up as the lantern fills.
    const float t = static_cast<float>(lp::Time::time());
    for (int i = 0; i < 4; ++i) {
        const float level = Level(i);
        // Uses the lower threshold, so at 0.96 the glow is on while IsFull still answers no.
        const bool full = level >= FULL_ANIMATION;
        if (lp::GameObject* g = glows[static_cast<size_t>(i)]) {
            if (g->activeSelf() != full) g->SetActive(full);
            if (full)
                if (auto* img = g->GetComponent<lp::UIImage>())
                    img->color.a = 0.65f + 0.35f * std::sin(t * 5.0f + static_cast<float>(i));
        }
        // Below the threshold the symbol's opacity follows the water: level 0.5 gives 0.35 + 0.2 =
        // 0.55. From 0.95 on it goes straight to 1.
        if (lp::UIImage* icon = icons[static_cast<size_t>(i)]) icon->color.a = full ? 1.0f : 0.35f + 0.4f * level;
    }
    if (txtLoadedPower) {
        // Reads the bubble's own effectID, not the panel's EffectID, which already changes at the
        // tap; the label therefore follows what the bubble really carries.
        const Bubble* loaded = gamePlayController ? gamePlayController->_loadedBubble : nullptr;
        const std::string names = loaded ? PowerNames(loaded->effectID) : std::string();
        if (txtLoadedPower->text != names) txtLoadedPower->text = names;
        const bool on = !names.empty();
        if (txtLoadedPower->gameObject()->activeSelf() != on) txtLoadedPower->gameObject()->SetActive(on);
    }
}

void Bottle::RegisterDump() {
    lp::StateDump::Register("lanterns", [this](lp::JsonWriter& w) {
        w.BeginObject();
        for (int i = 0; i < 4; ++i) w.Key(Name(i)).Number(Level(i));
        w.EndObject();
        return true;
    });
    lp::StateDump::Register("effectID", [this](lp::JsonWriter& w) {
        const GameplayController* c = gamePlayController;
        // With no loaded bubble there is no value to write, so the entry returns false before
        // touching the writer.
        if (!c || !c->_loadedBubble) return false;
        w.Int(c->_loadedBubble->effectID);
        return true;
    });
}

// Static values outlive the panel, so creating a new Bottle does not bring them back to the start.
void Bottle::ResetStatics() {
    lastLevel = 0;
    isShowed = false;
}
