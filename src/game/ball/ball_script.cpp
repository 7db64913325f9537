/*
 * Drives the live ball's visible parts and supplies the overrides by which a skin reacts to jumps,
 * flights, pokes and bends. Awake publishes the newest ball in a static reference and finds the
 * rigid body that AddTorque spins; Update then measures the movement per frame that AttractTarget
 * relies on. The scene references may be empty, so methods test them before use and do nothing
 * without them. For the human skin, Start must run before the first flight, because OnFlight eases
 * the figure back to the position stored there.
 */
#include "game/ball/ball_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/ball/aim_rules.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/ball/eye_script.h"
#include "game/ball/human_rig.h"
#include "game/objects/ground_behaviour.h"
#include "game/records/game_data.h"

namespace bb {

Ref<BallScript> BallScript::ball;
Ref<Human> Human::human;

void BallScript::Awake() {
    ball = this;
    previous_ = Vec3{};
    if (sphere) rBody = sphere->getComponent<Rigidbody>();
}

void BallScript::AddTorque(float s) {
    if (rBody) rBody->addTorque(torqueDirection * s);
}

void BallScript::Update() {
    Vec3 p = transform().position();
    speed = distance(p, previous_);
    previous_ = p;
}

void BallScript::Bounce() {
    if (eyes) eyes->Bounce();
}

// Works only above 0.1 units of movement per frame, as measured by the last Update. The band of
// 0.1 on either side of the target stops the ball from jittering around it: with the target at x 0
// and a step of 0.05, a ball at 0.5 goes to 0.45, while one at 0.08 stays put.
void BallScript::AttractTarget(const Transform& target, float step) {
    if (speed <= 0.1f) return;
    Vec3 p = transform().position();
    float tx = target.position().x;
    if (p.x > tx + 0.1f) p.x -= step;
    else if (p.x < tx - 0.1f) p.x += step;
    else return;
    transform().setPosition(p);
}

void BallScript::SetPoleVisible(bool visible) {
    if (cylinder) cylinder->setActive(visible);
}

void BallScript::playFire(bool on) {
    if (!fire) return;
    if (on) fire->play();
    else fire->stop();
}

bool BallScript::firePlaying() const { return fire && fire->isPlaying(); }

namespace {
// Null when the body or its renderer is missing, so SetTexture then does nothing and texture()
// returns null.
Material* bodyMaterial(const BallScript& b) {
    MeshRenderer* r = b.sphere ? b.sphere->getComponent<MeshRenderer>() : nullptr;
    return r ? r->material() : nullptr;
}
} // namespace

void BallScript::HideBody() {
    if (sphere) sphere->setActive(false);
    if (eyes) eyes->gameObject().setActive(false);
    SetPoleVisible(false);
}

void BallScript::SetTexture(std::shared_ptr<Texture> t) {
    if (Material* m = bodyMaterial(*this)) m->mainTexture = std::move(t);
}

std::shared_ptr<Texture> BallScript::texture() const {
    Material* m = bodyMaterial(*this);
    return m ? m->mainTexture : nullptr;
}

void BallScript::setTrailColors(Color start, Color end) {
    if (!trail) return;
    trail->startColor = start;
    trail->endColor = end;
}

void Disco::OnJumpStarted() {
    if (discoBeams) discoBeams->setActive(true);
}

void Disco::OnJumpEnded() {
    if (discoBeams) discoBeams->setActive(false);
}

void Spike::OnJumpStarted() {
    if (!SpikeMesh) return;
    // Back to full size first, so the tween starts from 1 even if an earlier shrink left the mesh
    // smaller.
    SpikeMesh->transform().setLocalScale(Vec3::one());
    shrink = tween::scale(SpikeMesh->transform(), 0.0f, 0.7f).setEase(Ease::OutQuad);
}

void Spike::OnJumpEnded() {
    // The tween has to finish before the scale is restored; one still running would go on
    // shrinking the mesh after the landing.
    shrink.complete();
    if (SpikeMesh) SpikeMesh->transform().setLocalScale(Vec3::one());
}

void BallScript::PoseBody(float targetAngle, Quat rest, const FloorQuery&) {
    if (!sphere) return;
    Transform& body = sphere->transform();
    switch (skin->pose) {
    // The bend multiplies from the left, so it turns about the parent-independent world x axis on
    // top of the rotation the body had at the poke. The other poses ignore `rest` and set local
    // angles outright: a bend of 30 gives 120 for QuarterTurn and 30 for Tilted.
    case BodyPose::Rolled: body.setRotation(Quat::euler(targetAngle, 0, 0) * rest); break;
    case BodyPose::QuarterTurn: body.setLocalEulerAngles({targetAngle + 90, 0, 0}); break;
    case BodyPose::Tilted:
    case BodyPose::Rig: body.setLocalEulerAngles({targetAngle, 0, 0}); break; // a rig without its class tilts
    }
}

void Human::Start() {
    if (body) startPos = body->transform().localPosition();
    human = this;
}

Animator* Human::rig() const { return sphere ? sphere->getComponent<Animator>() : nullptr; }

HumanRig* Human::figure() const { return body ? body->getComponent<HumanRig>() : nullptr; }

// Each of "flicked" and "poked" clears the other, so a leftover one never fires late.
void Human::OnJumpStarted() {
    // The floor line belongs to the bend just ended; PoseBody sets it again during the next one.
    if (HumanRig* r = figure()) r->floorY.reset();
    if (Animator* r = rig()) {
        r->setTrigger(human_rig_param::flicked);
        r->resetTrigger(human_rig_param::poked);
    }
}

void Human::OnPoked() {
    if (Animator* r = rig()) {
        r->setTrigger(human_rig_param::poked);
        r->resetTrigger(human_rig_param::flicked);
    }
}

void Human::OnFlight() {
    // The aim pulled the figure down with the stick's end; in flight it comes back under the hand.
    if (!body) return;
    Transform& t = body->transform();
    // Each call covers a fifth of the remaining distance, so the figure glides back instead of
    // snapping: after ten calls about 11% of the offset is left (0.8 to the tenth power).
    t.setLocalPosition(lerp(t.localPosition(), startPos, 0.2f));
}

void Human::PlaceForLevel(int level) {
    // It turns over onto its hand where the ball stands: any lower, the stick reaches no crate
    // of the bonus ring (the level cannot be finished) and the figure stands in the ground.
    if (!humanFlipped(level)) return;
    if (Animator* r = rig()) r->setTrigger(human_rig_param::flipping);
}

// The draw is 1 to 4, as the upper bound is excluded, and acts as a floor under the tap's own
// value: a magnitude of 2.5 stays 2.5 on a draw of 1 and becomes 4 on a draw of 4.
float Human::startingWobble(float magnitude, BallStage& stage) { return std::max(magnitude, float(stage.randomInt(1, 5))); }

void Human::PoseBody(float targetAngle, Quat, const FloorQuery& floor) {
    if (!sphere) return;
    Transform* root = kRootBone < bones.size() ? bones[kRootBone].get() : nullptr;
    // An empty angle leaves the root bone as it is. This stands before the flipped test, so
    // upside-down levels get the root's turn but none of the placement below.
    if (std::optional<float> a = humanFloorAngle(floor); a && root) root->setLocalRotation(Quat::euler(*a, 0, 0));
    if (humanFlipped(GameData::data.level)) return;
    // Those rows lift the stick less than the figure hangs: it sits back instead of sinking in.
    if (HumanRig* r = figure()) r->floorY = humanFloorLine(floor, ground_template::kSurface);
    // The shoulder turns against the bend at 0.4 of its size: a bend of 50 gives -20 about y.
    if (rightShoulder) rightShoulder->transform().setLocalRotation(Quat::euler(0, -0.4f * targetAngle, 0));
    Transform* anchor = kBodyBone < bones.size() ? bones[kBodyBone].get() : nullptr;
    if (anchor && body) {
        Vec3 p = body->transform().position();
        // The figure follows the bone in y and z at a fixed offset but keeps its own x.
        body->transform().setPosition({p.x, anchor->position().y - 3.75f, anchor->position().z - 0.228f});
    }
}

void BallBehaviour::Awake() {
    // Drawn just after the opaque level, so see-through parts of the scenery do not hide it.
    if (auto* r = gameObject().getComponent<MeshRenderer>())
        for (size_t i = 0; i < r->materials.size() && i < 2; ++i) r->materials[i]->renderQueue = 2015;
}

void BallBehaviour::LateUpdate() {
    // The joint's position is taken over outright, so any other move of this object lasts only
    // until the next call. Human templates leave the joint empty, and the body is then left alone.
    if (connectedJoint) transform().setPosition(connectedJoint->position());
}

std::shared_ptr<Texture> plainBallTexture(Color ball, Color stroke) {
    auto t = Texture::create(10, 100);
    t->filterLinear = false;
    // Clamping comes before the cast because a value above 255 would wrap round in uint8_t: 1.2
    // gives 255, and 0.5 rounds to 128.
    auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255)); };
    for (int y = 0; y < 100; ++y) {
        // The rows' middle is 49.5 and the half width about 3.33: row 47 is 2.5 away and gets the
        // stroke, row 46 is 3.5 away and does not.
        Color c = std::fabs(float(y) - 49.5f) < 100.0f / 30 ? stroke : ball;
        for (int x = 0; x < 10; ++x) {
            uint8_t* px = t->pixel(x, y);
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
            px[3] = byte(c.a);
        }
    }
    ++t->version;
    return t;
}

} // namespace bb
