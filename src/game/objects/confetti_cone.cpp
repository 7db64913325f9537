/*
 * Dresses a cone object as a party popper and fires its confetti on request. Dressing builds a
 * small tree under the cone: a shell, two bands and a mouth that holds one particle system per
 * colour pair. Playing finds the mouth by its path and starts those systems, so a cone has to be
 * dressed first. Meshes and materials are made once and shared.
 */
#include "game/objects/confetti_cone.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

namespace {

struct Paper {
    Color a, b;
};

// Two shades a shower, three showers a cone: the pieces come out in six colours and the hues
// between them.
constexpr Paper kPapers[] = {
    {Color::rgb8(255, 70, 110), Color::rgb8(255, 200, 60)},
    {Color::rgb8(60, 200, 255), Color::rgb8(120, 90, 255)},
    {Color::rgb8(90, 230, 120), Color::rgb8(250, 250, 250)},
};

std::shared_ptr<Material> paperMaterial() {
    auto m = Material::create(Color::white(), "confetti");
    m->unlit = true;
    // The pieces are flat quads that spin, so without this they would vanish whenever their back
    // faced the viewer.
    m->doubleSided = true;
    m->transparent = true;
    return m;
}

// Shared by every cone of every level.
struct PopperLooks {
    std::shared_ptr<Mesh> body = primitives::cone(0.35f, 0.9f, 16);
    std::shared_ptr<Mesh> band = primitives::cylinder(0.37f, 0.1f, 16);
    std::shared_ptr<Mesh> piece = primitives::quad(1, 0.6f);
    std::shared_ptr<Material> bodyLook = Material::create(Color::rgb8(255, 210, 70), "popper");
    std::shared_ptr<Material> bandLook = Material::create(Color::rgb8(235, 60, 120), "popper band");
    std::shared_ptr<Material> paperLook = paperMaterial();
};

const PopperLooks& popperLooks() {
    static const PopperLooks looks;
    return looks;
}

void addShower(GameObject& mouth, const Paper& paper) {
    GameObject& go = mouth.scene().createObject("confetti", &mouth.transform());
    auto& ps = go.addComponent<ParticleSystem>();
    // The shower stays silent until playConfetti starts it.
    ps.playOnAwake = false;
    ps.duration = 0.2f;
    ps.rateOverTime = 0;
    // With no steady rate, the pieces come from these two bursts alone: 28 + 14 = 42 a shower, 126
    // for the three showers of a cone. The second burst falls well inside the 0.2 s duration.
    ps.bursts = {{0, 28}, {0.08f, 14}};
    ps.startLifetime = {1.4f, 2.2f};
    ps.startSpeed = {9, 16};
    ps.startSize = {0.18f, 0.3f};
    ps.startSpin = {-540, 540};
    ps.startColorA = paper.a;
    ps.startColorB = paper.b;
    ps.gravity = 0.35f;
    ps.drag = 1.6f;
    ps.shape = EmitShape::Cone;
    ps.coneAngle = 22;
    ps.shapeRadius = 0.15f;
    ps.mesh = popperLooks().piece;
    ps.material = popperLooks().paperLook;
}

} // namespace

// Calling this early moves the cost of building the shared looks away from the first cone.
void makeConfettiConeLooks() { popperLooks(); }

void dressConfettiCone(GameObject& cone, float lean) {
    Scene& s = cone.scene();
    GameObject& popper = s.createObject("popper", &cone.transform());
    // The lean is put on the parent of shell, bands and mouth, so the confetti flies out along the
    // tilted axis.
    popper.transform().setLocalEulerAngles({0, 0, lean});
    // The cone's point sits at the bottom; its open mouth faces up.
    const PopperLooks& looks = popperLooks();
    GameObject& shell = s.createObject("shell", &popper.transform());
    shell.transform().setLocalEulerAngles({180, 0, 0});
    shell.addComponent<MeshRenderer>(looks.body, looks.bodyLook);
    for (float y : {-0.1f, 0.2f}) {
        GameObject& stripe = s.createObject("band", &popper.transform());
        stripe.transform().setLocalPosition({0, y, 0});
        // The band widens with its height above the cone's point, which lies at y = -0.45. At y =
        // -0.1 the scale is 0.6575, at y = 0.2 it is 0.7925.
        stripe.transform().setLocalScale({0.5f + 0.45f * (y + 0.45f), 1, 0.5f + 0.45f * (y + 0.45f)});
        stripe.addComponent<MeshRenderer>(looks.band, looks.bandLook);
    }
    GameObject& mouth = s.createObject("mouth", &popper.transform());
    mouth.transform().setLocalPosition({0, 0.45f, 0});
    for (const Paper& p : kPapers) addShower(mouth, p);
}

void playConfetti(GameObject& cone) {
    // The path must match the names given in dressConfettiCone; a cone without that tree is left
    // alone.
    Transform* mouth = cone.transform().find("popper/mouth");
    if (!mouth) return;
    for (Transform* shower : mouth->children())
        if (auto* ps = shower->gameObject().getComponent<ParticleSystem>()) ps->play();
}

} // namespace bb
