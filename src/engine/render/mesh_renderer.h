#pragma once
// Draws a mesh with one material per sub-mesh at its object's transform.
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace bb {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
        materials.push_back(std::move(mat));
    }

    std::shared_ptr<Mesh> mesh;
    /// One per sub-mesh; sub-meshes past the end use the last one.
    std::vector<std::shared_ptr<Material>> materials;
    /// Multiplies the material's colour for this object only, without breaking its batch.
    Color tint = Color::white();

    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    void setMaterial(std::shared_ptr<Material> m) { materials.assign(1, std::move(m)); }
    /// The mesh's box in world space; worked out again only after the object moved or the mesh
    /// changed (most of a level stands still).
    const Bounds& worldBounds() const;
    /// The object's matrix mirrors (negative determinant), which turns the winding around.
    bool mirrored() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // What the cached box was worked out for.
    struct Pose {
        uint64_t transform = 0; ///< the transform's world version
        uint64_t meshId = 0;
        uint32_t meshVersion = 0;
        bool operator==(const Pose&) const = default;
    };
    void refresh() const;
    mutable Pose pose_;
    mutable Bounds worldBounds_;
    mutable bool mirrored_ = false;
};

} // namespace bb
