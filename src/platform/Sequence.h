#pragma once
// Timed sequences: C++20 coroutines that a component starts and the engine
// resumes on later frames.
//
//   Sequence Blink(SpriteRenderer* r) {
//       for (;;) { r->enabled = !r->enabled; co_await Wait{0.5f}; }
//   }
//   StartSequence(Blink(renderer));
//
// A sequence runs at once up to its first co_await. Waits:
//   co_await Wait{seconds}     resumes on the first frame whose summed scaled
//                              frame times since the wait reach the seconds
//                              (time scale 0 freezes it);
//   co_await NextFrame{}       resumes on the next frame;
//   co_await EndOfFrame{}      resumes at the end of this frame, after drawing;
//   co_await WaitUntil{pred}   resumes on the first later frame where pred() is true;
//   co_await Child(...)        runs another sequence inline and resumes when it ends.
// Sequences belong to the component that started them: they stop with
// StopAllSequences, when its object is deactivated and when it is destroyed.
// An exception escaping a sequence is logged with the component's name and
// stops that sequence.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace lp {

class Component;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until };

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitLeft = 0;          // seconds still to wait (Seconds)
        int64_t waitFrame = 0;        // frame on which the wait began
        std::function<bool()> until;  // predicate (Until)
        promise_type* child = nullptr;        // sequence being awaited, if any
        std::coroutine_handle<> continuation; // parent to resume when this ends
        promise_type* parent = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        /// The innermost running sequence of this chain.
        promise_type& Leaf() {
            promise_type* p = this;
            while (p->child) p = p->child;
            return *p;
        }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a sequence runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
int64_t CurrentFrame();
}

/// Wait a number of scaled seconds.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::Seconds;
        p.waitLeft = seconds;
        p.waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Wait until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Wait until the end of the current frame (after drawing).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Wait until a condition holds, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(predicate);
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Identifies a started sequence so that it can be stopped alone.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace lp
