#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a Transform and a
// list of components. Objects are owned by the engine; create them with
// GameObject::Create or Instantiate and end them with Destroy, which takes
// effect at the end of the frame (the object stays valid until then).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace lp {

class GameObject;

/// Non-owning reference that knows when its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p);  // NOLINT: implicit on purpose, like a pointer
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return alive(); }
    bool alive() const { return ptr_ && token_ && *token_ && (!own_ || *own_); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> token_;
    std::shared_ptr<const bool> own_;  // a component's own token: it may be destroyed alone
};

class GameObject {
public:
    /// Makes a new active object in the current scene, optionally under a parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    /// This object and everything under it run on while the game's pause
    /// holds the scene (ScenePause).
    bool runsWhilePaused = false;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; the whole subtree follows (OnEnable /
    /// OnDisable, sequences of deactivated components stop).
    void SetActive(bool active);

    /// Adds a component. Awake and OnEnable run at once when the object is
    /// active (or when the enclosing template/scene build ends).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Marks for destruction at the end of the frame (children too); with a
    /// delay, after that many scaled seconds. Safe to call twice.
    static void Destroy(GameObject* obj, float delay = 0);
    static void Destroy(Component* c);
    bool isDestroyed() const { return destroyRequested_; }

    /// Active object with this name (a '/'-path searches below a root), or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType();

    /// Keeps a root object (and its children) alive across scene changes.
    static void DontDestroyOnLoad(GameObject* obj);
    bool survivesSceneChange() const { return persistent_; }

    /// Liveness token for Ref<T>.
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class BuildScope;
    GameObject(std::string name, uint64_t id);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshActive(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void CallOnDestroy();
    static void AwakeComponent(Component* c);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    bool pendingBuild_ = false;  // created inside a build scope; activation waits for its end
    // The engine's frame lists this object is on (see Engine).
    bool startQueued_ = false;
    bool inUpdateList_ = false;
    bool inLateList_ = false;
    uint32_t componentsAttached_ = 0;  // attach order of components, for the draw list's ties
    std::shared_ptr<bool> alive_;
};

/// A template ("prefab"): a factory that builds an object tree under parent.
using Template = std::function<GameObject*(Transform* parent)>;

/// Builds an object tree from a template; Awake/OnEnable of everything it
/// created run after the factory returns. Returns nullptr for an empty template.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Vector3 worldPosition, Transform* parent = nullptr);

/// While alive, new objects and components wait with Awake/OnEnable until the
/// outermost scope ends (used by Instantiate and scene builders).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

namespace detail {
/// Every live object, in creation order (engine-owned).
const std::vector<std::unique_ptr<GameObject>>& AllObjects();
}  // namespace detail

template <class T> T* GameObject::FindObjectOfType() {
    for (auto& o : detail::AllObjects())
        if (o->activeInHierarchy() && !o->isDestroyed())
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
    if (!p) return;
    if constexpr (std::is_base_of_v<Component, T>) {
        token_ = p->gameObject() ? p->gameObject()->aliveToken() : nullptr;
        own_ = p->aliveToken();
    } else
        token_ = p->aliveToken();
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace lp
