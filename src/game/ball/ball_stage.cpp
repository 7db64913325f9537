/*
 * Links the ball's states to the running level: it takes over the level's data from the active
 * GameBehaviour, supplies random numbers and haptics, and answers the stick's rays. Connected
 * handlers come first in castRay and crumbleBlock, with the scene's physics as the fallback.
 */
#include "game/ball/ball_stage.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/audio/haptic.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/records/game_data.h"

namespace bb {

namespace {
Random& generator(const BallStage& s, Random& own) {
    Random* r = s.scene.engine().service<Random>();
    return r ? *r : own;
}
} // namespace

// With a gap of 10 these are levels 9, 19, 29 and so on; the gap must not be zero.
bool BallStage::chestLevel() const { return GameData::data.level % decorLevelGap == decorLevelGap - 1; }

int BallStage::randomInt(int min, int max) { return generator(*this, ownRandom).range(min, max); }
float BallStage::randomRange(float min, float max) { return generator(*this, ownRandom).range(min, max); }

void BallStage::earlyUpdate() {
    GameBehaviour* gb = GameBehaviour::gb.get();
    // A GameBehaviour from another scene is ignored, and the stage keeps the values it had.
    if (!gb || &gb->scene() != &scene) return;
    cohort = gb->cohort.value_or("");
    decorLevelGap = gb->decorLevelGap;
    underwaterDeathY = gb->underwaterDeathY;
    blocks = gb->blocks;
    destructables = gb->destructables;
    goal = gb->goal;
    curCheckpoint = gb->curCheckpoint;
    meadow = gb->meadow;
    chest = gb->theChest;
    Building* building = Building::instance.get();
    homeTower = building ? building->homeTowerInstance : Ref<GameObject>{};
    straightCamera = gb->straightCamera;
    underwater = gb->underwater;
    annoyingRingsLevel = gb->annoyingRingsLevel;
    bigLevel = gb->bigLevel;
}

void BallStage::pulse(HapticImpact h) const { Haptic(scene.engine(), h); }

std::optional<StickHit> BallStage::castRay(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    // A connected handler's answer is final: an empty result means a miss and does not fall
    // through to the physics.
    if (raycast) return raycast(origin, direction, maxDistance, layerMask);
    std::optional<RaycastHit> hit = scene.system<PhysicsWorld>().raycast(origin, direction, maxDistance, layerMask);
    if (!hit || !hit->gameObject) return std::nullopt;
    return StickHit{hit->tag, hit->point, hit->distance, hit->gameObject};
}

void BallStage::crumbleBlock(GameObject& block) {
    if (crumble && crumble(block)) return;
    auto* body = block.getComponent<Rigidbody>();
    if (!body) return;
    // Has to come before the force, which a kinematic body would ignore.
    body->setIsKinematic(false);
    Vec3 p = block.transform().position();
    // The centre shares the block's y and z but has x 0, so a block at x 2 is pushed outward, away
    // from the column's axis.
    body->addExplosionForce(800, {0, p.y, p.z}, 25, 5);
}

} // namespace bb
