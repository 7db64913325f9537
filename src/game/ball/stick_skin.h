#pragma once
// The stick's visible pole: a tube through its bone chain. The states bend one joint; a skinned
// pole spreads that bend over its neighbours, so here the chain's corners are smoothed before
// the tube is laid along it and the stick reads as a curved spring.
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class Mesh;

/// `points` with its corners rounded: `passes` rounds of neighbour averaging, ends kept.
std::vector<Vec3> smoothChain(std::vector<Vec3> points, int passes);
/// A tube along `line` into `mesh` (replacing what it held): `sides` around, the radius going
/// from `startRadius` at the first point to `endRadius` at the last.
void layTube(Mesh& mesh, const std::vector<Vec3>& line, float startRadius, float endRadius, int sides);

/// On the pole object: keeps its mesh on the bones, in the pole's own space.
class StickSkin : public Behaviour {
public:
    std::vector<Ref<Transform>> bones; ///< tip first
    float tipRadius = 0.09f, bodyRadius = 0.15f;
    int sides = 10;
    int smoothing = 3;

    void Awake() override;
    void LateUpdate() override;
    const Mesh& mesh() const { return *mesh_; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Vec3> laidOn_; ///< the bone positions (pole space) the mesh was laid for
};

} // namespace bb
