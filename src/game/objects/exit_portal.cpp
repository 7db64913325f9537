#include "game/objects/exit_portal.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "game/objects/level_looks.h"
#include "game/objects/object_keys.h"

namespace bb {

namespace {

// The ball is let go through the portal 3 units under the goal, in its own lane in front of
// the tower, so the swirl stands there facing the camera.
constexpr Vec3 kSwirlOffset{0, -3.2f, 1};
constexpr float kOpenLength = 0.45f;  // seconds to spring open
constexpr float kTurnSpeed = 240;     // degrees per second of the inner swirl
constexpr float kClosingLength = 0.5f;

std::shared_ptr<Material> glowing(Color c, const char* name, bool additive) {
    auto m = Material::create(c, name);
    m->unlit = true;
    m->additive = additive;
    m->fog = false;
    return m;
}

GameObject* swirlOf(Animator& a) {
    Transform* t = a.transform().find("swirl");
    return t ? &t->gameObject() : nullptr;
}

void setSwirlScale(Animator& a, float s) {
    if (GameObject* swirl = swirlOf(a)) swirl->transform().setLocalScale(Vec3::one() * s);
}

// The swirl's parts turn at different speeds and ways, so it seems to pour inward.
void turnSwirl(Animator& a, float seconds) {
    GameObject* swirl = swirlOf(a);
    if (!swirl) return;
    float turn = 1;
    for (Transform* part : swirl->transform().children()) {
        part->setLocalEulerAngles({0, std::fmod(seconds * kTurnSpeed * turn, 360.0f), 0});
        turn *= -0.6f;
    }
}

// Three arms of glowing beads that wind in to the middle, growing as they go out.
std::shared_ptr<Mesh> spiralArms() {
    auto mesh = Mesh::create();
    for (int arm = 0; arm < 3; ++arm)
        for (int i = 0; i < 8; ++i) {
            float r = 0.22f + 0.15f * float(i), angle = (120.0f * float(arm) + 30.0f * float(i)) * kDeg2Rad;
            mesh->append(*primitives::sphere(0.07f + 0.012f * float(i), 8, 5),
                         {r * std::cos(angle), 0.04f, r * std::sin(angle)});
        }
    mesh->recalculateBounds();
    return mesh;
}

// Shared by every level's portal.
struct SwirlLooks {
    std::shared_ptr<Mesh> core = primitives::cylinder(1.3f, 0.02f, 32);
    std::shared_ptr<Mesh> inner = primitives::torus(0.95f, 0.12f, 28, 8);
    std::shared_ptr<Mesh> arms = spiralArms();
    std::shared_ptr<Mesh> rim = primitives::torus(1.35f, 0.15f, 32, 8);
    std::shared_ptr<Material> coreLook = glowing(Color::rgb8(58, 18, 104), "portal core", false);
    std::shared_ptr<Material> innerLook = glowing(Color::rgb8(190, 110, 255), "portal swirl", true);
    std::shared_ptr<Material> armLook = glowing(Color::rgb8(235, 210, 255), "portal arms", true);
    std::shared_ptr<Material> rimLook = glowing(Color::rgb8(110, 225, 255), "portal rim", false);
};

const SwirlLooks& swirlLooks() {
    static const SwirlLooks looks;
    return looks;
}

void playSparks(Animator& a, const char* name) {
    if (Transform* t = a.transform().find(name))
        if (auto* ps = t->gameObject().getComponent<ParticleSystem>()) ps->play();
}

} // namespace

void PortalHidden::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) { setSwirlScale(a, 0); }

void PortalOpen::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    setSwirlScale(a, evaluate(Ease::OutBack, t));
    turnSwirl(a, state.normalizedTime * kOpenLength);
}

void PortalClosing::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    // The goal is passed again after a final poke: that call to open came too late to count.
    a.resetTrigger(exit_portal_param::appear);
    playSparks(a, "flare");
}

void PortalClosing::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    constexpr float kSwell = 0.25f; // of the state spent swelling
    float s = t < kSwell ? 1 + 0.3f * evaluate(Ease::OutQuad, t / kSwell)
                         : 1.3f * (1 - evaluate(Ease::InBack, (t - kSwell) / (1 - kSwell)));
    setSwirlScale(a, std::max(s, 0.0f));
    turnSwirl(a, 10 + state.normalizedTime * kClosingLength * 3);
}

void makeExitPortalLooks() {
    swirlLooks();
    exitPortalController();
}

void dressExitPortal(GameObject& portal) {
    Scene& s = portal.scene();
    GameObject& swirl = s.createObject("swirl", &portal.transform());
    swirl.transform().setLocalPosition(kSwirlOffset);
    swirl.transform().setLocalEulerAngles({90, 0, 0}); // standing up, facing the camera
    const SwirlLooks& l = swirlLooks();
    // Listed slowest-turning last: the rim holds almost still around the spinning arms.
    struct Part {
        const std::shared_ptr<Mesh>& mesh;
        const std::shared_ptr<Material>& look;
    };
    for (const Part& p : {Part{l.arms, l.armLook}, Part{l.inner, l.innerLook}, Part{l.core, l.coreLook},
                          Part{l.rim, l.rimLook}}) {
        s.createObject("part", &swirl.transform()).addComponent<MeshRenderer>(p.mesh, p.look);
    }
    GameObject& flare = s.createObject("flare", &portal.transform());
    flare.transform().setLocalPosition(kSwirlOffset);
    ParticleSystem& sparks = addBurst(flare, Color::rgb8(150, 240, 255), Color::rgb8(230, 150, 255), 60);
    sparks.startSpeed = {4, 9};
    sparks.startLifetime = {0.35f, 0.8f};
    sparks.shapeRadius = 1.2f;
    sparks.gravity = 0;
    portal.addComponent<Animator>(exitPortalController());
}

std::shared_ptr<const AnimatorController> exitPortalController() {
    static const auto c = [] {
        auto g = std::make_shared<AnimatorController>("exit portal");
        g->addTrigger(exit_portal_param::appear);
        g->addTrigger(exit_portal_param::vanish);
        AnimatorLayer& l = g->addLayer(exit_portal_state::layer);
        AnimatorState& hidden = l.addState(exit_portal_state::hidden);
        AnimatorState& open = l.addState(exit_portal_state::open, kOpenLength);
        AnimatorState& closing = l.addState(exit_portal_state::closing, kClosingLength);
        hidden.addBehaviour<PortalHidden>();
        open.addBehaviour<PortalOpen>();
        closing.addBehaviour<PortalClosing>();
        l.addTransition(hidden, open).whenTrigger(exit_portal_param::appear);
        l.addTransition(open, closing).whenTrigger(exit_portal_param::vanish);
        l.addTransition(closing, hidden).exitTime(1);
        return std::shared_ptr<const AnimatorController>(g);
    }();
    return c;
}

} // namespace bb
