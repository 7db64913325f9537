#include "engine/render/mesh_renderer.h"

#include "engine/render/frustum.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), transform().position()};
    return transformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderSystem::of(scene()).add(this); }
void MeshRenderer::OnDisable() { RenderSystem::of(scene()).remove(this); }

} // namespace bb
