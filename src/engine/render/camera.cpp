/*
 * Converts points between world space and the pixels of a camera's target, and keeps enabled
 * cameras registered with their scene's RenderSystem. Size, aspect and matrices are worked out on
 * each call, so they follow a resize or a new target texture. The way to the screen goes through
 * both matrices; the way back needs only the field of view, the aspect and the Transform.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

int Camera::pixelWidth() const {
    if (targetTexture) return std::max(targetTexture->width, 1);
    return std::max(Engine::current().input().screen().width, 1);
}

int Camera::pixelHeight() const {
    if (targetTexture) return std::max(targetTexture->height, 1);
    return std::max(Engine::current().input().screen().height, 1);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Inverse of the camera's pose: the position is taken away first, then the rotation undone.
    // Scale is left out.
    return Mat4::rotation(t.rotation().inverse()) * Mat4::translation(-t.position());
}

Mat4 Camera::projectionMatrix() const { return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip); }

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec4 clip = projectionMatrix() * (viewMatrix() * Vec4(world, 1));
    float depthAlong = dot(world - transform().position(), transform().forward());
    // Near the camera's own plane w approaches zero and the division would blow up, so x and y
    // become 0.
    if (std::fabs(clip.w) < 1e-8f) return {0, 0, depthAlong};
    float x = (clip.x / clip.w * 0.5f + 0.5f) * float(pixelWidth());
    float y = (clip.y / clip.w * 0.5f + 0.5f) * float(pixelHeight());
    return {x, y, depthAlong};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Pixels to -1..1: x = 600 on a target 800 wide gives 0.5.
    float ndcX = screen.x / float(pixelWidth()) * 2 - 1;
    float ndcY = screen.y / float(pixelHeight()) * 2 - 1;
    Vec3 local{ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenPointToDirection(Vec2 screen) const {
    return (screenToWorldPoint({screen.x, screen.y, 1}) - transform().position()).normalized();
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e || !e->scenes().active()) return nullptr;
    return RenderSystem::of(e->scene()).mainCamera();
}

void Camera::OnEnable() { RenderSystem::of(scene()).add(this); }
void Camera::OnDisable() { RenderSystem::of(scene()).remove(this); }

} // namespace bb
