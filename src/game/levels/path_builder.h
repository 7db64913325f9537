#pragma once
// Travel paths between columns (a pair of rails) and curving towers laid along a path.
#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/path/vertex_path.h"
#include "game/objects/level_looks.h"

namespace bb {

class PieceMeshes;

class PathBuilder : public Behaviour {
public:
    /// The path builder of the scene.
    static Ref<PathBuilder> pb;

    void Awake() override;
    void OnDestroy() override;

    /// The path made last; none before the first.
    std::optional<VertexPath> path;
    const Template* roadSegment = nullptr;
    const Template* towerSegment = nullptr;
    float roadWidth = 0.5f;
    float trackWidth = 0.05f;
    float thickness = 0.1f;
    float towerThickness = 2;

    /// A path 32 units forward from `startPoint`, dipping 5 on the way.
    void GeneratePath(Vec3 startPoint);
    /// A path rising `pathLength` from `startPoint`, wandering up to `curviness` sideways.
    void GenerateTowerPath(Vec3 startPoint, float pathLength, float curviness);
    void CreatePath();
    void CreateTower(float towerWidth);

    /// The 30 wandering anchors of a tower path (no more than five in a row on one side).
    static std::vector<Vec3> towerAnchors(Vec3 start, float pathLength, float curviness);
    /// The box between two cross-sections (centre lines q0, q1, side directions r0, r1, up u,
    /// half-width w, depth d), relative to `c`.
    static PieceGeometry pieceGeometry(Vec3 q0, Vec3 q1, Vec3 r0, Vec3 r1, Vec3 u, float w, float d, Vec3 c);

private:
    void store(BezierPath& bezier, Vec3 lastHandle, PathSampling sampling);
    void placePiece(PieceMeshes& meshes, const Template* t, const char* source, int k, Vec3 q0, Vec3 q1, float w,
                    float d);
};

} // namespace bb
