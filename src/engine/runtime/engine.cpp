/*
 * Drives the active scene, then the persistent one, through each frame. Clock and input advance
 * first, fixed steps precede update, and a pending scene load waits until both scenes have
 * finished.
 */
#include "engine/runtime/engine.h"

#include <cassert>

namespace bb {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() : scenes_(*this) {
    assert(!currentEngine && "one engine at a time");
    currentEngine = this;
}

Engine::~Engine() {
    // Unloading happens while this engine is still current, so teardown code can reach it.
    scenes_.unloadAll();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() { return *currentEngine; }
Engine* Engine::currentOrNull() { return currentEngine; }

void Engine::fixedSteps(Scene& s) {
    fixedAccumulator_ += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    float frameDelta = time_.deltaTime;
    time_.inFixedTimeStep = true;
    time_.deltaTime = step;
    // The remainder carries over: with a step of 0.02, 0.05 runs two steps and keeps 0.01. The
    // tolerance keeps rounding from delaying a step.
    while (fixedAccumulator_ >= step - 1e-6f) {
        fixedAccumulator_ -= step;
        s.fixedUpdate(step);
    }
    time_.inFixedTimeStep = false;
    time_.deltaTime = frameDelta;
}

void Engine::runClockAhead(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        time_.beginFrame(frameSeconds);
        // Whole steps are discarded, not run, so the next frame has no backlog of fixed updates.
        fixedAccumulator_ += time_.deltaTime;
        while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6f) fixedAccumulator_ -= time_.fixedDeltaTime;
    }
}

void Engine::frame(float realSeconds) {
    for (auto& hook : frameStart_) hook();
    time_.beginFrame(realSeconds);
    input_.beginFrame(time_.frameCount);
    if (Scene* s = scenes_.active()) {
        fixedSteps(*s);
        s->update();
        s->lateUpdate();
        if (presenter_) presenter_(*s);
        s->endOfFrame();
    }
    if (Scene* p = scenes_.persistentOrNull()) {
        p->update();
        p->lateUpdate();
        p->endOfFrame();
    }
    scenes_.applyPendingLoad();
    for (auto& hook : frameEnd_) hook();
}

} // namespace bb
