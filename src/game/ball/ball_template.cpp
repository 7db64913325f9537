#include "game/ball/ball_template.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/anim/animator.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_state_graph.h"
#include "game/ball/eye_script.h"

namespace bb {

namespace {

// The stick reaches from the body's centre 2.4 units forward; its root sits at the tip and the
// chain runs back toward the body, so bending joint 3 swings the body like a spring.
constexpr float kStickLength = 2.4f;

GameObject& child(Scene& s, GameObject& parent, const char* name, bool active = true) {
    GameObject& go = s.createObject(name, &parent.transform());
    go.setActive(active);
    return go;
}

} // namespace

void buildBallParts(GameObject& root, BallScript& ball) {
    Scene& s = root.scene();
    GameObject& beak = child(s, root, "beak");
    GameObject& cylinder = child(s, beak, "cylinder");
    Transform* parent = &beak.transform();
    for (int i = 0; i < kStickBones; ++i) {
        GameObject& b = s.createObject("bone_" + std::to_string(i), parent);
        if (i == 0) {
            b.transform().setLocalPosition({0, 0, kStickLength});
            b.transform().setLocalEulerAngles({-180, 0, 0});
        } else {
            b.transform().setLocalPosition({0, 0, kStickLength / (kStickBones - 1)});
        }
        ball.bones.emplace_back(&b.transform());
        parent = &b.transform();
    }
    GameObject& sphere = child(s, root, "Sphere");
    sphere.setTag("ball");
    sphere.addComponent<SphereCollider>(kBallRadius);
    // The flight moves the ball by hand; the body only spins, and carries the collider that
    // sets off coins, rings and gates.
    Rigidbody& body = sphere.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setConstraints(Freeze::Position);
    sphere.addComponent<BallBehaviour>().connectedJoint = ball.bones.back();
    GameObject& eyes = child(s, sphere, "eyes");
    ball.eyes = &eyes.addComponent<EyeScript>();
    ball.beak = &beak;
    ball.cylinder = &cylinder;
    ball.sphere = &sphere;
    ball.shatteredBeak = &child(s, root, "shatteredBeak", false);
    ball.trail = &child(s, sphere, "trail");
    ball.fire = &child(s, sphere, "fire", false);
    root.addComponent<Animator>(ballController());
}

Template plainBallTemplate() {
    return Template{"Ball", [](Scene& s) -> GameObject& {
                        GameObject& root = s.createObject("Ball");
                        buildBallParts(root, root.addComponent<BallScript>());
                        return root;
                    }};
}

void registerBallTemplates(Resources& resources) { resources.addTemplate(kPlainBallPath, plainBallTemplate()); }

} // namespace bb
