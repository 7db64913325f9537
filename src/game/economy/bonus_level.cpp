/*
 * Sets up the crate level in a scene with a bonus name; in other scenes the setup stops at the
 * name check. It removes the finish objects held by the level context, builds the ring and the
 * question marks, and then listens for the stick's strikes. A strike on a crate or branch tag goes
 * to the ring's hit(), which leads on to the next level.
 */
#include "game/economy/bonus_level.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"
#include "game/economy/bonus_crates.h"
#include "game/levels/level_context.h"
#include "game/rules/level_rules.h"
#include "game/objects/level_looks.h"
#include "game/objects/question_mark.h"
#include "game/rules/tags.h"

namespace bb {

namespace {

// Spaces the crates evenly: with 12 of them, i = 3 gives 90 degrees and a place at x = radius, z =
// 0, while i = 0 sits at z = -radius. The holder carries the position and the state machine, and
// its child carries the collider and the look.
GameObject& addCrate(Scene& s, Transform& ring, const CrateRingShape& shape, int i) {
    float angle = 360.0f * float(i) / float(shape.count);
    float a = angle * kDeg2Rad;
    GameObject& holder = s.createObject("bonusCrate");
    holder.transform().setParent(&ring, false);
    holder.transform().setLocalPosition({shape.radius * std::sin(a), 0, -shape.radius * std::cos(a)});
    holder.transform().setLocalEulerAngles({0, -angle, 0});
    holder.addComponent<Animator>(bonusCrateController());
    GameObject& crate = s.createObject("crate");
    crate.setTag(tags::crate);
    crate.transform().setParent(&holder.transform(), false);
    crate.transform().setLocalScale(Vec3::one() * (shape.crateSize / kCrateSize));
    crate.addComponent<BoxCollider>(Vec3::one() * kCrateSize);
    draw(crate, LevelLook::CrateWhole);
    return crate;
}

// The bonus scene has no column to climb: no goal to pass (the poke on a crate ends the level),
// no finish line, legs, cones or portals.
void clearColumnFinish(Scene& s, LevelContext& level) {
    for (Ref<GameObject>* part : {&level.goal, &level.finishLine, &level.leg1, &level.leg2, &level.confettiCone1,
                                  &level.confettiCone2, &level.portal, &level.portalNew}) {
        if (GameObject* go = part->get()) s.destroy(*go);
        // Clears the reference as well, so code that tests these fields finds them empty.
        part->reset();
    }
}

// One on each side of the ball, in front of the ring and clear of its turning crates.
void addQuestionMarks(Scene& s) {
    for (float x : {-4.6f, 4.6f}) addQuestionMark(s, {x, 0, 2.5f}, 2.2f);
}

} // namespace

BonusCrateMovement& buildCrateRing(Scene& s, const CrateRingShape& shape) {
    GameObject& ring = s.createObject("BonusCrates");
    ring.transform().setPosition({0, shape.height, BonusCrateMovement::kRingZ});
    auto& movement = ring.addComponent<BonusCrateMovement>();
    // Collects the crate bodies, not their holders: hit() looks for the collider on the body and
    // for the state machine on its parent.
    for (int i = 0; i < shape.count; ++i) movement.crates.push_back(&addCrate(s, ring.transform(), shape, i));
    return movement;
}

void installBonusLevel(Scene& s, BallStage& stage) {
    LevelContext& level = LevelContext::of(s);
    if (!isBonusSceneName(s.name())) return;
    level.bonusScene = true;
    clearColumnFinish(s, level);
    level.bonusCrates = &buildCrateRing(s);
    addQuestionMarks(s);
    // The ring is looked up at each strike, so one that has gone is skipped. The context is
    // captured by reference and must outlive this listener.
    stage.struck.listen([&level](const StickHit& hit) {
        if (hit.tag != tags::crate && hit.tag != tags::treeBranch) return;
        BonusCrateMovement* ring = level.bonusCrates.get();
        if (ring && hit.collider) ring->hit(*hit.collider);
    });
}

} // namespace bb
