/*
 * Builds a log's branches from a template, turns the log, answers a ball that enters a branch's
 * trigger, and bursts logs and branches into their broken meshes. Generate links the branches'
 * breakable parts to the log's own, so bursting the log takes its branches along, while a branch
 * that bursts by itself leaves the log standing. The reactions to the ball go through its animator
 * graph: triggers and parameters are set there, and the jump behaviour's speed is changed
 * alongside.
 */
#include "game/objects/tree_log.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/runtime/engine.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/jump_behaviour.h"
#include "game/objects/level_ball.h"

namespace bb {

namespace {

constexpr float kBurstForce = 1000, kBurstRadius = 10, kGoneAfter = 2;
constexpr float kKnockBack = -0.8f, kPushDown = -20;

void setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

} // namespace

// ---- the log

void TreeLog::Generate(int branchs, float h, float rotSpeed, float startAngle, float angleInterval,
                       TreeLogCollisionType collideType, bool destroyWhenPoke, bool destroyWhenBallPass) {
    rotateSpeed = rotSpeed;
    height = h;
    branchCount = branchs;
    collisionType = collideType;
    // An untagged log is an ordinary surface to the stick.
    if (!destroyWhenPoke) gameObject().setTag(GameObject::kUntagged);
    // Tested after the fields are stored, so a log without a template still turns; with no
    // branches asked for, no template is needed.
    if (branchs > 0 && !treeBranchTemplate) {
        logError("could not load from resources: tree branch");
        return;
    }
    auto* own = gameObject().getComponent<BreakableTreeLog>();
    for (int i = 0; i < branchs; ++i) {
        GameObject* branch = scene().instantiate(*treeBranchTemplate, &transform());
        if (!branch) continue;
        if (auto* tb = branch->getComponent<TreeBranch>()) tb->collisionType = collideType;
        // Only killing branches keep the template's tag; the others must not read as deadly.
        if (collisionType != TreeLogCollisionType::Kill) branch->setTag(GameObject::kUntagged);
        if (auto* bt = branch->getComponent<BreakableTreeLog>()) {
            bt->destroyWhenBallPass = destroyWhenBallPass;
            if (own) own->branches.push_back(bt);
        }
        Transform& t = branch->transform();
        // At height 4 the branch's local z scale is 0.25; height must not be zero here.
        t.setLocalScale({1, 3, 1 / height});
        // With startAngle 30 and angleInterval 120, three branches stand at 30, 150 and 270
        // degrees.
        t.setLocalEulerAngles({0, startAngle + float(i) * angleInterval, 0});
        t.setLocalPosition({0, 0, 0});
    }
}

void TreeLog::Update() {
    if (rotateSpeed <= 0) return;
    Vec3 e = transform().eulerAngles();
    // Scaled by the frame time, so the speed does not depend on the frame rate: 90 degrees a
    // second over 0.02 s is 1.8 degrees.
    e.y += rotateSpeed * engine().time().deltaTime;
    transform().setEulerAngles(e);
}

// ---- a branch

void TreeBranch::Start() {
    // The branch is scaled with its log's height; its blade is made in world units beneath it.
    Vec3 s = transform().lossyScale();
    // The divisions below need a non-zero scale on each axis; otherwise the branch stays as its
    // template made it.
    if (s.x == 0 || s.y == 0 || s.z == 0) return;
    using tree_branch::kBlade;
    // The collider works in local units, so world lengths are divided by the scale: with s.z at
    // 0.5 the centre goes to local z 8, which is 4 units out in the world.
    Vec3 centre{0, 0, tree_branch::kBladeCentre / s.z};
    if (auto* box = gameObject().getComponent<BoxCollider>()) {
        box->setSize({kBlade.x / s.x, kBlade.y / s.y, kBlade.z / s.z});
        box->setCenter(centre);
        coliider = box;
    }
    auto* breakable = gameObject().getComponent<BreakableTreeLog>();
    if (!breakable) return;
    // Both forms get the trigger's centre and the same inverse scale, so the swap in destruct
    // happens in place.
    for (const Ref<GameObject>& part : {breakable->normalMesh, breakable->breakableMesh})
        if (part) {
            part->transform().setLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
            part->transform().setLocalPosition(centre);
        }
}

void TreeBranch::OnTriggerEnter(Collider& other) {
    BallScript* ball = theBall();
    // The search goes up through the parents, so a collider on a child of the ball counts as the
    // ball.
    if (!ball || other.gameObject().getComponentInParent<BallScript>() != ball) return;
    if (collisionType == TreeLogCollisionType::Block) knockBack();
    else if (collisionType == TreeLogCollisionType::Kill) kill();
}

// A rising ball is thrown back down; a falling one slips past.
void TreeBranch::knockBack() {
    Animator* g = ballGraph();
    JumpBehaviour* jump = g ? g->getBehaviour<JumpBehaviour>() : nullptr;
    if (!jump || jump->speed.y < 0) return;
    g->setTrigger(ball_param::wobble);
    g->setTrigger(ball_param::retract);
    if (!ballJumping()) g->setTrigger(ball_param::jump);
    // A rise of 10 becomes a fall of 8, with the graph's vel scaled alike to keep the two in step.
    // At exactly zero, scaling would give no push, so a fixed downward speed is set instead.
    if (jump->speed.y > 0) {
        jump->speed = jump->speed * kKnockBack;
        g->setFloat(ball_param::vel, g->getFloat(ball_param::vel) * kKnockBack);
    } else {
        jump->speed = {0, kPushDown, 0};
        g->setFloat(ball_param::vel, kPushDown);
    }
}

// Needs both the ball and its graph before it changes anything, so the beak is not swapped without
// the graph and the stage being told.
void TreeBranch::kill() {
    BallScript* ball = theBall();
    Animator* g = ballGraph();
    if (!ball || !g) return;
    ball->Bounce();
    setActive(ball->beak, false);
    setActive(ball->shatteredBeak, true);
    g->setBool(ball_param::dead, true);
    BallStage& stage = scene().system<BallStage>();
    stage.fail();
    stage.killed();
    g->setTrigger(ball_param::jump);
    stage.play(BallSound::Glass);
}

// ---- breaking

void BreakableTreeLog::Start() {
    setActive(normalMesh, true);
    setActive(breakableMesh, false);
}

void BreakableTreeLog::Update() {
    if (!destroyWhenBallPass || destructed || !theBall()) return;
    // With an offset of 5, a log at z 20 bursts once the ball is below z 15.
    if (ballPosition().z < transform().position().z - destroyBallPassOffset) destruct(transform().position());
}

void BreakableTreeLog::OnPoke() { destruct(transform().position()); }

void BreakableTreeLog::destruct(Vec3 explosePos) {
    if (destructed) return;
    // Set before the branches are visited, so a branch that has already burst by itself is not
    // burst again through its log.
    destructed = true;
    if (auto* log = gameObject().getComponent<TreeLog>()) log->rotateSpeed = 0;
    setActive(normalMesh, false);
    setActive(breakableMesh, true);
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>(false))
        if (!body->isKinematic()) body->addExplosionForce(kBurstForce, explosePos, kBurstRadius);
    // The branches are pushed from the log's burst point, not from their own positions.
    for (const Ref<BreakableTreeLog>& b : branches)
        if (b) b->destruct(explosePos);
    if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(false);
    if (AudioSource* s = crack.get()) s->play();
    scene().destroy(gameObject(), kGoneAfter);
}

} // namespace bb
