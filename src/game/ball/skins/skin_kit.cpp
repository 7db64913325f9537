/*
 * Carries out a skin's dressing calls on the ball's scene objects. The body calls change the mesh
 * or first material of the body's renderer and do nothing if it has none, while the part calls add
 * child objects. `paintBody` and `tintBody` write into whatever material is current, so
 * `dressBody` has to come before them if the new material is to take the change.
 */
#include "game/ball/skins/skin_kit.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/eye_script.h"

namespace bb {

// The cache holds its materials for the whole run, so changing a returned one changes the parts of
// that colour already built.
std::shared_ptr<Material> paint(Color c) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    auto& m = cache[{c.r, c.g, c.b, c.a}];
    if (!m) m = Material::create(c, "skin part");
    return m;
}

// Yaw 0 and pitch 0 give -z, yaw 90 gives +x, and pitch 90 gives +y.
Vec3 surfaceDirection(float yaw, float pitch) {
    float y = yaw * kDeg2Rad, p = pitch * kDeg2Rad;
    return {std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)};
}

void SkinKit::paintBody(std::shared_ptr<Texture> texture) {
    if (auto* r = body.getComponent<MeshRenderer>()) {
        r->materials[0]->mainTexture = std::move(texture);
        r->materials[0]->color = Color::white();
    }
}

void SkinKit::tintBody(Color c) {
    if (auto* r = body.getComponent<MeshRenderer>()) r->materials[0]->color = c;
}

void SkinKit::shapeBody(std::shared_ptr<Mesh> mesh) {
    if (auto* r = body.getComponent<MeshRenderer>()) r->mesh = std::move(mesh);
}

void SkinKit::dressBody(std::shared_ptr<Material> material) {
    if (auto* r = body.getComponent<MeshRenderer>()) r->materials[0] = std::move(material);
}

void SkinKit::hideEyes() {
    if (!ball.eyes) return;
    for (Transform* eye : {ball.eyes->leftEye.get(), ball.eyes->rightEye.get()})
        if (eye) eye->gameObject().setActive(false);
}

// Adds to the current position, so repeated calls pile up.
void SkinKit::moveEyes(Vec3 offset) {
    if (!ball.eyes) return;
    for (Transform* eye : {ball.eyes->leftEye.get(), ball.eyes->rightEye.get()})
        if (eye) eye->setLocalPosition(eye->localPosition() + offset);
}

GameObject& SkinKit::part(GameObject& parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 at,
                          Vec3 size, Vec3 euler) {
    GameObject& go = scene.createObject("skin part", &parent.transform());
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles(euler);
    go.transform().setLocalScale(size);
    go.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

GameObject& SkinKit::onSurface(GameObject& parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                               float yaw, float pitch, Vec3 size, float lift, float spin) {
    Vec3 out = surfaceDirection(yaw, pitch);
    // Measured from the plain ball's radius, not from a mesh set by `shapeBody`; a reshaped body
    // needs `lift` to make up the difference, as the blueberry's -0.08 does.
    GameObject& go = part(parent, std::move(mesh), std::move(material), out * (kBallRadius + lift), size);
    // The spin stands on the right so that it turns the piece about its own y before the tilt
    // outward.
    go.transform().setLocalRotation(Quat::fromToRotation(Vec3::up(), out) * Quat::euler(0, spin, 0));
    return go;
}

} // namespace bb
