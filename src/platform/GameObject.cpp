/*
 * Runs the life cycle of scene objects and their components: Awake once, then OnEnable and
 * OnDisable as the object's effective active state changes, and OnDestroy at the end. SetActive
 * and OnParentChanged both go through RefreshActive, which updates one object, runs its hooks and
 * then descends to its children. Objects marked pendingBuild_ only record their state until the
 * outermost BuildScope ends. Hooks can change the object they run on, so flags are set before a
 * hook and checked again after it.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SequenceScheduler.h"

namespace lp {

const std::vector<std::unique_ptr<GameObject>>& detail::AllObjects() { return Engine::Get().objects(); }

GameObject::GameObject(std::string n, uint64_t id)
    : name(std::move(n)), transform_(this), id_(id), alive_(std::make_shared<bool>(true)) {}

// The token turns false first, so a Ref used in a component's destructor already reads as dead.
// The explicit clear matters because alive_ and the flags are declared after components_ and would
// otherwise be gone before the components.
GameObject::~GameObject() {
    *alive_ = false;
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().NewObject(std::move(name), parent);
}

void GameObject::AwakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    c->RunHook(&Component::Awake, "Awake");
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    const uint32_t serial = componentsAttached_++;
    // Comes before the early return, so renderers on inactive or pending objects are noted too.
    // The serial counts attachments from 0: the third gets 2.
    if (raw->kinds() & Component::kRenderer) Engine::Get().NoteRenderer(this, raw, serial);
    if (!activeInHierarchy_ || pendingBuild_) return;
    AwakeComponent(raw);
    // Awake may have disabled the component or switched the object off. It may also have switched
    // it off and on again, in which case ActivateComponents has already run OnEnable.
    if (raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_ && !raw->destroyed_) {
        raw->enabledCalled_ = true;
        Engine::Get().QueueStart(raw);
        raw->RunHook(&Component::OnEnable, "OnEnable");
    }
}

void GameObject::ActivateComponents() {
    // Index loop: Awake/OnEnable may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!activeInHierarchy_) return;
        AwakeComponent(c);
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            Engine::Get().QueueStart(c);
            c->RunHook(&Component::OnEnable, "OnEnable");
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->StopTasks(true, true);
        // Pairs OnDisable with an earlier OnEnable; clearing the flag lets the next activation
        // call OnEnable again.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->RunHook(&Component::OnDisable, "OnDisable");
        }
    }
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk: below a newly active parent, a child with activeSelf_
    // false computes true && false = false, so its subtree stays off.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!pendingBuild_) {
        if (now)
            ActivateComponents();
        else
            DeactivateComponents();
    }
    // Reads activeInHierarchy_ again, not now, because a hook above may have changed it. The index
    // loop tolerates children added meanwhile.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    if (p && p->gameObject()->persistent_) persistent_ = true;
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::CallOnDestroy() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->StopTasks(true, true);
        // OnDestroy runs only for components that had Awake. The others are still marked
        // destroyed, so AwakeComponent will refuse them.
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->RunHook(&Component::OnDestroy, "OnDestroy");
        }
        c->destroyed_ = true;
    }
}

void GameObject::Destroy(GameObject* obj, float delay) {
    if (obj) Engine::Get().RequestDestroy(obj, delay);
}

void GameObject::Destroy(Component* c) {
    if (c) Engine::Get().RequestDestroy(c);
}

GameObject* GameObject::Find(std::string_view name) {
    // For "Canvas/Panel/Title", head is "Canvas" and "Panel/Title" is looked up below it. A path
    // must start at a root, while a plain name matches at any depth. If the path fails under one
    // root, the next root of that name is tried.
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto& o : Engine::Get().objects()) {
        if (!o->activeInHierarchy_ || o->destroyRequested_ || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->transform_.parent()) continue;
        Transform* t = o->transform_.Find(name.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& o : Engine::Get().objects())
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Get().objects())
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag == tag) out.push_back(o.get());
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform_.parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + obj->name + "'");
        return;
    }
    // Each object carries its own flag, so the whole subtree is marked. Objects parented here
    // later get it in OnParentChanged.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->persistent_ = true;
        for (Transform* c : g->transform_.children()) stack.push_back(c->gameObject());
    }
}

BuildScope::BuildScope() { ++Engine::Get().buildDepth; }

BuildScope::~BuildScope() {
    Engine& e = Engine::Get();
    if (--e.buildDepth > 0) return;
    std::vector<GameObject*> built;
    // Swapped out so that a hook opening its own BuildScope starts with an empty list and cannot
    // alter the one being walked.
    built.swap(e.pendingBuild);
    // Cleared before the first hook, so components added during Awake are attached with their
    // hooks run at once.
    for (GameObject* g : built) g->pendingBuild_ = false;
    // Awake everything first, then OnEnable, in creation order, so that Awake
    // can rely on the fields the builder set on any object of the tree.
    for (GameObject* g : built) {
        if (!g->activeInHierarchy_ || g->destroyRequested_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) GameObject::AwakeComponent(g->components_[i].get());
    }
    // Awake is not repeated here, since awoken_ is set. Objects skipped as inactive get both hooks
    // when RefreshActive later turns them on.
    for (GameObject* g : built)
        if (g->activeInHierarchy_ && !g->destroyRequested_) g->ActivateComponents();
}

GameObject* Instantiate(const Template& tpl, Transform* parent) {
    if (!tpl) {
        Log::Error("Instantiate called with an empty template");
        return nullptr;
    }
    BuildScope scope;
    return tpl(parent);
}

GameObject* Instantiate(const Template& tpl, Vector3 worldPosition, Transform* parent) {
    if (!tpl) {
        Log::Error("Instantiate called with an empty template");
        return nullptr;
    }
    BuildScope scope;
    GameObject* g = tpl(parent);
    // Still inside the scope, so Awake and OnEnable already see this position.
    if (g) g->transform()->SetPosition(worldPosition);
    return g;
}

}  // namespace lp
