#pragma once
// Behaviour attached to a GameObject. The engine calls the lifecycle hooks:
//   Awake      once, when the object is first active (after a template or
//              scene builder has finished setting fields);
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update;
//   Update     every frame while active and enabled;
//   LateUpdate every frame after all Updates and sequence steps;
//   OnDisable  when it stops being active and enabled;
//   OnDestroy  once, when destroyed (at the end of the frame of Destroy).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sequence.h"

namespace lp {

class GameObject;
class Transform;
struct SequenceTask;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    /// The owning object's name.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the behaviour (OnEnable / OnDisable when the object is active).
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    /// True once destroyed (it stays in its object's list until the frame ends).
    bool isDestroyed() const { return destroyed_; }

    /// Starts a sequence owned by this component; it runs to its first wait now.
    /// Returns an invalid handle when the object is inactive (nothing runs).
    SequenceHandle StartSequence(Sequence seq);
    /// Stops one sequence; harmless if it already ended.
    void StopSequence(SequenceHandle handle);
    /// Stops every sequence this component started (not its delayed calls).
    void StopAllSequences();
    /// Number of sequences of this component still running.
    int RunningSequenceCount() const;

    /// Calls fn once after delay scaled seconds, under a name for cancelling.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    /// Calls fn after delay seconds and then every rate seconds.
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// Runs on while the game's pause holds the scene (ScenePause).
    bool runsWhilePaused = false;

    /// Readable type name for logs (demangled class name by default).
    virtual std::string TypeName() const;

    /// Liveness token: false once the component is gone, alone or with its
    /// object (used by Ref<T>).
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    /// The engine types a component is or derives from, as bits, so the
    /// frame's drawing and UI passes need no dynamic_cast per component.
    /// Worked out on first use (call only on a fully built component).
    enum EngineKind : uint16_t {
        kRenderer = 1 << 0,
        kSpriteRenderer = 1 << 1,
        kTextMesh = 1 << 2,
        kParticleSystem = 1 << 3,
        kUIGraphic = 1 << 4,
        kUIImage = 1 << 5,
        kUIText = 1 << 6,
        kUIButton = 1 << 7,
        kCanvas = 1 << 8,
        kRectTransform = 1 << 9,
        kGraphicRaycaster = 1 << 10,
    };
    uint16_t kinds() const {
        if (!kindsKnown_) {
            kinds_ = ClassifyKinds();
            kindsKnown_ = true;
        }
        return kinds_;
    }

protected:
    /// Update has nothing to do until WakeUpdates: the engine stops calling
    /// it (an idle animator, say). LateUpdate is not affected.
    void SleepUpdates() { updatesAsleep_ = true; }
    /// Update is called again, from this frame's Update pass when the pass
    /// has not reached the object yet.
    void WakeUpdates();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    // The per-frame hooks. Their empty defaults tell the engine that the
    // component has none, and it stops calling them; they are private so an
    // override cannot call them by mistake (that would switch its own hook off).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }

    friend class GameObject;
    friend class Engine;
    friend struct SequenceScheduler;
    friend struct SequenceTaskAccess;
    SequenceHandle StartTask(Sequence seq, std::string invokeName, bool isInvoke);
    // Runs one lifecycle hook; an exception it throws is logged with the hook,
    // the type and the object, and goes no further.
    void RunHook(void (Component::*hook)(), const char* what);
    void StopTasks(bool sequences, bool invokes, std::string_view name = {});
    uint16_t ClassifyKinds() const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool noUpdate_ = false;      // Update is the empty default
    bool noLateUpdate_ = false;  // LateUpdate is the empty default
    bool updatesAsleep_ = false; // SleepUpdates until WakeUpdates
    mutable bool kindsKnown_ = false;
    mutable uint16_t kinds_ = 0;
    std::vector<SequenceTask*> tasks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lp
