#pragma once
// A trigger volume under one of the home tower's wooden disks: while the next unbroken disk is
// just above the ball, the camera stops climbing, so that it stays below the disk and shows the
// ball striking it from underneath. Away from a disk, a zone fades the floor piece the ball
// passes through.
#include <functional>

#include "engine/math/color.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class Collider;
class GameObject;

class CamNoFlyZoneController : public Behaviour {
public:
    /// The floor and ring the ball passes through; either may be absent.
    Ref<GameObject> floorPiece, ringPiece;
    Color floorColor = Color::white();
    /// The next unbroken disk, or null once all are broken (the home tower tells).
    std::function<GameObject*()> nextDisk;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The disk rule: a disk at `diskY` holds the camera for a ball at `ballY` in a zone
    /// `zoneHeight` tall.
    static bool holdsCamera(float diskY, float ballY, float zoneHeight);

private:
    bool heldByDisk(const Collider& ball) const;
    void fade(float ballY);
    void setAlpha(float a);
    Routine fadeIn();
    float zoneHeight() const;
};

} // namespace bb
