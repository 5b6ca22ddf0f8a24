/*
 * Owns the game objects and drives them through each frame, visiting only those with work to do. A
 * component enabled before its Start puts its object on the start queue; RunStarts starts it and
 * then enters the object in the update and late lists, which RunPerFrame walks and thins out.
 * These lists are kept in id order and hold plain pointers, while objects_ holds the ownership.
 * Destruction has two steps: requests only mark and queue, and ProcessDestroyQueue later runs the
 * hooks, purges the lists and frees the memory. Hooks may therefore create, enable or destroy
 * objects in the middle of a pass.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/ScenePause.h"
#include "platform/Screen.h"
#include "platform/SequenceScheduler.h"
#include "platform/Time.h"

namespace lp {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

namespace {
// A throwing service or overlay is logged; the frame goes on without it.
// The name is looked up only when something threw: the list may have grown
// meanwhile (entries are only appended or replaced in place), and copying
// every name every frame would be wasted work on the frame path.
template <class List, class F>
void Guarded(const char* kind, const List& list, size_t index, F&& fn) {
    // The fallback covers a list emptied meanwhile, as when a service calls Shutdown and then
    // throws.
    auto name = [&] { return index < list.size() ? list[index].first : std::string("?"); };
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(kind) + " \"" + name() + "\" threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(kind) + " \"" + name() + "\" threw an unknown exception");
    }
}
}  // namespace

// video_ is non-null from here on, since SetVideo also replaces null with the null backend;
// video() and RunFrame dereference it unchecked.
Engine::Engine() : video_(std::make_unique<NullVideoBackend>()) {}

void Engine::SetVideo(std::unique_ptr<IVideoBackend> v) {
    video_ = v ? std::move(v) : std::make_unique<NullVideoBackend>();
}

void Engine::AddFrameService(std::string name, std::function<void()> fn) {
    auto f = std::make_shared<std::function<void()>>(std::move(fn));
    for (auto& s : services_)
        if (s.first == name) {
            // Replacing in place keeps the service's position in the running order. A service may
            // replace itself while running, because RunFrame holds its own reference to the old
            // function.
            s.second = std::move(f);
            return;
        }
    services_.emplace_back(std::move(name), std::move(f));
}

void Engine::AddOverlay(std::string name, std::function<void(DrawList&)> fn) {
    auto f = std::make_shared<std::function<void(DrawList&)>>(std::move(fn));
    for (auto& o : overlays_)
        if (o.first == name) {
            o.second = std::move(f);
            return;
        }
    overlays_.emplace_back(std::move(name), std::move(f));
}

GameObject* Engine::NewObject(std::string name, Transform* parent) {
    // Ids grow by one and are not reused, and new objects are appended, so a higher id means a
    // later object. The sorted pass lists and the id limit in RunStarts rest on this.
    std::unique_ptr<GameObject> g(new GameObject(std::move(name), nextId_++));
    GameObject* raw = g.get();
    objects_.push_back(std::move(g));
    // While a build is open the object is marked pending, and the Start, Update and LateUpdate
    // passes skip it until the mark is cleared.
    if (buildDepth > 0) {
        raw->pendingBuild_ = true;
        pendingBuild.push_back(raw);
    }
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

void Engine::RequestDestroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyRequested_) return;
    if (delay > 0) {
        // destroyRequested_ stays false while the delay runs, so an immediate request can still
        // overtake this one. The alive token is shared, so it can be read after the object itself
        // has been freed.
        delayedDestroys_.push_back({obj, obj->aliveToken(), delay});
        return;
    }
    obj->destroyRequested_ = true;
    destroyQueue_.push_back(obj);
}

void Engine::RequestDestroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c) == componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(c);
}

void Engine::DestroyNow(GameObject* obj) {
    // Collect the subtree, children after parents.
    std::vector<GameObject*> tree{obj};
    // The size is read again on each step, so the loop also reaches the children it has just
    // appended, level by level.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform()->children()) tree.push_back(c->gameObject());
    // Each round handles just the objects added since the last one. With a tree of 3 whose
    // OnDestroy adds 1 child, the first round covers indexes 0 to 2 and the second starts at 3; a
    // round that adds nothing ends the loop.
    for (size_t ended = 0; ended < tree.size();) {
        const size_t begin = ended;
        for (size_t i = begin; i < tree.size(); ++i) {
            GameObject* g = tree[i];
            // The mark makes further destroy requests for this object no-ops and lets the scan
            // below tell newly hung children from those already collected.
            g->destroyRequested_ = true;
            if (g->activeInHierarchy_ && !g->pendingBuild_) g->DeactivateComponents();
        }
        // A separate loop, so every object of the round has been deactivated before the first
        // OnDestroy runs.
        for (size_t i = begin; i < tree.size(); ++i) tree[i]->CallOnDestroy();
        ended = tree.size();
        // OnDisable and OnDestroy may hang new objects under the dying tree;
        // left behind, they would keep a parent that is about to be freed.
        for (size_t i = 0; i < tree.size(); ++i)
            for (Transform* c : tree[i]->transform()->children())
                if (!c->gameObject()->destroyRequested_) tree.push_back(c->gameObject());
    }
    // Only the root needs detaching: its parent may survive, while the rest of the tree dies
    // together.
    obj->transform()->DetachFromParent();
    // Nothing is freed yet. The pointers stay usable until ProcessDestroyQueue trims objects_, so
    // the rest of the batch can still check alive_.
    for (GameObject* g : tree) *g->alive_ = false;
}

void Engine::ProcessDestroyQueue() {
    if (!componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // Hooks below may request more component destructions; those land in the emptied member
        // queue, not in the vector being walked, and wait for the next call.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject* g = c->gameObject();
            c->StopTasks(true, true);
            if (c->enabledCalled_) {
                // Cleared before the hook runs, so OnDisable is not called a second time for the
                // same enabling.
                c->enabledCalled_ = false;
                c->RunHook(&Component::OnDisable, "OnDisable");
            }
            // A component that was never awoken gets no OnDestroy; it is just marked destroyed
            // below.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->RunHook(&Component::OnDestroy, "OnDestroy");
            }
            c->destroyed_ = true;
            if (c->kinds() & Component::kRenderer)
                std::erase_if(renderList_, [c](const RenderSlot& s) { return s.renderer == c; });
            // Erasing the owning pointer frees the component, so its render slot has to be gone by
            // now.
            auto& list = g->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
            // Its own OnDisable may have asked for it again; it is gone now.
            std::erase(componentDestroyQueue_, c);
        }
    }
    if (destroyQueue_.empty()) return;
    // OnDestroy may destroy more objects; loop until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue_);
        // An object may have died earlier in the same batch as part of its parent's tree, hence
        // the alive check before each teardown.
        for (GameObject* g : batch)
            if (*g->alive_) DestroyNow(g);
    }
    // Components asked for from an OnDestroy of this teardown go with their objects.
    std::erase_if(componentDestroyQueue_, [](Component* c) { return !*c->gameObject()->alive_; });
    // These sweeps read alive_ through the object pointers, so objects_, whose erase frees the
    // objects, must come last.
    auto dead = [](GameObject* g) { return !*g->alive_; };
    std::erase_if(startQueue_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(renderList_, [](const RenderSlot& s) { return !*s.object->alive_; });
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !*o->alive_; }),
                   objects_.end());
}

void Engine::DestroySceneObjects() {
    // Only roots are requested, as DestroyNow takes their children along. A persistent flag on a
    // child therefore doesn't save it when its root goes.
    for (auto& o : objects_)
        if (!o->persistent_ && !o->transform()->parent() && *o->alive_) RequestDestroy(o.get(), 0);
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          // An entry may outlive its object (destroyed some other way).
                                          [](const Delayed& d) { return !*d.alive || !d.obj->persistent_; }),
                           delayedDestroys_.end());
    ProcessDestroyQueue();
}

namespace {
bool ById(const GameObject* a, const GameObject* b) { return a->id() < b->id(); }
// Components held by a scene pause are skipped, not dropped: they stay in the queue or list and
// carry on once released.
bool Held(const Component* c) { return ScenePause::active() && ScenePause::Holds(c); }
}  // namespace

void Engine::QueueStart(Component* c) {
    GameObject* g = c->gameObject_;
    // startQueued_ keeps an object to one queue entry, however many of its components are waiting.
    if (c->started_ || !g || g->startQueued_) return;
    g->startQueued_ = true;
    startQueue_.push_back(g);
}

void Engine::JoinList(std::vector<GameObject*>& list, bool& flag, GameObject* g) {
    if (flag) return;
    flag = true;
    // Dropped during the pass now under way, it is still there until the pass ends.
    auto at = std::lower_bound(list.begin(), list.end(), g, ById);
    // RunPerFrame clears the flag during the walk but erases afterwards, so setting the flag again
    // is enough to keep the old entry; inserting would duplicate it.
    if (at != list.end() && *at == g) return;
    const size_t pos = static_cast<size_t>(at - list.begin());
    list.insert(at, g);
    // An insert at or before the walk's index shifts the current object up by one. With the walk
    // at 3 and an insert at 1, the current object moves to 4; without the step it would be visited
    // twice.
    if (passList_ == &list && pos <= passIndex_) ++passIndex_;  // behind the walk: next frame
}

void Engine::JoinFrameLists(GameObject* g) {
    for (auto& c : g->components_) {
        if (!c->started_ || c->destroyed_) continue;
        if (!c->noUpdate_ && !c->updatesAsleep_) JoinList(updateList_, g->inUpdateList_, g);
        if (!c->noLateUpdate_) JoinList(lateList_, g->inLateList_, g);
    }
}

void Engine::NoteRenderer(GameObject* g, Component* c, uint32_t serial) {
    // The id fills the bits above the low 24 and the serial the low 24, so slots sort by object
    // first. Id 5 with serial 2 gives 5 * 16777216 + 2 = 83886082. The cap stops a huge serial
    // from spilling into the id.
    const RenderSlot slot{g, c, (g->id_ << 24) | std::min<uint32_t>(serial, 0xFFFFFF), c->kinds()};
    // Objects mostly get their renderers as they are made, the newest last.
    auto at = renderList_.end();
    if (!renderList_.empty() && renderList_.back().order > slot.order)
        at = std::lower_bound(renderList_.begin(), renderList_.end(), slot,
                              [](const RenderSlot& a, const RenderSlot& b) { return a.order < b.order; });
    renderList_.insert(at, slot);
}

void Engine::WakeUpdates(GameObject* g) {
    // An object on its way out must not rejoin a list.
    if (!*g->alive_ || g->destroyRequested_) return;
    JoinList(updateList_, g->inUpdateList_, g);
}

// Objects whose id is below idLimit existed when the pass began. They are
// visited in id order, also those whose components are enabled by a Start
// of an earlier object; one enabled behind the walk waits for the next frame.
void Engine::RunStarts(uint64_t idLimit) {
    if (startQueue_.empty()) return;
    std::vector<GameObject*>& q = startQueue_;
    std::sort(q.begin(), q.end(), ById);
    startDeferred_.clear();
    size_t sorted = q.size();
    uint64_t lastId = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        // A Start may queue more objects. Only the part not yet visited is sorted again, so
        // indexes already passed stay put.
        if (q.size() != sorted) {
            std::sort(q.begin() + static_cast<long>(i), q.end(), ById);
            sorted = q.size();
        }
        GameObject* g = q[i];
        // With idLimit 10, an object created during the pass gets id 10 or more and is deferred.
        // After id 7 has been visited, an object with id 4 that is queued by its Start is deferred
        // too. startQueued_ stays true for both, so they aren't queued twice.
        if (g->id_ >= idLimit || g->id_ <= lastId) {
            startDeferred_.push_back(g);
            continue;
        }
        lastId = g->id_;
        if (g->activeInHierarchy_ && !g->destroyRequested_ && !g->pendingBuild_) {
            bool started = false;
            // Indexed, with the size read each time, because a Start may add components to its own
            // object.
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                if (!c->started_ && c->enabledCalled_ && !c->destroyed_ && !Held(c)) {
                    // Set before the hook, so a QueueStart for this component from inside its own
                    // Start returns at once.
                    c->started_ = true;
                    started = true;
                    c->RunHook(&Component::Start, "Start");
                }
            }
            // Joining here, before the Update pass, gives a component its first Update in the same
            // frame as its Start.
            if (started) JoinFrameLists(g);
        }
        // A component that is enabled but still unstarted, for example one held by a pause or on
        // an object still being built, keeps its object queued for the next frame.
        bool waits = false;
        if (!g->destroyRequested_)
            for (auto& c : g->components_) waits = waits || (!c->started_ && c->enabledCalled_ && !c->destroyed_);
        if (waits)
            startDeferred_.push_back(g);
        else
            g->startQueued_ = false;
    }
    // The queue has been walked to its end, so the deferred objects alone become the next frame's
    // queue.
    q.swap(startDeferred_);
}

void Engine::RunPerFrame(Pass pass) {
    const bool late = pass == Pass::kLateUpdate;
    std::vector<GameObject*>& list = late ? lateList_ : updateList_;
    void (Component::*hook)() = late ? &Component::LateUpdate : &Component::Update;
    const char* what = late ? "LateUpdate" : "Update";
    // Whether c has a hook of this pass to run.
    auto wants = [late](const Component* c) {
        return late ? !c->noLateUpdate_ : !c->noUpdate_ && !c->updatesAsleep_;
    };
    bool dropped = false;
    // Tells JoinList which list is being walked, so it can correct passIndex_ when it inserts.
    passList_ = &list;
    for (passIndex_ = 0; passIndex_ < list.size(); ++passIndex_) {
        GameObject* g = list[passIndex_];
        bool keep = !g->destroyRequested_;
        if (keep && g->activeInHierarchy_ && !g->pendingBuild_) {
            // The count is fixed up front, so components added by a hook wait for a later frame.
            // Activity is checked again on each step, so a hook that deactivates its object stops
            // the remaining ones.
            const size_t m = g->components_.size();
            for (size_t k = 0; k < m && g->activeInHierarchy_; ++k) {
                Component* c = g->components_[k].get();
                if (!wants(c) || !c->started_) continue;
                if (c->enabledCalled_ && !c->destroyed_ && !Held(c)) c->RunHook(hook, what);
            }
            // Recomputed only for active, fully built objects; an inactive one stays listed and
            // resumes when reactivated. Disabled or held components count as work too, since
            // nothing here would re-add them.
            keep = false;
            for (auto& c : g->components_) keep = keep || (c->started_ && !c->destroyed_ && wants(c.get()));
        }
        if (!keep) {
            (late ? g->inLateList_ : g->inUpdateList_) = false;
            dropped = true;
        }
    }
    passList_ = nullptr;
    if (dropped)
        std::erase_if(list, [late](GameObject* g) { return !(late ? g->inLateList_ : g->inUpdateList_); });
}

void Engine::RunFrame(float dt) {
    Time::Advance(dt);
    Input::BeginFrame();
    for (size_t i = 0; i < services_.size(); ++i) {
        auto keep = services_[i].second;  // survives the vector growing meanwhile
        Guarded("frame service", services_, i, [&] { (*keep)(); });
    }

    // Start, then Update, over the objects that exist now; objects created
    // during the pass wait for the next frame.
    RunStarts(nextId_);
    RunPerFrame(Pass::kUpdate);

    SequenceScheduler::Step(false);

    if (!delayedDestroys_.empty()) {
        const double sdt = Time::deltaTime();
        for (size_t i = 0; i < delayedDestroys_.size();) {
            Delayed& d = delayedDestroys_[i];
            // The alive token comes first, as d.obj may already be freed. A held object's
            // countdown stands still.
            if (*d.alive && ScenePause::Holds(d.obj)) {
                ++i;
                continue;
            }
            // The tolerance below absorbs float rounding. A delay of 0.3f after three steps of
            // 0.1f leaves about 7e-9, which counts as done; without it the object would live one
            // frame longer.
            d.left -= sdt;
            if (!*d.alive) {
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            } else if (d.left <= 1e-6) {
                // Copied out first, because d refers into the vector and the erase invalidates it.
                GameObject* obj = d.obj;
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
                RequestDestroy(obj, 0);
            } else {
                ++i;
            }
        }
    }

    RunPerFrame(Pass::kLateUpdate);

    // A backend that wants no draw list skips the overlays as well, and drawList_ keeps its
    // earlier contents.
    if (video_->WantsDrawList()) {
        RenderSystem::Build(drawList_);
        for (size_t i = 0; i < overlays_.size(); ++i) {
            auto keep = overlays_[i].second;
            Guarded("overlay", overlays_, i, [&] { (*keep)(drawList_); });
        }
        video_->Present(drawList_);
    }
    SequenceScheduler::Step(true);
    // Runs after LateUpdate, drawing and the end-of-frame sequences, so objects destroyed by any
    // of them are gone before a pending scene change is handled.
    ProcessDestroyQueue();
    SceneManager::ProcessPending();
    ++framesRun_;
}

void Engine::Shutdown() {
    // With the flag cleared, DestroySceneObjects takes the persistent objects too, and their hooks
    // run while the services and lists still exist.
    for (auto& o : objects_) o->persistent_ = false;
    ScenePause::Set(false);
    DestroySceneObjects();
    // Cleared after the teardown, so that sequences started from a teardown hook go as well.
    SequenceScheduler::Clear();
    // New root objects made by hooks during the teardown may still be here and are released with
    // the rest. The lists cleared below hold plain pointers to freed objects, so they are emptied
    // without being read.
    objects_.clear();
    startQueue_.clear();
    startDeferred_.clear();
    updateList_.clear();
    lateList_.clear();
    renderList_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    services_.clear();
    overlays_.clear();
    pendingBuild.clear();
    buildDepth = 0;
    drawList_.Clear();
    // The frame count restarts, but nextId_ and the video backend carry over, so ids stay unique
    // across runs in one process.
    framesRun_ = 0;
    SceneManager::Reset();
    Input::Reset();
    Time::Reset();
    Application::ClearQuit();
}

}  // namespace lp
