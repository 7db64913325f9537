#pragma once
// Triangle meshes on the CPU. A renderer uploads a mesh on first use and again whenever
// `version` changes; meshes are shared by pointer between renderers of many objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"

namespace bb {

/// Axis-aligned box.
/// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Triangles are wound clockwise seen from their front, so cross(b - a, c - a) points out of
/// the front face in the left-handed world frame.
class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   ///< empty or one per position
    std::vector<Vec2> uvs;       ///< empty or one per position
    std::vector<Color> colors;   ///< empty or one per position; white when empty
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes; ///< empty: one sub-mesh over all indices
    uint32_t version = 0;           ///< bump after editing

    Mesh();
    /// A copy is a new mesh with its own id.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    static std::shared_ptr<Mesh> create() { return std::make_shared<Mesh>(); }
    /// Unique for the run; renderers key their GPU copies by it.
    uint64_t id() const { return id_; }

    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    /// Starts a new sub-mesh at the current end of the index list.
    void beginSubMesh();
    /// Appends a triangle of existing vertices to the last sub-mesh.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void recalculateNormals();
    /// Gives every triangle its own three vertices with the face normal: the low-poly look.
    void makeFlat();
    /// Recomputes the box now; bounds() also does it by itself after a version change.
    void recalculateBounds();
    /// Box around the positions, in the mesh's own space.
    const Bounds& bounds() const;
    /// Appends another mesh's triangles (as one more sub-mesh when `asSubMesh`), moved by `offset`.
    void append(const Mesh& other, Vec3 offset = {}, bool asSubMesh = false);
    /// Tells renderers to upload the arrays again after direct edits.
    void markChanged() { ++version; }

private:
    uint64_t id_;
    mutable Bounds bounds_;
    mutable uint32_t boundsVersion_ = 0;
    mutable bool boundsKnown_ = false;
};

} // namespace bb
