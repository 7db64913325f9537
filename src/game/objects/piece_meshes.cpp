/*
 * Gathers the vertices and triangles of many pieces and turns each batch into one object with one
 * mesh. add() appends a piece and calls finish() once the batch is full; finish() empties the
 * buffers for the next batch.
 */
#include "game/objects/piece_meshes.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

void PieceMeshes::add(GameObject& piece, const PieceGeometry& g) {
    auto* renderer = piece.getComponent<MeshRenderer>();
    if (!renderer) return;
    // The first piece sets materials, tint and layer for its whole batch, so pieces that differ in
    // these must not share one.
    if (pieces_ == 0) {
        materials_ = renderer->materials;
        tint_ = renderer->tint;
        layer_ = piece.layer();
    }
    renderer->setEnabled(false);
    if (positions_.empty()) {
        constexpr size_t vertices = kPiecesPerMesh * PieceGeometry::kVertices;
        positions_.reserve(vertices);
        normals_.reserve(vertices);
        for (size_t p = 0; p < parts_.size(); ++p) parts_[p].reserve(kPiecesPerMesh * PieceGeometry::kParts[p].size());
    }
    // The builder stands a piece unrotated at unit scale, so its place is its only transform.
    const Vec3 at = piece.transform().position();
    // Part indices count from the piece's own first vertex: in the third piece of a batch, index 0
    // becomes 2 * kVertices.
    const auto first = uint32_t(positions_.size());
    for (size_t i = 0; i < PieceGeometry::kVertices; ++i) {
        positions_.push_back(g.positions[i] + at);
        normals_.push_back(g.normals[i].normalized());
    }
    for (size_t p = 0; p < parts_.size(); ++p)
        for (uint32_t index : PieceGeometry::kParts[p]) parts_[p].push_back(first + index);
    if (++pieces_ == kPiecesPerMesh) finish();
}

void PieceMeshes::finish() {
    // Nothing is left to draw when the last add() has just filled a batch.
    if (pieces_ == 0) return;
    auto mesh = Mesh::create();
    mesh->positions = std::move(positions_);
    mesh->normals = std::move(normals_);
    mesh->uvs.assign(mesh->positions.size(), Vec2{});
    mesh->indices.reserve(size_t(pieces_) * PieceGeometry::kIndices);
    for (std::vector<uint32_t>& part : parts_) {
        // The start is the index count so far, so it is recorded before the part's indices are
        // appended.
        mesh->subMeshes.push_back({uint32_t(mesh->indices.size()), uint32_t(part.size())});
        mesh->indices.insert(mesh->indices.end(), part.begin(), part.end());
        part.clear();
    }
    GameObject& go = scene_.createObject("pathMesh");
    go.setLayer(layer_);
    auto& renderer = go.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = materials_;
    renderer.tint = tint_;
    // A moved-from vector has unspecified contents; add() relies on an empty one to reserve again.
    positions_.clear();
    normals_.clear();
    pieces_ = 0;
}

} // namespace bb
