// The figures: a person, a knight and a ninja hanging from the stick by the right hand. The
// ball's body (`sphere`) stays where the ball is and carries the figure's state machine; the
// figure (`body`) hangs below the stick's end, its joints posed by that machine (HumanRig).
#include <array>

#include "engine/anim/animator.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/human_rig.h"
#include "game/ball/human_rig_graph.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/ball/skins/skin_shapes.h"

namespace bb {

namespace {

using namespace skin_shapes;

/// The hand hangs this far above the figure's origin; the aim keeps the figure there.
const Vec3 kHand{0, 3.75f, 0.228f};
/// The figure's size about its hand: two and a quarter units from the hand to the soles, about
/// twice the ball's height.
constexpr float kFigureScale = 1.35f;
// Heights within the figure as drawn (before kFigureScale), from below the hand: soles, hips,
// shoulders, head. The figure's parts are laid out about an origin kHand below the hand.
constexpr float kFeet = 2.08f, kHips = 2.72f, kShoulders = 3.18f, kHead = 3.42f;
constexpr float kThigh = 0.33f;
constexpr float kTrailWidth = 0.25f;
/// The holding arm's shoulder, as drawn.
const Vec3 kRightShoulder{0.22f, kShoulders - 0.04f, 0};

struct Outfit {
    Color skin, top, legs, shoes;
};

/// A limb from `from` to `to` in `parent`'s frame: a rounded rod `width` thick.
GameObject& limb(SkinKit& k, GameObject& parent, Vec3 from, Vec3 to, float width, Color c) {
    Vec3 along = to - from;
    GameObject& go = k.part(parent, cylinder(8), paint(c), (from + to) * 0.5f, {width, along.magnitude(), width});
    go.transform().setLocalRotation(Quat::fromToRotation(Vec3::up(), along.normalized()));
    k.part(parent, smoothBall(), paint(c), to, Vec3::one() * width);
    return go;
}

GameObject& joint(SkinKit& k, GameObject& parent, const char* name, Vec3 at) {
    GameObject& go = k.scene.createObject(name, &parent.transform());
    go.transform().setLocalPosition(at);
    return go;
}

/// A leg from its hip joint down: thigh, knee joint, shin and shoe.
void leg(SkinKit& k, HumanRig& rig, GameObject& torso, size_t i, const Outfit& o) {
    float side = i == 0 ? -1.0f : 1.0f;
    GameObject& hip = joint(k, torso, "hip", {0.1f * side, kHips, 0});
    limb(k, hip, {}, {0.005f * side, -kThigh, 0}, 0.15f, o.legs);
    GameObject& knee = joint(k, hip, "knee", {0.005f * side, -kThigh, 0});
    float shin = kHips - kFeet - kThigh - 0.02f;
    limb(k, knee, {}, {0.005f * side, -shin, 0}, 0.14f, o.legs);
    k.part(knee, cube(), paint(o.shoes), {0.005f * side, -shin - 0.02f, -0.05f}, {0.15f, 0.09f, 0.24f});
    rig.hips[i] = &hip.transform();
    rig.knees[i] = &knee.transform();
}

/// The ball's body stays with the ball as a figure's handle: unseen, unspun, off the stick.
void makeHandle(SkinKit& k) {
    if (auto* r = k.body.getComponent<MeshRenderer>()) r->setEnabled(false);
    if (auto* rb = k.body.getComponent<Rigidbody>()) rb->setConstraints(Freeze::All);
    if (auto* keeper = k.body.getComponent<BallBehaviour>()) keeper->connectedJoint = nullptr;
    k.body.addComponent<Animator>(humanRigController());
    k.hideEyes();
    // A streak from the hand; the ball's broad trail would hang behind the figure like a board.
    if (k.ball.trail) k.ball.trail->startWidth = kTrailWidth;
}

/// The figure without its head; returns its torso, in whose frame the figure is drawn.
GameObject& figure(SkinKit& k, const Outfit& o) {
    makeHandle(k);
    GameObject& body = k.scene.createObject("body", &k.body.transform());
    body.transform().setLocalPosition(-kHand);
    HumanRig& rig = body.addComponent<HumanRig>();
    GameObject& grip = joint(k, body, "grip", kHand);
    grip.transform().setLocalScale(Vec3::one() * kFigureScale);
    rig.grip = &grip.transform();
    k.part(grip, smoothBall(), paint(o.skin), {}, Vec3::one() * 0.14f);
    // The holding arm runs from the hand to its shoulder; the aim turns the figure about it.
    limb(k, grip, {}, kRightShoulder - kHand, 0.12f, o.top);
    GameObject& shoulder = joint(k, grip, "rightShoulder", kRightShoulder - kHand);
    GameObject& torso = joint(k, shoulder, "torso", -kRightShoulder);
    for (size_t i = 0; i < 2; ++i) leg(k, rig, torso, i, o);
    k.part(torso, smoothBall(), paint(o.top), {0, (kHips + kShoulders) / 2, 0}, {0.46f, 0.62f, 0.3f});
    GameObject& free = joint(k, torso, "leftShoulder", {-0.24f, kShoulders - 0.04f, 0});
    limb(k, free, {}, {-0.06f, -0.46f, -0.02f}, 0.12f, o.top);
    k.part(free, smoothBall(), paint(o.skin), {-0.06f, -0.5f, -0.02f}, Vec3::one() * 0.12f);
    rig.freeShoulder = &free.transform();
    if (auto* human = dynamic_cast<Human*>(&k.ball)) {
        human->body = &body;
        human->rightShoulder = &shoulder;
    }
    return torso;
}

GameObject& head(SkinKit& k, GameObject& torso, Color c) {
    return k.part(torso, smoothBall(), paint(c), {0, kHead, 0}, Vec3::one() * 0.38f);
}

/// Two dark eyes on the front of a head (in the head's unit frame).
void eyes(SkinKit& k, GameObject& h, Color c, float y = 0.05f) {
    for (float side : {-1.0f, 1.0f}) k.part(h, smoothBall(), paint(c), {0.17f * side, y, -0.45f}, {0.14f, 0.18f, 0.08f});
}

void human(SkinKit& k) {
    const Color skin = Color::hex(0xf2c29a);
    GameObject& torso = figure(k, {skin, Color::hex(0xe8452e), Color::hex(0x2f5fb0), Color::hex(0xf4f4f4)});
    GameObject& h = head(k, torso, skin);
    eyes(k, h, Color::hex(0x2a2020));
    k.part(h, smoothBall(), paint(Color::hex(0x5a3620)), {0, 0.16f, 0.06f}, {1.06f, 0.8f, 1.02f});
    k.part(h, cube(), paint(Color::hex(0xb0504a)), {0, -0.2f, -0.46f}, {0.22f, 0.04f, 0.04f});
}

void knight(SkinKit& k) {
    const Color steel = Color::hex(0xb4bcc8), dark = Color::hex(0x6e7684);
    GameObject& torso = figure(k, {steel, steel, dark, dark});
    GameObject& helmet = k.part(torso, cylinder(10), paint(steel), {0, kHead + 0.02f, 0}, {0.4f, 0.44f, 0.4f});
    k.part(helmet, smoothBall(), paint(steel), {0, 0.5f, 0}, {1, 0.6f, 1});
    k.part(helmet, cube(), paint(Color::hex(0x1c1e24)), {0, 0.08f, -0.48f}, {0.7f, 0.1f, 0.08f});
    k.part(helmet, cube(), paint(Color::hex(0x1c1e24)), {0, -0.08f, -0.48f}, {0.08f, 0.3f, 0.08f});
    k.part(helmet, smoothBall(), paint(Color::hex(0xe02a2a)), {0, 0.95f, 0.1f}, {0.22f, 0.55f, 0.8f});
    k.part(torso, cube(), paint(Color::hex(0xd8323a)), {0, (kHips + kShoulders) / 2, -0.15f}, {0.3f, 0.34f, 0.02f});
}

void ninja(SkinKit& k) {
    const Color black = Color::hex(0x22232a);
    GameObject& torso = figure(k, {black, black, black, Color::hex(0x15161a)});
    GameObject& h = head(k, torso, black);
    k.part(h, cube(), paint(Color::hex(0xf2c29a)), {0, 0.06f, -0.38f}, {0.78f, 0.24f, 0.3f});
    eyes(k, h, Color::hex(0x1a1a1a), 0.06f);
    const Color red = Color::hex(0xd82a2a);
    k.part(h, cylinder(12), paint(red), {0, 0.28f, 0}, {1.04f, 0.12f, 1.04f});
    for (float side : {-1.0f, 1.0f})
        k.part(h, cube(), paint(red), {0.1f * side, 0.2f, 0.62f}, {0.1f, 0.06f, 0.45f}, {20, 25 * side, 0});
    k.part(torso, cube(), paint(Color::hex(0x4a4c58)), {0, kHips + 0.05f, 0}, {0.47f, 0.07f, 0.31f});
}

constexpr std::array kLooks{SkinLook{"Human", human}, SkinLook{"Knight", knight}, SkinLook{"Ninja", ninja}};

} // namespace

std::span<const SkinLook> humanLooks() { return kLooks; }

} // namespace bb
