#include "game/ball/ball_template.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_looks.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_state_graph.h"
#include "game/ball/eye_script.h"
#include "game/ball/stick_skin.h"
#include "game/rules/tags.h"

namespace bb {

namespace {

// The stick reaches from the body's centre 2.4 units forward; its root sits at the tip and the
// chain runs back toward the body, so bending kBendBone swings the body like a spring.
constexpr float kStickLength = 2.4f;
constexpr float kBoneStep = kStickLength / (kStickBones - 1);
constexpr float kStickRadius = 0.09f;

GameObject& child(Scene& s, GameObject& parent, const char* name, bool active = true) {
    GameObject& go = s.createObject(name, &parent.transform());
    go.setActive(active);
    return go;
}

MeshRenderer& dress(GameObject& go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    return go.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<Material> stickMaterial() {
    static auto m = Material::create(Color::rgb8(255, 212, 58), "stick");
    return m;
}

/// The pole is a tube laid along the bones each frame, so it bends with the chain; the tip is a
/// cone on the root.
void buildStick(Scene& s, GameObject& root, BallScript& ball) {
    GameObject& beak = child(s, root, "beak");
    GameObject& cylinder = child(s, beak, "cylinder");
    dress(cylinder, Mesh::create(), stickMaterial()); // one mesh per ball: each bends its own
    StickSkin& skin = cylinder.addComponent<StickSkin>();
    skin.tipRadius = kStickRadius;
    skin.bodyRadius = kStickRadius * 1.7f;
    static auto tip = primitives::cone(kStickRadius * 1.6f, 0.35f, 10);
    Transform* parent = &cylinder.transform();
    for (int i = 0; i < kStickBones; ++i) {
        GameObject& b = s.createObject("bone_" + std::to_string(i), parent);
        if (i == 0) {
            b.transform().setLocalPosition({0, 0, kStickLength});
            b.transform().setLocalEulerAngles({-180, 0, 0});
            GameObject& point = child(s, b, "tip");
            point.transform().setLocalEulerAngles({-90, 0, 0}); // the cone's axis toward the block
            dress(point, tip, stickMaterial());
        } else {
            b.transform().setLocalPosition({0, 0, kBoneStep});
        }
        ball.bones.emplace_back(&b.transform());
        skin.bones.emplace_back(&b.transform());
        parent = &b.transform();
    }
    ball.beak = &beak;
    ball.cylinder = &cylinder;

    GameObject& broken = child(s, root, "shatteredBeak", false);
    static auto shard = primitives::cylinder(kStickRadius, 0.45f, 6);
    for (int i = 0; i < 4; ++i) {
        GameObject& piece = child(s, broken, "shard");
        piece.transform().setLocalPosition({0.15f * float(i - 2), -0.25f - 0.1f * float(i % 2), 0.7f + 0.35f * float(i)});
        piece.transform().setLocalEulerAngles({90.0f + 35.0f * float(i), 25.0f * float(i), 0});
        dress(piece, shard, stickMaterial());
    }
    ball.shatteredBeak = &broken;
}

void buildBody(Scene& s, GameObject& root, BallScript& ball) {
    GameObject& sphere = child(s, root, "Sphere");
    sphere.setTag(tags::ball);
    static auto mesh = primitives::sphere(kBallRadius, 18, 12);
    // Each ball gets its own material: the plain ball's stripes are per level.
    dress(sphere, mesh, Material::create(Color::white(), "ball body"));
    sphere.addComponent<SphereCollider>(kBallRadius);
    // The flight moves the ball by hand; the body only spins, and carries the collider that
    // sets off coins, rings and gates.
    Rigidbody& rb = sphere.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setConstraints(Freeze::Position);
    sphere.addComponent<BallBehaviour>().connectedJoint = ball.bones.back();
    ball.sphere = &sphere;

    // The glow the flashes light: a shell just outside the body, added on top of the picture.
    static auto glowMesh = primitives::sphere(kBallRadius * 1.08f, 18, 12, false);
    static auto glowMaterial = [] {
        auto m = Material::create(Color::white(), "ball flash");
        m->additive = true;
        m->unlit = true;
        return m;
    }();
    dress(child(s, sphere, kFlashName, false), glowMesh, glowMaterial);

    TrailRenderer& trail = child(s, sphere, "trail").addComponent<TrailRenderer>();
    trail.time = 0.35f;
    trail.startWidth = kBallRadius * 1.6f;
    ball.trail = &trail;

    ParticleSystem& fire = child(s, sphere, "fire").addComponent<ParticleSystem>();
    fire.playOnAwake = false;
    fire.looping = true;
    fire.rateOverTime = 240; // dense enough to stay a flame at the speed of a perfect jump
    fire.startLifetime = {0.25f, 0.5f};
    fire.startSpeed = {2, 4};
    fire.startSize = {0.5f, 0.9f};
    fire.endSizeScale = 0.2f;
    fire.startColorA = Color::rgb8(255, 230, 80);
    fire.startColorB = Color::rgb8(255, 90, 20);
    fire.shape = EmitShape::Sphere;
    fire.shapeRadius = kBallRadius * 0.8f;
    fire.transform().setLocalEulerAngles({180, 0, 0}); // flames stream down behind a rising ball
    auto flame = Material::create(Color::white(), "flame");
    flame->additive = true;
    flame->unlit = true;
    flame->mainTexture = procedural_textures::softDot(32, 1); // soft tongues, not squares
    fire.material = flame;
    ball.fire = &fire;
}

void buildEyes(Scene& s, GameObject& root, BallScript& ball) {
    GameObject& face = child(s, root, "eyes");
    EyeScript& eyes = face.addComponent<EyeScript>();
    eyes.follow = &ball.sphere->transform();
    eyes.bendJoint = ball.bones[kBendBone];
    static auto white = Material::create(Color::white(), "eye");
    static auto pupil = Material::create(Color::rgb8(20, 20, 30), "pupil");
    static auto eyeMesh = primitives::sphere(0.16f, 10, 6);
    static auto pupilMesh = primitives::sphere(0.08f, 8, 5);
    for (float side : {-1.0f, 1.0f}) {
        // On the camera's side of the body, a little up, looking out of the picture.
        GameObject& eye = child(s, face, side < 0 ? "leftEye" : "rightEye");
        eye.transform().setLocalPosition({0.22f * side + 0.12f, 0.2f, -0.52f});
        dress(eye, eyeMesh, white);
        GameObject& dot = child(s, eye, "pupil");
        dot.transform().setLocalPosition({0.02f, 0, -0.11f});
        dress(dot, pupilMesh, pupil);
        (side < 0 ? eyes.leftEye : eyes.rightEye) = &eye.transform();
    }
    ball.eyes = &eyes;
}

} // namespace

void buildBallParts(GameObject& root, BallScript& ball) {
    Scene& s = root.scene();
    buildStick(s, root, ball);
    buildBody(s, root, ball);
    buildEyes(s, root, ball);
    root.addComponent<Animator>(ballController());
}

Template plainBallTemplate() {
    return Template{"Ball", [](Scene& s) -> GameObject& {
                        GameObject& root = s.createObject("Ball");
                        buildBallParts(root, root.addComponent<BallScript>());
                        return root;
                    }};
}

void registerBallTemplates(Resources& resources) {
    resources.addTemplate(skinTemplatePath(skinInfo(Skin::Ball)), plainBallTemplate());
}

} // namespace bb
