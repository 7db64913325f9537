/*
 * Builds a wheel slice as a triangle fan, gives it a renderer and a coloured material, and sets
 * its value label on the bisector. Generate stores the size first because getVec and placeLabel
 * both measure with it.
 */
#include "game/objects/wheel_pie.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "game/objects/world_label.h"

namespace bb {

namespace {
constexpr int kJackpotValue = 100; // from this value on a slice reads "J" in red
// The label's rectangle, in slice radii: the number fits the slice near its rim.
constexpr float kLabelWidth = 0.42f, kLabelHeight = 0.3f;
} // namespace

// The negated cosine makes the angles run clockwise, with x to the right and y up.
Vec3 WheelPie::getVec(float deg) const {
    float a = deg * kDeg2Rad;
    return {-std::cos(a) * size, std::sin(a) * size, 0};
}

WheelPie::Label WheelPie::labelFor(int value, float size) {
    Label l;
    l.text = value >= kJackpotValue ? "J" : (value <= 0 ? "" : std::to_string(value));
    l.color = value < kJackpotValue ? Color::white() : Color(1, 0, 0, 1);
    l.fontSize = 2 * size;
    return l;
}

void WheelPie::Generate(float from, float to, int value, Color c, float pieSize) {
    v = value;
    size = pieSize;
    vertices.clear();
    triangles.clear();
    // From 10.5 to 13.2, lo is 11 and hi is 13: a part triangle up to 11, whole ones to 12 and 13,
    // then a part to 13.2.
    float lo = std::ceil(from), hi = std::floor(to);
    if (lo > hi) {
        logWarning("a wheel slice needs a whole degree between " + std::to_string(from) + " and " +
                   std::to_string(to));
        return;
    }
    // Triangles share no vertices, so the indices simply count up.
    auto fan = [this](float a, float b) {
        for (Vec3 p : {Vec3{}, getVec(a), getVec(b)}) {
            triangles.push_back(uint32_t(vertices.size()));
            vertices.push_back(p);
        }
    };
    if (lo > from) fan(from, lo);
    for (float d = lo; d < hi; ++d) fan(d, d + 1);
    if (to > hi) fan(hi, to);

    mesh = Mesh::create();
    mesh->positions = vertices;
    mesh->indices = triangles;
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<MeshRenderer>();
    renderer->mesh = mesh;
    // Colouring the template itself would recolour whatever else uses it, so the slice tints a
    // copy.
    auto material = std::make_shared<Material>(templateMaterial ? *templateMaterial : Material{});
    material->color = c;
    renderer->setMaterial(std::move(material));
    placeLabel(from, to);
    label = labelFor(value, size);
    if (GameObject* text = textMesh.get())
        showWorldLabel(*text, [this]() -> FontLibrary& { return scene().system<UiSystem>().fonts(); }, label.text,
                       label.color, {kLabelWidth * size, kLabelHeight * size});
}

void WheelPie::placeLabel(float from, float to) {
    GameObject* text = textMesh.get();
    if (!text) return;
    float mid = from + (to - from) / 2;
    tangle = mid;
    Transform& t = text->transform();
    // The rotation is reset first so a second Generate does not add to the old turn, and the
    // position is set last because turning about a point can also move the label. At mid 90 the
    // turn is zero and the label sits at three quarters of the radius, straight up.
    t.setLocalRotation(Quat::identity());
    t.rotateAround(tpoint, tdir, 90 - mid);
    float a = mid * kDeg2Rad;
    t.setLocalPosition({-0.75f * size * std::cos(a), 0.75f * size * std::sin(a), -0.1f});
}

} // namespace bb
