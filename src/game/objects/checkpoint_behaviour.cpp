/*
 * Sets the widths of the checkpoint's dotted line and of the finish line from game time each
 * frame, and makes a checkpoint the level's current one when the ball climbs past it.
 */
#include "game/objects/checkpoint_behaviour.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/levels/level_context.h"
#include "game/objects/level_ball.h"
#include "game/objects/object_keys.h"
#include "game/rules/custom_cohort.h"

namespace bb {

// A base width of 25 gives 26.5 at t = 0.75 and is back to 25 at t = 1.
float shimmerWidth(float baseWidth, double t) { return baseWidth + float(std::fmod(2 * t, 2.0)); }

namespace {
constexpr float kCheckpointLineWidth = 25; // the dotted line's narrowest scale
constexpr float kFinishLineWidth = 50;     // the finish line's narrowest scale

void setWidth(GameObject& line, float width) {
    Transform& t = line.transform();
    Vec3 s = t.localScale();
    t.setLocalScale({width, s.y, s.z});
}
} // namespace

void CheckpointBehaviour::Update() {
    if (dottedLine) setWidth(*dottedLine, shimmerWidth(kCheckpointLineWidth, engine().time().time));
    LevelContext& level = LevelContext::of(scene());
    bool levelG = isLevelGCohort(level.cohort);
    // A checkpoint already passed does not fire again while `activated` stays set. With the
    // platform at height 10 the ball must be above 10.5, or above 11.5 in the level G cohort.
    if (!activated && theBall() && ballPosition().y > transform().position().y + passHeight(levelG))
        activate();
}

void CheckpointBehaviour::activate() {
    activated = true;
    if (auto* graph = gameObject().getComponent<Animator>()) graph->setTrigger(checkpoint_param::activate);
    LevelContext::of(scene()).curCheckpoint = &gameObject();
}

void FinishLineBehaviour::Update() {
    setWidth(gameObject(), shimmerWidth(kFinishLineWidth, engine().time().time));
}

} // namespace bb
