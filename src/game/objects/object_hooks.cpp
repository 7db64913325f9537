/*
 * Links the ball stage's events to the objects they strike, and sets the layer and lifetime of
 * loose pieces. The callbacks look up the component on the object they are given, so objects
 * without it are passed over.
 */
#include "game/objects/object_hooks.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"
#include "game/objects/block_behaviour.h"
#include "game/objects/level_templates.h"
#include "game/objects/tree_log.h"
#include "game/rules/tags.h"

namespace bb {

void useDebrisLayer(GameObject& piece) {
    piece.setLayer(kDebrisLayer);
    PhysicsWorld& physics = piece.scene().system<PhysicsWorld>();
    // The list includes the debris layer itself, so pieces do not collide with one another; later
    // calls just set the same pairs again.
    for (int layer : {0, kDebrisLayer, level_templates::kIgnorePokeLayer})
        physics.setLayerCollision(kDebrisLayer, layer, false);
}

void expire(GameObject& piece) { piece.scene().destroy(piece, kDebrisLifetime); }

void connectLevelObjects(BallStage& stage) {
    stage.crumble = [](GameObject& block) {
        auto* b = block.getComponent<BlockBehaviour>();
        if (b) b->crumble();
        return b != nullptr;
    };
    // A poked log or branch bursts; the landing decides what the ball does.
    stage.struck.listen([](const StickHit& hit) {
        // A hit may come without a collider, hence the null test below.
        if (hit.tag != tags::treeBranch && hit.tag != tags::death) return;
        if (auto* log = hit.collider ? hit.collider->getComponent<BreakableTreeLog>() : nullptr) log->OnPoke();
    });
    stage.shatter.listen([](GameObject& block) {
        if (auto* b = block.getComponent<BlockBehaviour>()) b->shatter();
    });
}

} // namespace bb
