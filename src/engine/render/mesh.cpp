/*
 * Edits triangle meshes on the CPU and tracks when they change. Each mesh has its own id, and
 * operations that rewrite its arrays raise `version`; GlResources::mesh uses the two to find the
 * GPU copy and to tell whether it is stale. The bounds are cached against the same version and
 * computed again only when asked for. Submeshes are ranges of the index array, and new indices
 * always extend the last range, so parts must be built one after another.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace bb {
namespace {
// Ids count up and are not handed out again, so a cached GPU copy of a destroyed mesh cannot be
// taken for a new one.
uint64_t nextMeshId = 1;
}

Mesh::Mesh() : id_(nextMeshId++) {}

// The copy gets its own id and therefore its own GPU buffers, so changing either mesh leaves the
// other alone.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors), indices(o.indices),
      subMeshes(o.subMeshes), version(o.version), id_(nextMeshId++), bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    indices = o.indices;
    subMeshes = o.subMeshes;
    bounds_ = o.bounds_;
    // The id stays, so the new data replaces the old in the same GPU buffers. The version rises
    // from this mesh's own count, not the source's, so the change is noticed.
    ++version;
    return *this;
}

SubMesh Mesh::subMesh(int i) const {
    // Without submeshes, any index yields the whole mesh. Otherwise at() throws for an index out
    // of range, negative ones included.
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    return subMeshes.at(size_t(i));
}

void Mesh::beginSubMesh() {
    // Indices added before the first submesh get a range of their own. With 6 indices present this
    // gives {0, 6} and {6, 0}, and the next triangle makes the second {6, 3}.
    if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, uint32_t(indices.size())});
    subMeshes.push_back({uint32_t(indices.size()), 0});
}

// Does not raise `version`; a caller adding to a mesh already uploaded or measured has to do so.
void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    if (!subMeshes.empty()) subMeshes.back().indexCount += 3;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalized on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal.
        Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
    ++version;
}

// Gives each triangle three vertices of its own, so a cube of 8 vertices and 36 indices ends with
// 36 vertices. Triangles keep their order, so the submesh ranges still fit. Uvs or colours that do
// not match the positions in number are dropped.
void Mesh::makeFlat() {
    struct Arrays {
        std::vector<Vec3> positions, normals;
        std::vector<Vec2> uvs;
        std::vector<Color> colors;
        std::vector<uint32_t> indices;
    } flat;
    flat.positions.reserve(indices.size());
    flat.normals.reserve(indices.size());
    flat.indices.reserve(indices.size());
    bool hasUv = uvs.size() == positions.size(), hasColor = colors.size() == positions.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 p[3] = {positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]};
        Vec3 n = cross(p[1] - p[0], p[2] - p[0]).normalized();
        for (int k = 0; k < 3; ++k) {
            uint32_t src = indices[i + size_t(k)];
            flat.positions.push_back(p[k]);
            flat.normals.push_back(n);
            if (hasUv) flat.uvs.push_back(uvs[src]);
            if (hasColor) flat.colors.push_back(colors[src]);
            flat.indices.push_back(uint32_t(flat.indices.size()));
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    uvs = std::move(flat.uvs);
    colors = std::move(flat.colors);
    indices = std::move(flat.indices);
    ++version;
}

const Bounds& Mesh::bounds() const {
    // The flag covers the first call, when the stored version could match by chance.
    if (!boundsKnown_ || boundsVersion_ != version) const_cast<Mesh*>(this)->recalculateBounds();
    return bounds_;
}

void Mesh::recalculateBounds() {
    boundsKnown_ = true;
    boundsVersion_ = version;
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real point keeps the origin out of the box when the mesh lies away from it.
    bounds_ = {positions[0], positions[0]};
    for (const Vec3& p : positions) {
        bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y), std::min(bounds_.min.z, p.z)};
        bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y), std::max(bounds_.max.z, p.z)};
    }
}

void Mesh::append(const Mesh& other, Vec3 offset, bool asSubMesh) {
    auto base = uint32_t(positions.size());
    // Uvs survive only if both meshes have a full set. Missing normals and colours are filled in
    // instead, with up and white.
    bool keepUv = uvs.size() == positions.size() && other.uvs.size() == other.positions.size();
    bool anyColor = !colors.empty() || !other.colors.empty();
    if (normals.size() != positions.size()) normals.resize(positions.size(), Vec3::up());
    if (anyColor && colors.size() != positions.size()) colors.resize(positions.size(), Color::white());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(other.positions[i] + offset);
        normals.push_back(i < other.normals.size() ? other.normals[i] : Vec3::up());
        if (keepUv) uvs.push_back(other.uvs[i]);
        if (anyColor) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
    }
    if (!keepUv) uvs.clear();
    // Must come before the indices are added, since the new range starts at their current count.
    // The other mesh's own submeshes are merged into one range.
    if (asSubMesh) beginSubMesh();
    // Shifts the indices past the vertices already here: with 24 of them, index 2 becomes 26.
    for (uint32_t idx : other.indices) indices.push_back(base + idx);
    if (!subMeshes.empty()) subMeshes.back().indexCount += uint32_t(other.indices.size());
    ++version; // the bounds follow when next asked for: a mesh built of many parts grows in steps
}

} // namespace bb
