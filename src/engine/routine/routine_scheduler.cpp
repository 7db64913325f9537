#include "engine/routine/routine_scheduler.h"

#include <algorithm>

namespace bb {

using Kind = Routine::Wait::Kind;

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.root) e.root.destroy();
}

Routine::Handle RoutineScheduler::innermost(Routine::Handle h) {
    while (h && !h.done() && h.promise().wait.kind == Kind::Child && h.promise().wait.child)
        h = h.promise().wait.child;
    return h;
}

// Destroys a finished nested routine and returns its parent, or null for the root.
static Routine::Handle popFinished(Routine::Handle root, Routine::Handle finished) {
    for (Routine::Handle h = root; h && !h.done(); h = h.promise().wait.child) {
        if (h.promise().wait.kind == Kind::Child && h.promise().wait.child == finished) {
            finished.destroy();
            h.promise().wait = {}; // the child is gone; the wait must not destroy it again
            h.promise().wait.kind = Kind::Start; // resumes at once
            return h;
        }
    }
    return {};
}

static bool ready(Routine::Wait& w, bool endOfFrame, double time, double unscaledTime) {
    switch (w.kind) {
    case Kind::Start: return true;
    case Kind::NextFrame: return !endOfFrame;
    case Kind::EndOfFrame: return endOfFrame;
    case Kind::Seconds: return !endOfFrame && time >= w.until;
    case Kind::Realtime: return !endOfFrame && unscaledTime >= w.until;
    case Kind::Until: return !endOfFrame && (!w.predicate || w.predicate());
    case Kind::Child: return false;
    }
    return false;
}

static void arm(Routine::Wait& w, double time, double unscaledTime) {
    if (w.kind == Kind::Seconds) w.until = time + w.amount;
    if (w.kind == Kind::Realtime) w.until = unscaledTime + w.amount;
}

bool RoutineScheduler::advance(Entry& e, bool endOfFrame, double time, double unscaledTime) {
    for (;;) {
        Routine::Handle h = innermost(e.root);
        if (h.done()) {
            if (h == e.root) return false;
            popFinished(e.root, h);
            continue; // the parent goes on in the same frame
        }
        if (!ready(h.promise().wait, endOfFrame, time, unscaledTime)) return true;
        h.promise().wait = {};
        h.resume();
        if (!h.done()) {
            arm(h.promise().wait, time, unscaledTime);
            // A nested routine starts synchronously; any other wait ends this frame's turn.
            if (h.promise().wait.kind != Kind::Child) return true;
        }
        // A just-finished nested routine or a new child: go on in this frame.
    }
}

RoutineId RoutineScheduler::start(Behaviour* owner, Routine routine, double time, double unscaledTime) {
    if (!routine.valid()) return 0;
    entries_.push_back(Entry{nextId_++, owner, routine.release()});
    Entry e = entries_.back();
    ++resuming_;
    bool running = advance(e, false, time, unscaledTime);
    --resuming_;
    if (!running) stop(e.id);
    else compact();
    return running ? e.id : 0;
}

void RoutineScheduler::stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.stopped = true;
    compact();
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    compact();
}

void RoutineScheduler::runPhase(bool endOfFrame, double time, double unscaledTime) {
    ++resuming_;
    size_t n = entries_.size(); // routines started now wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        Entry e = entries_[i]; // advance may start routines and grow the vector
        if (!advance(e, endOfFrame, time, unscaledTime)) entries_[i].stopped = true;
    }
    --resuming_;
    compact();
}

void RoutineScheduler::update(double time, double unscaledTime) { runPhase(false, time, unscaledTime); }

void RoutineScheduler::endOfFrame(double time, double unscaledTime) { runPhase(true, time, unscaledTime); }

// Stopped routines are destroyed only outside a resume, so a routine may stop itself.
void RoutineScheduler::compact() {
    if (resuming_ > 0) return;
    for (Entry& e : entries_)
        if (e.stopped && e.root) {
            e.root.destroy();
            e.root = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                   entries_.end());
}

size_t RoutineScheduler::running() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

} // namespace bb
