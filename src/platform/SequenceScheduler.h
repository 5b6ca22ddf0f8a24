#pragma once
// Internal: runs every component's sequences and delayed calls. Used by the
// engine loop and Component; game code uses Component's operations instead.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sequence.h"

namespace lp {

class Component;

struct SequenceTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Sequence::Handle root;
    std::string name;  // delayed calls only
    bool isInvoke = false;
    bool running = false;  // being resumed right now
    bool stopRequested = false;
    bool finished = false;
};

struct SequenceScheduler {
    /// Takes ownership of seq and runs it to its first wait.
    static SequenceTask* Start(Component* owner, Sequence seq, std::string name, bool isInvoke);
    /// Stops a task: destroyed now, or after its current step when it is running.
    static void Stop(SequenceTask* task);
    /// Resumes every task whose wait of the given kind is over. endOfFrame
    /// selects the end-of-frame pass; the main pass handles the other waits.
    static void Step(bool endOfFrame);
    /// Destroys every task (scene teardown, tests).
    static void Clear();
    static size_t Count();
    static SequenceTask* Find(uint64_t id);
};

}  // namespace lp
