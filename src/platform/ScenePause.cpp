/*
 * Decides whether the pause holds an object or component by looking for marks on it and its
 * ancestors.
 */
#include "platform/ScenePause.h"

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace lp {

bool ScenePause::Holds(const GameObject* g) {
    if (!active_ || !g) return false;
    // One marked ancestor frees everything below it.
    for (const GameObject* o = g; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (o->runsWhilePaused || o->survivesSceneChange()) return false;
    return true;
}

bool ScenePause::Holds(const Component* c) {
    if (!active_ || !c || c->runsWhilePaused) return false;
    return Holds(c->gameObject());
}

}  // namespace lp
