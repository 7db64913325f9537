#pragma once
// Routines: time-spread sequences written as C++20 coroutines and owned by a Behaviour.
//
//   Routine Fade() { for (...) { ...; co_await NextFrame{}; } co_await WaitForSeconds{0.5f}; }
//   startRoutine(Fade());
//
// A routine runs synchronously up to its first wait when started, then resumes on later frames.
// It ends with its behaviour: when the object is deactivated or destroyed, or on stopRoutine.
#include <functional>
#include <variant>

#include "engine/routine/coro.h"

namespace bb {

/// Resume at the first frame whose scaled time reaches now + seconds; stands still at time scale 0.
struct WaitForSeconds {
    float seconds;
};
/// Same in unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Resume on the next frame (after Update).
struct NextFrame {};
/// Resume at the end of this frame, after rendering.
struct EndOfFrame {};
/// Resume on the first frame where the predicate holds (checked after Update).
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    /// What a suspended routine waits for; `until` is filled in by the scheduler.
    struct Wait {
        enum class Kind { Start, Seconds, Realtime, NextFrame, EndOfFrame, Until, Child } kind = Kind::Start;
        float amount = 0;
        double until = -1;
        std::function<bool()> predicate;
        Handle child;
    };

    struct promise_type {
        Wait wait;
        /// A routine owns the nested routine it waits on, so stopping it ends both.
        ~promise_type() {
            if (wait.child) wait.child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(WaitForSecondsRealtime w);
        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(EndOfFrame);
        coro::suspend_always await_transform(WaitUntil w);
        /// Waits for a nested routine to finish; it starts at once.
        coro::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return bool(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// Identifies a started routine so that it can be stopped; 0 is none.
using RoutineId = unsigned long long;

} // namespace bb
