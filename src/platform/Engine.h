#pragma once
// The engine runtime: owns every scene object, runs the frame loop and holds
// the backends. One process-wide instance.
//
// A frame: time advances; input events are applied; frame services run
// (web requests, UI events, physics); pending Starts run; every active
// component's Update; sequences and delayed calls resume; LateUpdate; the
// draw list is built and presented; end-of-frame sequences resume; objects
// destroyed during the frame are removed; a requested scene load happens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/VideoBackend.h"

namespace lp {

class Engine {
public:
    static Engine& Get();

    /// Runs one frame lasting dt unscaled seconds.
    void RunFrame(float dt);
    /// Frames completed so far.
    int64_t framesRun() const { return framesRun_; }

    /// The video backend (the null backend unless one was set).
    IVideoBackend& video() { return *video_; }
    void SetVideo(std::unique_ptr<IVideoBackend> v);
    /// The draw list of the last presented frame.
    const DrawList& lastDrawList() const { return drawList_; }

    /// A function called once per frame after input, before Update (web
    /// polling, UI events, physics). Services run in the order added.
    void AddFrameService(std::string name, std::function<void()> fn);
    /// A function that appends to the draw list after the scene and its UI
    /// (ad placeholders, debug overlays). Replaced when added again by name.
    void AddOverlay(std::string name, std::function<void(DrawList&)> fn);

    /// Destroys every object and sequence, forgets scenes and services and
    /// resets time and input (tests; the end of a run).
    void Shutdown();

    // Object bookkeeping used by GameObject.
    GameObject* NewObject(std::string name, Transform* parent);
    void RequestDestroy(GameObject* obj, float delay);
    void RequestDestroy(Component* c);
    /// Destroys every object not kept across scene changes, now.
    void DestroySceneObjects();
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// A component of this object was enabled before its Start ran: the
    /// object joins the frame's Start pass.
    void QueueStart(Component* c);
    /// A started component of this object woke its Update (WakeUpdates).
    void WakeUpdates(GameObject* g);
    /// Object g got renderer component c, its serial-th component: the draw list visits it.
    void NoteRenderer(GameObject* g, Component* c, uint32_t serial);
    /// A renderer component and its object; order is the object's creation
    /// order, then the order its components were added in.
    struct RenderSlot {
        GameObject* object;
        Component* renderer;
        uint64_t order;
        uint16_t kinds;
    };
    /// Every renderer component not destroyed, in that order (the draw
    /// list's walk; it may be disabled or on an inactive object).
    const std::vector<RenderSlot>& renderers() const { return renderList_; }
    int buildDepth = 0;
    std::vector<GameObject*> pendingBuild;

private:
    Engine();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* obj);
    void RunStarts(uint64_t idLimit);
    void JoinFrameLists(GameObject* g);
    void JoinList(std::vector<GameObject*>& list, bool& flag, GameObject* g);
    enum class Pass { kUpdate, kLateUpdate };
    void RunPerFrame(Pass pass);

    std::unique_ptr<IVideoBackend> video_;
    DrawList drawList_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The frame passes visit only the objects that have work in them, in
    // creation order (ids grow with it), as a walk over every object would:
    // objects with a component waiting for its Start, and objects with a
    // started component whose Update (LateUpdate) is not the empty default.
    std::vector<GameObject*> startQueue_, startDeferred_;
    std::vector<GameObject*> updateList_, lateList_;
    std::vector<RenderSlot> renderList_;
    // The list a frame pass walks and where it is: objects joining it
    // during the pass are visited in the same pass when their place is
    // past the walk's.
    const std::vector<GameObject*>* passList_ = nullptr;
    size_t passIndex_ = 0;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct Delayed { GameObject* obj; std::shared_ptr<const bool> alive; double left; };
    std::vector<Delayed> delayedDestroys_;
    // Held by shared_ptr so that a service may add another while it runs.
    std::vector<std::pair<std::string, std::shared_ptr<std::function<void()>>>> services_;
    std::vector<std::pair<std::string, std::shared_ptr<std::function<void(DrawList&)>>>> overlays_;
    uint64_t nextId_ = 1;
    int64_t framesRun_ = 0;
};

}  // namespace lp
