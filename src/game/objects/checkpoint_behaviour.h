#pragma once
// The checkpoint platform: once the ball has climbed past it, it becomes the restart point and
// the floor that catches a falling ball. Also the finish line, whose line shimmers the same way.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;

/// Drawn width of a line of `baseWidth` at game time `t` seconds: it grows by up to 2 and jumps
/// back once a second.
float shimmerWidth(float baseWidth, double t);

class CheckpointBehaviour : public Behaviour {
public:
    /// The line across the screen at the platform's height.
    Ref<GameObject> dottedLine;
    Ref<GameObject> plat;
    bool activated = false;

    /// How far above the platform the ball must be to pass it.
    static float passHeight(bool levelGCohort) { return levelGCohort ? 1.5f : 0.5f; }

    void Update() override;

private:
    void activate();
};

class FinishLineBehaviour : public Behaviour {
public:
    void Update() override;
};

} // namespace bb
