/*
 * Turns the pointer to match the aiming arrow and describes the launcher for the state dump. The
 * dump callback registered in Awake reads live members whenever it is called.
 */
#include "play/LauncherAim.h"

#include "board/Bubble.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/StateDump.h"
#include "platform/Transform.h"
#include "play/GameplayController.h"
#include "play/WorldBox.h"

float LauncherAim::PointerAngle() const { return pointer ? pointer->localEulerZ + 90 : 90; }

void LauncherAim::Awake() {
    // The callback holds this object's raw pointer, so OnDestroy has to unregister it under the
    // same name.
    lp::StateDump::Register("launcher", [this](lp::JsonWriter& w) {
        const lp::Vector3 c = transform()->position();
        w.BeginObject();
        w.Key("x").Number(c.x).Key("y").Number(c.y).Key("angle").Number(PointerAngle());
        w.Key("loaded");
        const GameplayController* ctrl = GameplayController::Instance;
        if (const Bubble* b = ctrl ? ctrl->_loadedBubble : nullptr) {
            const lp::Vector3 p = b->transform()->position();
            w.BeginObject().Key("x").Number(p.x).Key("y").Number(p.y).EndObject();
        } else {
            // "loaded" is written as null when there is no bubble, whereas "character" is left out
            // altogether.
            w.Null();
        }
        if (character && character->sprite) {
            w.Key("character");
            WriteBox(w, WorldBox(*character));
        }
        w.EndObject();
        return true;
    });
}

void LauncherAim::OnDestroy() { lp::StateDump::Unregister("launcher"); }

void LauncherAim::LateUpdate() {
    // An arrow at 120 gives the pointer 30, which PointerAngle reports as 120 again.
    if (pointer && aim) pointer->localEulerZ = aim->eulerZ() - 90;
}
