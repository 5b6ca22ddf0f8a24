/*
 * Owns all started coroutines and resumes each when its wait is over. Start runs a sequence to its
 * first wait, then Step visits the tasks, looks at the innermost sequence of each and passes those
 * that are due to Resume. Finish destroys the coroutine and unlinks it from its owner, but the
 * task record stays in g_tasks until Compact, so pointers and indexes held during a pass remain
 * usable.
 */
#include "platform/SequenceScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScenePause.h"
#include "platform/Time.h"

namespace lp {
namespace {

std::vector<std::unique_ptr<SequenceTask>> g_tasks;
// Ids begin at 1 because a SequenceHandle with id 0 counts as empty.
uint64_t g_nextId = 1;
bool g_dirty = false;  // finished tasks waiting to be compacted away

std::string Describe(const SequenceTask& t) {
    std::string who = t.owner ? t.owner->TypeName() : std::string("?");
    if (t.owner && t.owner->gameObject()) who += " on '" + t.owner->gameObject()->name + "'";
    return who;
}

}  // namespace

struct SequenceTaskAccess {
    static std::vector<SequenceTask*>& Tasks(Component* c) { return c->tasks_; }
};

namespace {

void Finish(SequenceTask* t) {
    if (t->finished) return;
    // Set before anything is destroyed: destructors of the coroutine's locals may call Stop on
    // this same task, which then returns at once.
    t->finished = true;
    if (t->root) {
        auto& p = t->root.promise();
        // The promise lives inside the coroutine frame, so the error has to be reported before
        // destroy(). A task that was asked to stop ends without a log entry.
        if (p.error && !t->stopRequested) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Log::Error("sequence of " + Describe(*t) + " stopped by an exception: " + e.what());
            } catch (...) {
                Log::Error("sequence of " + Describe(*t) + " stopped by an unknown exception");
            }
        }
        t->root.destroy();
        t->root = {};
    }
    if (t->owner) {
        auto& own = SequenceTaskAccess::Tasks(t->owner);
        own.erase(std::remove(own.begin(), own.end(), t), own.end());
    }
    g_dirty = true;
}

void Resume(SequenceTask* t, Sequence::promise_type& leaf) {
    // Cleared before resuming, because the next co_await writes its new wait during resume().
    leaf.wait = WaitKind::None;
    leaf.until = nullptr;
    t->running = true;
    Sequence::Handle::from_promise(leaf).resume();
    t->running = false;
    // The root is tested, not the leaf: when a child ends, its parent continues within the same
    // resume() call, and the child's frame may be gone by now.
    if (t->stopRequested || t->root.done()) Finish(t);
}

void Compact() {
    if (!g_dirty) return;
    g_tasks.erase(std::remove_if(g_tasks.begin(), g_tasks.end(), [](const auto& t) { return t->finished; }),
                  g_tasks.end());
    g_dirty = false;
}

}  // namespace

SequenceTask* SequenceScheduler::Start(Component* owner, Sequence seq, std::string name, bool isInvoke) {
    if (!seq.valid()) return nullptr;
    auto task = std::make_unique<SequenceTask>();
    SequenceTask* t = task.get();
    t->id = g_nextId++;
    t->owner = owner;
    t->root = seq.Release();
    t->name = std::move(name);
    t->isInvoke = isInvoke;
    g_tasks.push_back(std::move(task));
    // The task is in both lists before its first step, so code inside the sequence can already
    // find or stop it. If that step ends the sequence, the returned task is already finished.
    if (owner) owner->tasks_.push_back(t);
    Resume(t, t->root.promise());
    return t;
}

void SequenceScheduler::Stop(SequenceTask* t) {
    if (!t || t->finished) return;
    t->stopRequested = true;
    // A running coroutine cannot be destroyed from within its own step; Resume finishes it once
    // the step returns.
    if (!t->running) Finish(t);
}

void SequenceScheduler::Step(bool endOfFrame) {
    const int64_t frame = Time::frameCount();
    if (endOfFrame) {
        // Due tasks are collected first, since resuming one may append to g_tasks. A task that
        // waits for the end of frame again during this pass is not resumed twice.
        std::vector<SequenceTask*> due;
        for (auto& t : g_tasks)
            if (!t->finished && !t->running && t->root.promise().Leaf().wait == WaitKind::EndOfFrame &&
                !ScenePause::Holds(t->owner))
                due.push_back(t.get());
        for (SequenceTask* t : due)
            if (!t->finished) {
                auto& leaf = t->root.promise().Leaf();
                if (leaf.wait == WaitKind::EndOfFrame) Resume(t, leaf);
            }
        Compact();
        return;
    }
    const double dt = Time::deltaTime();
    // Tasks started during the pass lie beyond n and are left for a later Step. Indexing survives
    // a reallocation of g_tasks, and the task objects themselves do not move.
    const size_t n = g_tasks.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceTask* t = g_tasks[i].get();
        if (t->finished || t->running || ScenePause::Holds(t->owner)) continue;
        auto& leaf = t->root.promise().Leaf();
        // The frame on which a wait began does not count. Wait{0.05} begun on frame 10 with steps
        // of 0.02 has 0.03 left on frame 11, 0.01 on frame 12 and is due on frame 13.
        if (leaf.waitFrame >= frame) continue;
        bool due = false;
        switch (leaf.wait) {
            case WaitKind::Seconds:
                leaf.waitLeft -= dt;
                // The tolerance absorbs rounding left over from subtracting many frame times.
                due = leaf.waitLeft <= 1e-6;
                break;
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Until:
                try {
                    due = !leaf.until || leaf.until();
                } catch (const std::exception& e) {
                    Log::Error("wait condition of " + Describe(*t) + " threw: " + e.what());
                    Stop(t);
                } catch (...) {
                    Log::Error("wait condition of " + Describe(*t) + " threw an unknown exception");
                    Stop(t);
                }
                break;
            default:
                break;
        }
        if (due && !t->finished) Resume(t, leaf);
    }
    Compact();
}

void SequenceScheduler::Clear() {
    // Finishing each task, not just dropping the records, destroys its coroutine and removes the
    // pointer from its owner's list.
    for (auto& t : g_tasks) {
        t->stopRequested = true;
        Finish(t.get());
    }
    g_tasks.clear();
    g_dirty = false;
}

size_t SequenceScheduler::Count() {
    size_t n = 0;
    // Finished tasks may still sit in g_tasks until the next Compact, so they are not counted;
    // Find skips them too.
    for (auto& t : g_tasks) n += !t->finished;
    return n;
}

SequenceTask* SequenceScheduler::Find(uint64_t id) {
    for (auto& t : g_tasks)
        if (t->id == id && !t->finished) return t.get();
    return nullptr;
}

}  // namespace lp
