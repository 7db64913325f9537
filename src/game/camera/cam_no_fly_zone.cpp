/*
 * Handles the ball crossing a trigger volume in one of two ways. If the next disk is low enough,
 * the static `FollowBall::stop` is raised and the camera holds; otherwise the floor and ring fade
 * by the ball's distance. Staying in the zone can release the hold, and leaving it either releases
 * the hold or fades the floor back in.
 */
#include "game/camera/cam_no_fly_zone.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/camera/camera_states.h"
#include "game/rules/tags.h"

namespace bb {

namespace {
constexpr float kDiskMargin = 2;
constexpr float kFadeDistance = 5, kMinFloorAlpha = 0.3f;
constexpr float kFadeStep = 0.04f, kFadeEvery = 0.025f;

bool isBall(const Collider& c) { return c.gameObject().tag() == tags::ball; }

void tint(GameObject* piece, float a) {
    if (!piece) return;
    for (MeshRenderer* r : piece->getComponentsInChildren<MeshRenderer>(true)) r->tint.a = a;
}
} // namespace

bool CamNoFlyZoneController::holdsCamera(float diskY, float ballY, float zoneHeight) {
    // With the ball at 10 and a zone 3 tall, a disk at 15 or lower holds the camera.
    return diskY <= ballY + zoneHeight + kDiskMargin;
}

float CamNoFlyZoneController::zoneHeight() const {
    auto* box = gameObject().getComponent<BoxCollider>();
    return box ? box->size().y * transform().localScale().y : 0;
}

void CamNoFlyZoneController::Start() {
    floorColor.a = 1;
    tint(floorPiece.get(), 1);
}

bool CamNoFlyZoneController::heldByDisk(const Collider& ball) const {
    GameObject* disk = nextDisk ? nextDisk() : nullptr;
    return disk && holdsCamera(disk->transform().position().y, ball.transform().position().y, zoneHeight());
}

void CamNoFlyZoneController::OnTriggerEnter(Collider& other) {
    if (!isBall(other)) return;
    if (heldByDisk(other)) {
        FollowBall::stop = true;
        return;
    }
    fade(other.transform().position().y);
}

void CamNoFlyZoneController::OnTriggerStay(Collider& other) {
    if (!isBall(other) || heldByDisk(other)) return;
    // The call that releases the camera does not fade; fading begins with the next one.
    if (!FollowBall::stop) fade(other.transform().position().y);
    FollowBall::stop = false;
}

void CamNoFlyZoneController::OnTriggerExit(Collider& other) {
    if (!isBall(other)) return;
    if (FollowBall::stop) FollowBall::stop = false;
    else startRoutine(fadeIn());
}

void CamNoFlyZoneController::fade(float ballY) {
    if (!floorPiece) return;
    // At 2 units the alpha is 0.4; at 1 unit 0.2 is raised to 0.3.
    setAlpha(std::max(std::fabs(floorPiece->transform().position().y - ballY) / kFadeDistance, kMinFloorAlpha));
}

void CamNoFlyZoneController::setAlpha(float a) {
    floorColor.a = a;
    tint(floorPiece.get(), a);
    tint(ringPiece.get(), a);
}

Routine CamNoFlyZoneController::fadeIn() {
    // From 0.3 this takes 18 steps, about half a second. The ring is restored by the final
    // `setAlpha`.
    while (floorPiece && floorColor.a < 1) {
        floorColor.a = std::min(floorColor.a + kFadeStep, 1.0f);
        tint(floorPiece.get(), floorColor.a);
        co_await WaitForSeconds{kFadeEvery};
    }
    setAlpha(1);
}

} // namespace bb
