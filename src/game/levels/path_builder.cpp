/*
 * Generates a curve for a road or a tower and lays solid pieces along it. GeneratePath() and
 * GenerateTowerPath() choose anchors and let store() sample them into `path`; CreatePath() or
 * CreateTower() must come afterwards, since they walk the sampled points and log an error when
 * there is no path. For each pair of neighbouring points, placePiece() instantiates a template and
 * gives it the box computed by pieceGeometry().
 */
#include "game/levels/path_builder.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/random/random.h"
#include "game/levels/level_random.h"
#include "game/levels/placed_by.h"
#include "game/objects/level_looks.h"
#include "game/objects/piece_meshes.h"

namespace bb {

Ref<PathBuilder> PathBuilder::pb;

void PathBuilder::Awake() { pb = this; }

void PathBuilder::OnDestroy() {
    // Another builder may have taken over `pb` in its Awake(), so the reference is cleared only if
    // it still means this one.
    if (pb.get() == this) pb.reset();
}

// Aligned handles, the last anchor's incoming handle moved to `lastHandle`, normals turned 90°.
void PathBuilder::store(BezierPath& bezier, Vec3 lastHandle, PathSampling sampling) {
    bezier.setControlMode(ControlMode::Aligned);
    // An open path of n anchors has 3n - 2 points, so the last anchor is at 3n - 3 and its handle
    // just before it. The 6 anchors of GeneratePath() give index 14 of 0 to 15.
    bezier.movePoint(3 * bezier.anchorCount() - 4, lastHandle);
    bezier.setGlobalNormalAngle(90);
    scene().createObject("thepath").addComponent<PlacedBy>("thepath");
    path.emplace(bezier, sampling);
}

void PathBuilder::GeneratePath(Vec3 s) {
    std::vector<Vec3> anchors{s, {s.x, s.y - 2, s.z + 2}};
    for (int j = 0; j < 4; ++j) {
        // m runs 0, 1, 1, 0, so the path dips by 5 in the middle, at z offsets 9.5, 17, 24.5 and
        // 32. These anchors have x = 0 whatever s.x is.
        int m = std::min(j, 3 - j);
        anchors.push_back({0, s.y - 5 * float(m), s.z + 2 + 7.5f * float(j + 1)});
    }
    BezierPath bezier(anchors);
    store(bezier, anchors.back() + Vec3{0, -8, -3}, {.maxAngleError = 0.3f, .minVertexSpacing = 0});
}

std::vector<Vec3> PathBuilder::towerAnchors(Vec3 s, float pathLength, float curviness) {
    std::vector<Vec3> out;
    int prevSide = 0, run = 0;
    for (int n = 0; n < 30; ++n) {
        // Draws again until the side is acceptable. `run` counts repeats after the first anchor on
        // a side, so at most five in a row share one; a sixth is redrawn. A middle value resets
        // the count. With a curviness of 0.5 or less every value is in the middle and nothing is
        // redrawn.
        for (;;) {
            float r = levelRandom().range(-curviness, curviness);
            int side = r < -0.5f ? -1 : (r > 0.5f ? 1 : 0);
            if (side != 0 && side == prevSide) {
                if (run + 1 >= 5) continue;
                ++run;
            } else {
                run = 0;
            }
            prevSide = side;
            // Heights rise in steps of pathLength / 30 and stop one step short: a length of 60
            // ends at s.y + 58.
            out.push_back({r, s.y + pathLength / 30 * float(n), s.z});
            break;
        }
    }
    return out;
}

void PathBuilder::GenerateTowerPath(Vec3 s, float pathLength, float curviness) {
    std::vector<Vec3> anchors{{s.x, s.y - 2, s.z}, s};
    for (Vec3 a : towerAnchors(s, pathLength, curviness)) anchors.push_back(a);
    BezierPath bezier(anchors);
    store(bezier, anchors.back() + Vec3{0, 3, 0}, {.maxAngleError = 0, .minVertexSpacing = 0.5f});
}

void PathBuilder::placePiece(PieceMeshes& meshes, const Template* t, const char* source, int k, Vec3 q0, Vec3 q1,
                             float w, float d) {
    if (!t || !*t) {
        logError(std::string("could not load from resources: ") + source);
        return;
    }
    Vec3 u = path->up();
    Vec3 r0 = cross(u, path->tangent(k)), r1 = cross(u, path->tangent(k + 1));
    Vec3 p0 = path->point(k), p1 = path->point(k + 1);
    // The centre lies half the thickness below the path, so the top face follows the sampled
    // points.
    Vec3 c = (p0 + p1) / 2 - u * (d / 2);
    GameObject* go = scene().instantiate(*t, c, Quat::identity());
    if (!go) return;
    go->addComponent<PlacedBy>(source);
    PieceGeometry g = pieceGeometry(q0, q1, r0, r1, u, w, d, c);
    if (auto* collider = go->getComponent<MeshCollider>()) {
        std::vector<uint32_t> indices;
        indices.reserve(PieceGeometry::kIndices);
        for (std::span<const uint32_t> part : PieceGeometry::kParts) indices.insert(indices.end(), part.begin(), part.end());
        collider->setMesh({g.positions.begin(), g.positions.end()}, std::move(indices));
    }
    meshes.add(*go, g);
}

// Builds a box between two cross-sections, with positions relative to `c`, where the unrotated
// object stands. `w` is a half width, as the corners lie w to either side of q0 and q1.
PieceGeometry PathBuilder::pieceGeometry(Vec3 q0, Vec3 q1, Vec3 r0, Vec3 r1, Vec3 u, float w, float d, Vec3 c) {
    PieceGeometry g;
    Vec3 v0 = q0 - r0 * w, v1 = q0 + r0 * w, v8 = q1 - r1 * w, v9 = q1 + r1 * w;
    const Vec3 ends[8] = {v0, v1, v0 - u * d, v1 - u * d, v8, v9, v8 - u * d, v9 - u * d};
    // Each end's four corners twice: once for the top and underside, once for the sides.
    size_t n = 0;
    for (int half = 0; half < 2; ++half)
        for (int copy = 0; copy < 2; ++copy)
            for (int i = 0; i < 4; ++i) g.positions[n++] = ends[half * 4 + i] - c;
    // The order must match the loop above: per end, four normals for top and underside, then four
    // for the sides.
    g.normals = {u, u, -u, -u, -r0, r0, -r0, r0, u, u, -u, -u, -r1, r1, -r1, r1};
    return g;
}

void PathBuilder::CreatePath() {
    if (!path) return logError("CreatePath before a path was generated");
    PieceMeshes meshes(scene());
    // Each pair of points gets two pieces, shifted by roadWidth to either side; n points give n -
    // 1 pairs, and a single point gives none.
    for (int k = 0; k + 1 < path->vertexCount(); ++k) {
        Vec3 r0 = cross(path->up(), path->tangent(k)), r1 = cross(path->up(), path->tangent(k + 1));
        Vec3 p0 = path->point(k), p1 = path->point(k + 1);
        placePiece(meshes, roadSegment, "roadSegment", k, p0 - r0 * roadWidth, p1 - r1 * roadWidth, trackWidth,
                   thickness);
        placePiece(meshes, roadSegment, "roadSegment", k, p0 + r0 * roadWidth, p1 + r1 * roadWidth, trackWidth,
                   thickness);
    }
    meshes.finish();
}

void PathBuilder::CreateTower(float towerWidth) {
    if (!path) return logError("CreateTower before a path was generated");
    PieceMeshes meshes(scene());
    for (int k = 0; k + 1 < path->vertexCount(); ++k)
        placePiece(meshes, towerSegment, "towerSegment", k, path->point(k), path->point(k + 1), towerWidth,
                   towerThickness);
    meshes.finish();
}

} // namespace bb
