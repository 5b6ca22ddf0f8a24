/*
 * Links an awaited sequence to its parent and passes control between the two by returning the
 * handle to resume next.
 */
#include "platform/Sequence.h"

#include "platform/Time.h"

namespace lp {

int64_t detail::CurrentFrame() { return Time::frameCount(); }

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // Unlinked before the parent resumes, so that Leaf() on the chain stops at the parent
        // again.
        p.parent->child = nullptr;
        return p.continuation;
    }
    // A root has no parent, so control goes back to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    auto& c = h_.promise();
    c.continuation = parent;
    c.parent = &parent.promise();
    parent.promise().child = &c;
    return h_;
}

void Sequence::await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

}  // namespace lp
