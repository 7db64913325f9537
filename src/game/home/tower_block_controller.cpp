/*
 * Animates a bought piece from its floating preview down to its slot, and reports its height for
 * stacking. Awake records the child's own scale, Appear records the slot and starts the preview,
 * and GrowToSize returns to both, so they must run in that order.
 */
#include "game/home/tower_block_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace bb {

namespace {
constexpr float kAppearTime = 1.75f, kGrowTime = 0.75f;
constexpr float kPreviewFactor = 5, kPreviewMin = 26, kPreviewMax = 28;

Vec3 colliderSize(const GameObject* piece) {
    auto* box = piece ? piece->getComponent<BoxCollider>() : nullptr;
    return box ? box->size() : Vec3{};
}
} // namespace

void TowerBlockController::Awake() {
    if (towerPiece) initialSize = towerPiece->transform().localScale();
}

float TowerBlockController::height() const {
    if (!towerPiece) return 0;
    return colliderSize(towerPiece.get()).z * towerPiece->transform().localScale().z;
}

Vec3 TowerBlockController::previewScale(Vec3 size, Vec3 scale) {
    // A product of 4 gives 20 and is raised to 26, while 6 gives 30 and is cut to 28. Only
    // products between 5.2 and 5.6 pass unclamped.
    auto axis = [](float s, float k) { return std::clamp(kPreviewFactor * s * k, kPreviewMin, kPreviewMax); };
    return {axis(size.x, scale.x), axis(size.y, scale.y), axis(size.z, scale.z)};
}

void TowerBlockController::Appear(Vec3 startPos) {
    if (particleEffect) particleEffect->setActive(true);
    endPos = transform().position();
    transform().setPosition(startPos);
    if (!towerPiece) return;
    Transform& child = towerPiece->transform();
    // Worked out before the scale is zeroed, since it depends on the current scale.
    Vec3 preview = previewScale(colliderSize(towerPiece.get()), child.localScale());
    child.setLocalScale(Vec3{});
    tween::scale(child, preview, kAppearTime);
}

void TowerBlockController::GrowToSize() {
    if (particleEffect) particleEffect->setActive(false);
    tween::move(transform(), endPos, kGrowTime).setEase(Ease::Linear);
    if (towerPiece) tween::scale(towerPiece->transform(), initialSize, kGrowTime).setEase(Ease::Linear);
}

} // namespace bb
