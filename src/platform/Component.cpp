/*
 * Switches a component on and off and runs its sequences and delayed calls. Both kinds of task
 * take one path: StartTask hands a coroutine to SequenceScheduler, tasks_ lists what the component
 * owns, and isInvoke tells the two apart. Stopping goes through the scheduler as well, and the
 * destructor stops both kinds. The hooks that SetEnabled triggers go through RunHook, so an
 * exception ends in the log and not in the caller.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/SequenceScheduler.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace lp {

namespace {
// With delay 2 and rate 0.5 it waits 2, calls fn, then waits 0.5 before each further call. fn is
// taken by value so that the coroutine frame owns it across the waits.
Sequence InvokeRoutine(float delay, float rate, bool repeat, std::function<void()> fn) {
    co_await Wait{delay};
    for (;;) {
        fn();
        if (!repeat) co_return;
        co_await Wait{rate};
    }
}
}  // namespace

// The token turns false first, so whatever runs while the tasks are being stopped already sees the
// component as gone.
Component::~Component() {
    *alive_ = false;
    StopTasks(true, true);
}

// During a base class constructor dynamic_cast sees only the part built so far, and kinds() would
// then cache too few bits for good.
uint16_t Component::ClassifyKinds() const {
    uint16_t k = 0;
    if (dynamic_cast<const Renderer*>(this)) k |= kRenderer;
    if (dynamic_cast<const SpriteRenderer*>(this)) k |= kSpriteRenderer;
    if (dynamic_cast<const TextMesh*>(this)) k |= kTextMesh;
    if (dynamic_cast<const ParticleSystem*>(this)) k |= kParticleSystem;
    if (dynamic_cast<const UIGraphic*>(this)) k |= kUIGraphic;
    if (dynamic_cast<const UIImage*>(this)) k |= kUIImage;
    if (dynamic_cast<const UIText*>(this)) k |= kUIText;
    if (dynamic_cast<const UIButton*>(this)) k |= kUIButton;
    if (dynamic_cast<const Canvas*>(this)) k |= kCanvas;
    if (dynamic_cast<const RectTransform*>(this)) k |= kRectTransform;
    if (dynamic_cast<const GraphicRaycaster*>(this)) k |= kGraphicRaycaster;
    return k;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::WakeUpdates() {
    if (!updatesAsleep_) return;
    updatesAsleep_ = false;
    if (started_ && !destroyed_ && gameObject_) Engine::Get().WakeUpdates(gameObject_);
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Here only the flag changes and no hook runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (e && !enabledCalled_) {
        // Set before the hook runs, so a hook that calls SetEnabled itself finds the current state
        // and OnEnable and OnDisable stay paired.
        enabledCalled_ = true;
        Engine::Get().QueueStart(this);
        RunHook(&Component::OnEnable, "OnEnable");
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        RunHook(&Component::OnDisable, "OnDisable");
    }
}

void Component::RunHook(void (Component::*hook)(), const char* what) {
    try {
        (this->*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + TypeName() + " on '" + name() + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + TypeName() + " on '" + name() + "' threw an unknown exception");
    }
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // On failure d is null and the mangled name serves instead; free accepts null.
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    if (out.rfind("lp::", 0) == 0) out.erase(0, 4);
    return out;
}

SequenceHandle Component::StartTask(Sequence seq, std::string invokeName, bool isInvoke) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("sequence not started: " + TypeName() + " on '" + name() + "' is inactive");
        return {};
    }
    SequenceTask* t = SequenceScheduler::Start(this, std::move(seq), std::move(invokeName), isInvoke);
    // The handle holds the id and not the pointer, so StopSequence can search tasks_ for it
    // without touching a task that has ended.
    return t ? SequenceHandle{t->id} : SequenceHandle{};
}

SequenceHandle Component::StartSequence(Sequence seq) { return StartTask(std::move(seq), {}, false); }

void Component::StopSequence(SequenceHandle handle) {
    if (!handle) return;
    for (SequenceTask* t : tasks_)
        if (t->id == handle.id && !t->isInvoke) {
            // Stop may erase from tasks_, which would break this loop, so return straight after
            // it.
            SequenceScheduler::Stop(t);
            return;
        }
}

void Component::StopTasks(bool sequences, bool invokes, std::string_view name) {
    // Stop() may erase from tasks_, so work on a copy.
    std::vector<SequenceTask*> mine = tasks_;
    for (SequenceTask* t : mine) {
        // An empty name matches every delayed call; sequences ignore the name.
        bool match = t->isInvoke ? invokes && (name.empty() || t->name == name) : sequences;
        if (match) SequenceScheduler::Stop(t);
    }
}

void Component::StopAllSequences() { StopTasks(true, false); }

int Component::RunningSequenceCount() const {
    int n = 0;
    // Tasks that have finished or been told to stop can still be listed, so they are left out of
    // the count.
    for (SequenceTask* t : tasks_) n += !t->isInvoke && !t->finished && !t->stopRequested;
    return n;
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    StartTask(InvokeRoutine(delay, 0, false, std::move(fn)), std::move(name), true);
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    if (rate <= 0) {
        Log::Warning("InvokeRepeating '" + name + "' needs a positive rate");
        return;
    }
    StartTask(InvokeRoutine(delay, rate, true, std::move(fn)), std::move(name), true);
}

void Component::CancelInvoke(std::string_view name) {
    // StopTasks reads an empty name as all delayed calls, so an empty name is dropped here and
    // cancels nothing.
    if (!name.empty()) StopTasks(false, true, name);
}

void Component::CancelInvoke() { StopTasks(false, true); }

bool Component::IsInvoking(std::string_view name) const {
    for (SequenceTask* t : tasks_)
        if (t->isInvoke && !t->finished && !t->stopRequested && t->name == name) return true;
    return false;
}

}  // namespace lp
