#pragma once
// Runs the routines of one scene at the frame's fixed points.
#include <vector>

#include "engine/routine/routine.h"

namespace bb {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` up to its first wait; returns its id (0 when it already finished).
    RoutineId start(Behaviour* owner, Routine routine, double time, double unscaledTime);
    void stop(RoutineId id);
    void stopAll(const Behaviour* owner);
    /// Resumes routines waiting for the next frame, seconds or a predicate.
    void update(double time, double unscaledTime);
    /// Resumes routines waiting for the end of the frame.
    void endOfFrame(double time, double unscaledTime);
    size_t running() const;

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle root;
        bool stopped = false;
    };
    void runPhase(bool endOfFrame, double time, double unscaledTime);
    /// Resumes the innermost routine of `e` while its waits are met; false when the root finished.
    bool advance(Entry& e, bool endOfFrame, double time, double unscaledTime);
    static Routine::Handle innermost(Routine::Handle h);
    void compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int resuming_ = 0; // while > 0, stopped routines wait to be destroyed
};

} // namespace bb
