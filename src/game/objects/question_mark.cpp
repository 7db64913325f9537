#include "game/objects/question_mark.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/worlds/world_kit.h"

namespace bb {

namespace {

constexpr float kStroke = 0.17f; // half the width of the pen, of a mark 2 units tall

// The mark, 2 units tall about its centre in the xy plane: the hook is a run of short round
// segments along an arc with a ball at every joint, then the stem, then the dot.
std::shared_ptr<Mesh> questionMarkMesh() {
    const Color gold = Color::hex(0xffa90a), rim = Color::hex(0xffd54a);
    std::vector<worlds::Part> parts;
    std::vector<Vec3> pen;
    const Vec3 centre{0, 0.42f, 0};
    const float radius = 0.45f;
    for (int i = 0; i <= 10; ++i) {
        float a = (160.0f - 24.0f * float(i)) * kDeg2Rad; // 160 degrees round to -80, over the top
        pen.push_back(centre + Vec3{std::cos(a), std::sin(a), 0} * radius);
    }
    pen.push_back({0.02f, -0.38f, 0});
    const auto segment = primitives::cylinder(0.5f, 1, 10);
    const auto joint = primitives::sphere(0.5f, 10, 6);
    for (size_t i = 0; i < pen.size(); ++i) {
        parts.push_back({joint, i == 0 ? rim : gold, pen[i], Vec3::one() * (2 * kStroke)});
        if (i + 1 == pen.size()) break;
        Vec3 d = pen[i + 1] - pen[i];
        // The cylinder stands on y; turning it about z by this angle lays it along d.
        float angle = std::atan2(-d.x, d.y) * kRad2Deg;
        parts.push_back({segment, gold, (pen[i] + pen[i + 1]) * 0.5f, {2 * kStroke, d.magnitude(), 2 * kStroke},
                         {0, 0, angle}});
    }
    parts.push_back({joint, gold, {0.02f, -0.82f, 0}, Vec3::one() * (2.5f * kStroke)});
    return worlds::assemble(parts);
}

} // namespace

const std::shared_ptr<Material>& QuestionMovement::sharedMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto made = Material::create(Color::white(), "QuestionMark");
        made->vertexColors = true;
        return made;
    }();
    return m;
}

void QuestionMovement::Update() {
    const float wave = std::sin(3 * float(engine().time().time));
    Vec3 p = transform().position();
    p.y = wave + 2.11f;
    transform().setPosition(p);
    const float g = (wave + 1) / 10;
    sharedMaterial()->emission = Color(g, g, g, g);
}

GameObject& addQuestionMark(Scene& s, Vec3 at, float height) {
    static const std::shared_ptr<Mesh> mesh = questionMarkMesh();
    GameObject& go = s.createObject("QuestionMark");
    go.transform().setPosition(at);
    go.transform().setLocalScale(Vec3::one() * (height / 2));
    go.addComponent<MeshRenderer>(mesh, QuestionMovement::sharedMaterial());
    go.addComponent<QuestionMovement>();
    return go;
}

} // namespace bb
