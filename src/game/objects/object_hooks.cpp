#include "game/objects/object_hooks.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"
#include "game/objects/block_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/level_templates.h"

namespace bb {

void connectLevelObjects(Scene& scene, BallStage& stage) {
    scene.system<PhysicsWorld>().setLayerCollision(kDebrisLayer, level_templates::kIgnorePokeLayer, false);
    stage.struck = [before = stage.struck](const StickHit& hit) {
        if (before) before(hit);
        if (hit.tag != "crate" || !hit.collider) return;
        Transform* parent = hit.collider->transform().parent();
        if (auto* crate = parent ? parent->gameObject().getComponent<CrateBehaviour>() : nullptr) crate->destruct();
    };
    stage.crumble = [before = stage.crumble](GameObject& block) {
        if (before && before(block)) return true;
        auto* b = block.getComponent<BlockBehaviour>();
        if (b) b->crumble();
        return b != nullptr;
    };
    stage.shatter = [before = stage.shatter](GameObject& block) {
        if (before) before(block);
        if (auto* b = block.getComponent<BlockBehaviour>()) b->shatter();
    };
}

} // namespace bb
