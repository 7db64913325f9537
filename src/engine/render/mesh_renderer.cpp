/*
 * Caches the world box and mirror flag under a key of transform version, mesh id and mesh version;
 * both getters go through refresh(), which recomputes only when that key differs. Enabling
 * registers the component with its scene's RenderSystem.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/frustum.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

namespace {
bool mirrors(const Mat4& m) {
    Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
    // Triple product of the basis axes: scale (-1, 1, 1) gives -1, but (-1, -1, 1) gives +1 and
    // counts as unmirrored.
    return dot(x, cross(y, z)) < 0;
}
} // namespace

void MeshRenderer::refresh() const {
    Pose now{transform().worldVersion(), mesh ? mesh->id() : 0, mesh ? mesh->version : 0};
    if (now == pose_) return;
    pose_ = now;
    const Mat4& m = transform().localToWorldMatrix();
    mirrored_ = mirrors(m);
    worldBounds_ = mesh ? transformBounds(mesh->bounds(), m) : Bounds{transform().position(), transform().position()};
}

const Bounds& MeshRenderer::worldBounds() const {
    refresh();
    return worldBounds_;
}

bool MeshRenderer::mirrored() const {
    refresh();
    return mirrored_;
}

void MeshRenderer::OnEnable() { RenderSystem::of(scene()).add(this); }
void MeshRenderer::OnDisable() { RenderSystem::of(scene()).remove(this); }

} // namespace bb
