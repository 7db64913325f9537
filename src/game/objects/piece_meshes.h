#pragma once
// The rail and tower pieces of a path drawn as a few combined meshes instead of one mesh each:
// every piece has a shape of its own (the path curves), so they could never share a batch, and
// a tall tower would cost thousands of draw calls. A piece keeps its object and collider; its
// own renderer is switched off and its triangles join the current combined mesh, in the world's
// frame, one sub-mesh per part as before. Pieces are combined in path order, a fixed number to a
// mesh, so each combined mesh covers one stretch of the path and the rest can still be culled.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/objects/level_looks.h"

namespace bb {

class GameObject;
class Scene;

class PieceMeshes {
public:
    static constexpr int kPiecesPerMesh = 256;
    explicit PieceMeshes(Scene& scene) : scene_(scene) {}
    /// Draws `piece` (placed, with the template's renderer) through the combined meshes.
    void add(GameObject& piece, const PieceGeometry& geometry);
    /// Makes the last, partly filled mesh; call once every piece is added.
    void finish();

private:
    Scene& scene_;
    std::vector<std::shared_ptr<Material>> materials_;
    Color tint_ = Color::white();
    int layer_ = 0;
    int pieces_ = 0;
    std::vector<Vec3> positions_, normals_;
    std::array<std::vector<uint32_t>, 3> parts_;
};

} // namespace bb
