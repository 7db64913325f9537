/*
 * Owns coroutine frames and records what they wait for. A co_await in a routine goes through an
 * await_transform overload, which stores the wait in the promise and suspends; the scheduler reads
 * that record to decide when to resume.
 */
#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/log/log.h"

namespace bb {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. Nothing leaves this handler, so the
        // coroutine reaches its final suspend and counts as done.
        throw;
    } catch (const std::exception& e) {
        logError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        logError("routine stopped by an exception");
    }
}

using Kind = Routine::Wait::Kind;

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait{Kind::Seconds, w.seconds};
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait{Kind::Realtime, w.seconds};
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{Kind::NextFrame};
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = Wait{Kind::EndOfFrame};
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait{Kind::Until};
    wait.predicate = std::move(w.predicate);
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    wait = Wait{Kind::Child};
    // Releasing empties the passed Routine, so its destructor cannot destroy the frame the promise
    // now owns.
    wait.child = child.release();
    return {};
}

} // namespace bb
