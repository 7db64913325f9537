/*
 * Gives a block its random variation at the start and later swaps the whole block for loose pieces
 * thrown by an explosion. Both ways of breaking share one routine and differ in force, radius,
 * lift and tumble.
 */
#include "game/objects/block_behaviour.h"

#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/level_random.h"
#include "game/objects/level_ball.h"
#include "game/objects/object_hooks.h"
#include "game/rules/custom_cohort.h"

namespace bb {

void BlockBehaviour::Start() {
    // Drawn in every cohort, so that the level's random sequence does not depend on it.
    int a = levelRandom().range(0, 3);
    GameBehaviour* gb = GameBehaviour::gb.get();
    if (!gb || !isLevelGCohort(gb->cohort)) {
        pieces = a == 0 ? pieces1 : (a == 1 ? pieces2 : pieces3);
        return;
    }
    // LevelG cohorts keep whatever `pieces` already holds and vary only the look: a draw of 1
    // turns the parts by 90 degrees.
    if (parts) parts->setRotation(Quat::euler(0, 90.0f * float(a), 0));
}

void BlockBehaviour::breakApart(float force, float radius, float upwardsModifier, bool tumble) {
    if (cube) cube->setActive(false);
    Vec3 at = transform().position();
    for (Ref<GameObject>& piece : pieces) {
        if (!piece) continue;
        piece->setActive(true);
        auto* body = piece->getComponent<Rigidbody>();
        if (!body) continue;
        // Must come before the push, since a kinematic body does not respond to forces.
        body->setIsKinematic(false);
        body->addExplosionForce(force, at, radius, upwardsModifier);
        if (tumble) body->addRelativeTorque(randomUnitVector() * kDebrisTumble);
        expire(*piece);
    }
}

void BlockBehaviour::crumble() { breakApart(800, 25, -5, false); }

void BlockBehaviour::shatter() { breakApart(1000, 0, 5, true); }

} // namespace bb
