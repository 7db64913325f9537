#include "game/objects/piece_meshes.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

void PieceMeshes::add(GameObject& piece, const PieceGeometry& g) {
    auto* renderer = piece.getComponent<MeshRenderer>();
    if (!renderer) return;
    if (pieces_ == 0) {
        materials_ = renderer->materials;
        tint_ = renderer->tint;
        layer_ = piece.layer();
    }
    renderer->setEnabled(false);
    const Mat4& toWorld = piece.transform().localToWorldMatrix();
    const auto first = uint32_t(positions_.size());
    for (size_t i = 0; i < g.positions.size(); ++i) {
        positions_.push_back(toWorld.multiplyPoint(g.positions[i]));
        normals_.push_back(toWorld.multiplyVector(g.normals[i]).normalized());
    }
    for (size_t p = 0; p < parts_.size(); ++p)
        for (uint32_t index : g.parts[p]) parts_[p].push_back(first + index);
    if (++pieces_ == kPiecesPerMesh) finish();
}

void PieceMeshes::finish() {
    if (pieces_ == 0) return;
    auto mesh = Mesh::create();
    mesh->positions = std::move(positions_);
    mesh->normals = std::move(normals_);
    mesh->uvs.assign(mesh->positions.size(), Vec2{});
    for (std::vector<uint32_t>& part : parts_) {
        mesh->beginSubMesh();
        for (size_t i = 0; i + 2 < part.size(); i += 3) mesh->addTriangle(part[i], part[i + 1], part[i + 2]);
        part.clear();
    }
    mesh->recalculateBounds();
    GameObject& go = scene_.createObject("pathMesh");
    go.setLayer(layer_);
    auto& renderer = go.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = materials_;
    renderer.tint = tint_;
    positions_.clear();
    normals_.clear();
    pieces_ = 0;
}

} // namespace bb
