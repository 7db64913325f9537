/*
 * Merges primitives into small meshes and puts them into the scene. Parts go through assemble,
 * which bakes position, colour and jitter into one mesh; place then pairs that mesh with one of
 * four shared materials and keeps the tint on the object's own renderer. Ground surfaces skip
 * assemble: sheet and tiles write their vertices, normals and colours directly. Scatter draws from
 * a single running state, so the number and order of draws decide where scenery lands.
 */
#include "game/objects/worlds/world_kit.h"

#include <cmath>
#include <tuple>

#include "engine/math/mat4.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb::worlds {

namespace {

// The same displacement for every copy of a corner, so a flat mesh's faces stay closed.
Vec3 cornerJitter(Vec3 p, float amount) {
    // Hashes a position to a value in [-1, 1]; `salt` gives x, y and z unrelated values.
    // Coordinates are first rounded to steps of 1/97 unit, so copies of a corner that differ only
    // by float error normally still move together.
    auto h = [](float a, float b, float c, uint32_t salt) {
        uint32_t x = uint32_t(int32_t(std::lround(a * 97))) * 73856093u ^
                     uint32_t(int32_t(std::lround(b * 97))) * 19349663u ^
                     uint32_t(int32_t(std::lround(c * 97))) * 83492791u ^ salt;
        x ^= x >> 13;
        x *= 0x5bd1e995u;
        x ^= x >> 15;
        return float(x & 0xffff) / 65535.0f * 2 - 1;
    };
    // Height moves only 0.6 times as far as the sides.
    return p + Vec3{h(p.x, p.y, p.z, 1), h(p.x, p.y, p.z, 2) * 0.6f, h(p.x, p.y, p.z, 3)} * amount;
}

std::shared_ptr<Material> makeKitMaterial(const char* name, bool unlit, bool fog) {
    auto m = Material::create(Color::white(), name);
    m->vertexColors = true;
    m->unlit = unlit;
    m->fog = fog;
    return m;
}

} // namespace

std::shared_ptr<Mesh> assemble(const std::vector<Part>& parts) {
    auto out = Mesh::create();
    for (const Part& part : parts) {
        Mat4 m = Mat4::trs(part.position, Quat::euler(part.euler), part.scale);
        // A part's indices count from its own first vertex, so they are shifted by the vertices
        // already merged.
        auto base = uint32_t(out->positions.size());
        for (Vec3 p : part.mesh->positions) {
            // Jitter comes before the transform, so the part's scale enlarges it: 0.05 on a part
            // scaled by 3.6 moves a corner up to 0.18 units sideways.
            if (part.jitter > 0) p = cornerJitter(p, part.jitter);
            out->positions.push_back(m.multiplyPoint(p));
            out->colors.push_back(part.color);
        }
        for (uint32_t i : part.mesh->indices)
            out->indices.push_back(base + i);
    }
    out->makeFlat();
    out->recalculateBounds();
    return out;
}

// The materials are made on the first call and live until the program ends. Callers share them, so
// a change to one shows on every piece of that finish; a colour for one object belongs in its
// renderer's tint.
const std::shared_ptr<Material>& kitMaterial(Finish finish) {
    static const std::shared_ptr<Material> lit = makeKitMaterial("world", false, true);
    static const std::shared_ptr<Material> glow = makeKitMaterial("world glow", true, true);
    static const std::shared_ptr<Material> sky = makeKitMaterial("world sky", false, false);
    static const std::shared_ptr<Material> skyGlow = makeKitMaterial("world sky glow", true, false);
    switch (finish) {
    case Finish::Glow:
        return glow;
    case Finish::Sky:
        return sky;
    case Finish::SkyGlow:
        return skyGlow;
    case Finish::Lit:
        break;
    }
    return lit;
}

GameObject& place(GameObject& parent, const char* name, const Piece& piece, Vec3 position, float yaw,
                  Vec3 scale, Color tint) {
    GameObject& go = parent.scene().createObject(name, &parent.transform());
    go.transform().setLocalPosition(position);
    go.transform().setLocalEulerAngles({0, yaw, 0});
    go.transform().setLocalScale(scale);
    auto& r = go.addComponent<MeshRenderer>(piece.mesh, kitMaterial(piece.finish));
    r.tint = tint;
    return go;
}

