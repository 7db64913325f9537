// The figures: a person, a knight and a ninja hanging from the stick by the right hand. The
// ball's body becomes the hand; the figure (`body`) hangs below it, posed by the ball's states.
#include <array>

#include "engine/math/quat.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/ball/skins/skin_shapes.h"

namespace bb {

namespace {

using namespace skin_shapes;

/// The hand hangs this far above the figure's origin; the states keep the figure there.
const Vec3 kHand{0, 3.75f, 0.228f};
// Heights within the figure, from its origin: feet, hips, shoulders, head.
constexpr float kFeet = 2.08f, kHips = 2.72f, kShoulders = 3.18f, kHead = 3.42f;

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

/// The figure without its head; returns the body object, hung below the hand.
GameObject& figure(SkinKit& k, const Outfit& o) {
    // The ball's body is now the hand that holds the stick.
    k.shapeBody(smoothBall());
    k.tintBody(o.skin);
    k.body.transform().setLocalScale(Vec3::one() * 0.2f);
    k.hideEyes();
    GameObject& body = k.scene.createObject("body", &k.ball.transform());
    body.transform().setLocalPosition(-kHand);
    for (float side : {-1.0f, 1.0f}) {
        limb(k, body, {0.1f * side, kHips, 0}, {0.11f * side, kFeet + 0.06f, 0}, 0.15f, o.legs);
        k.part(body, cube(), paint(o.shoes), {0.11f * side, kFeet, -0.05f}, {0.15f, 0.09f, 0.24f});
    }
    k.part(body, smoothBall(), paint(o.top), {0, (kHips + kShoulders) / 2, 0}, {0.46f, 0.62f, 0.3f});
    limb(k, body, {-0.24f, kShoulders - 0.04f, 0}, {-0.3f, kHips - 0.04f, -0.02f}, 0.12f, o.top);
    k.part(body, smoothBall(), paint(o.skin), {-0.3f, kHips - 0.08f, -0.02f}, Vec3::one() * 0.12f);
    // The right arm reaches up to the hand; the states turn it at the shoulder while aiming.
    GameObject& shoulder = k.scene.createObject("rightShoulder", &body.transform());
    shoulder.transform().setLocalPosition({0.22f, kShoulders - 0.04f, 0});
    limb(k, shoulder, {}, kHand - shoulder.transform().localPosition(), 0.12f, o.top);
    if (auto* human = dynamic_cast<Human*>(&k.ball)) {
        human->body = &body;
        human->rightShoulder = &shoulder;
    }
    return body;
}

GameObject& head(SkinKit& k, GameObject& body, Color c) {
    return k.part(body, smoothBall(), paint(c), {0, kHead, 0}, Vec3::one() * 0.38f);
}

/// Two dark eyes on the front of a head (in the head's unit frame).
void eyes(SkinKit& k, GameObject& h, Color c, float y = 0.05f) {
    for (float side : {-1.0f, 1.0f}) k.part(h, smoothBall(), paint(c), {0.17f * side, y, -0.45f}, {0.14f, 0.18f, 0.08f});
}

void human(SkinKit& k) {
    const Color skin = Color::hex(0xf2c29a);
    GameObject& body = figure(k, {skin, Color::hex(0xe8452e), Color::hex(0x2f5fb0), Color::hex(0xf4f4f4)});
    GameObject& h = head(k, body, skin);
    eyes(k, h, Color::hex(0x2a2020));
    k.part(h, smoothBall(), paint(Color::hex(0x5a3620)), {0, 0.16f, 0.06f}, {1.06f, 0.8f, 1.02f});
    k.part(h, cube(), paint(Color::hex(0xb0504a)), {0, -0.2f, -0.46f}, {0.22f, 0.04f, 0.04f});
}

void knight(SkinKit& k) {
    const Color steel = Color::hex(0xb4bcc8), dark = Color::hex(0x6e7684);
    GameObject& body = figure(k, {steel, steel, dark, dark});
    GameObject& helmet = k.part(body, cylinder(10), paint(steel), {0, kHead + 0.02f, 0}, {0.4f, 0.44f, 0.4f});
    k.part(helmet, smoothBall(), paint(steel), {0, 0.5f, 0}, {1, 0.6f, 1});
    k.part(helmet, cube(), paint(Color::hex(0x1c1e24)), {0, 0.08f, -0.48f}, {0.7f, 0.1f, 0.08f});
    k.part(helmet, cube(), paint(Color::hex(0x1c1e24)), {0, -0.08f, -0.48f}, {0.08f, 0.3f, 0.08f});
    k.part(helmet, smoothBall(), paint(Color::hex(0xe02a2a)), {0, 0.95f, 0.1f}, {0.22f, 0.55f, 0.8f});
    k.part(body, cube(), paint(Color::hex(0xd8323a)), {0, (kHips + kShoulders) / 2, -0.15f}, {0.3f, 0.34f, 0.02f});
}

void ninja(SkinKit& k) {
    const Color black = Color::hex(0x22232a);
    GameObject& body = figure(k, {black, black, black, Color::hex(0x15161a)});
    GameObject& h = head(k, body, black);
    k.part(h, cube(), paint(Color::hex(0xf2c29a)), {0, 0.06f, -0.38f}, {0.78f, 0.24f, 0.3f});
    eyes(k, h, Color::hex(0x1a1a1a), 0.06f);
    const Color red = Color::hex(0xd82a2a);
    k.part(h, cylinder(12), paint(red), {0, 0.28f, 0}, {1.04f, 0.12f, 1.04f});
    for (float side : {-1.0f, 1.0f})
        k.part(h, cube(), paint(red), {0.1f * side, 0.2f, 0.62f}, {0.1f, 0.06f, 0.45f}, {20, 25 * side, 0});
    k.part(body, cube(), paint(Color::hex(0x4a4c58)), {0, kHips + 0.05f, 0}, {0.47f, 0.07f, 0.31f});
}

constexpr std::array kLooks{SkinLook{"Human", human}, SkinLook{"Knight", knight}, SkinLook{"Ninja", ninja}};

} // namespace

std::span<const SkinLook> humanLooks() { return kLooks; }

} // namespace bb