// A xorshift step, then the low 24 bits as a fraction, so both ends can come up. A state of zero
// would stay zero and return `min` forever; the constructor's + 1 keeps seed 0 away from that.
float Scatter::range(float min, float max) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return min + (max - min) * float(state_ & 0xffffff) / float(0xffffff);
}

// The sideways spread grows with the distance from the eye. At z = 84.3 the point is 100 units
// ahead: the centre is 4 - 24 = -20, and with `widen` 1.2 x falls within 38.4 of it, from -58.4 to
// 18.4.
Vec3 Scatter::inView(float zMin, float zMax, float widen) {
    // The play camera stands near (4, y, -15.7) turned 13.5 degrees left; a portrait picture
    // shows about 17 degrees to each side.
    constexpr float kEyeX = 4, kEyeZ = -15.7f, kHeading = -0.240f, kHalfWidth = 0.32f;
    // Draws both depth and side again until the point misses the lane. The depth range must reach
    // beyond it: at z = 0 and `widen` 1.2, x only spans about -5.8 to 6.3, so every try would be
    // rejected.
    for (;;) {
        float z = range(zMin, zMax);
        float ahead = z - kEyeZ;
        float x = kEyeX + ahead * kHeading + range(-1, 1) * ahead * kHalfWidth * widen;
        // The tower and the ball's lane stay clear.
        if (std::fabs(x) < 7 && z < 16) continue;
        return {x, 0, z};
    }
}

std::shared_ptr<Mesh> sheet(float width, float depth, int cells, Color a, Color b) {
    auto m = Mesh::create();
    float dx = width / float(cells), dz = depth / float(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            float x0 = -width / 2 + dx * float(i), z0 = -depth / 2 + dz * float(j);
            Vec3 c00{x0, 0, z0}, c10{x0 + dx, 0, z0}, c01{x0, 0, z0 + dz}, c11{x0 + dx, 0, z0 + dz};
            // Clockwise seen from above.
            for (auto [p, q, r, colour] : {std::tuple{c00, c01, c11, a}, std::tuple{c00, c11, c10, b}}) {
                // Vertices are not shared between triangles, so each face keeps one colour and one
                // normal. WaterWaves needs this layout of three vertices in a row per face.
                auto base = uint32_t(m->positions.size());
                m->positions.insert(m->positions.end(), {p, q, r});
                m->normals.insert(m->normals.end(), 3, Vec3::up());
                m->colors.insert(m->colors.end(), 3, colour);
                m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
            }
        }
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> tiles(float width, float depth, int across, int deep, Color a, Color b) {
    auto m = Mesh::create();
    float dx = width / float(across), dz = depth / float(deep);
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < deep; ++j) {
            float x0 = -width / 2 + dx * float(i), z0 = -depth / 2 + dz * float(j);
            // Four vertices per tile, shared by its two triangles but not with neighbouring tiles,
            // which keeps the colour edges sharp.
            auto base = uint32_t(m->positions.size());
            // Clockwise seen from above.
            m->positions.insert(m->positions.end(),
                                {{x0, 0, z0}, {x0, 0, z0 + dz}, {x0 + dx, 0, z0 + dz}, {x0 + dx, 0, z0}});
            m->normals.insert(m->normals.end(), 4, Vec3::up());
            m->colors.insert(m->colors.end(), 4, (i + j) % 2 ? b : a);
            m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    m->recalculateBounds();
    return m;
}

// The size of `t` is the share of the way to the target, and alpha is kept: -0.07 leaves 93% of
// each channel, while 0.15 turns 0.5 into 0.575.
Color shade(Color c, float t) {
    Color target = t >= 0 ? Color::white() : Color::black();
    float k = std::fabs(t);
    return Color(lerp(c.r, target.r, k), lerp(c.g, target.g, k), lerp(c.b, target.b, k), c.a);
}

} // namespace bb::worlds
