#pragma once
// What one camera draws this frame, ready for a renderer: culled, grouped and sorted. Objects
// with the same mesh, sub-mesh and material form one batch of instances.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace bb {

struct InstanceData {
    Mat4 model;
    Color tint = Color::white();
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    uint32_t firstInstance = 0; ///< into RenderList::instances
    uint32_t instanceCount = 0;
    /// The instances' matrices mirror (negative determinant), which turns their winding around.
    bool mirrored = false;
};

struct RenderList {
    Mat4 view, projection;
    Vec3 eye;
    int width = 0, height = 0; ///< target pixels
    ClearMode clearMode = ClearMode::Sky;
    Color background;
    std::shared_ptr<Texture> target; ///< null: the screen
    RenderSettings settings;
    /// Height of the horizon on the target (0 bottom, 1 top), clamped to 0..0.6 so some
    /// gradient always shows.
    float horizon = 0;
    Vec3 lightDirection{0, -1, 0}; ///< where the light travels; zero when there is no light
    Color lightColor = Color::black();
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    int culled = 0; ///< objects left out by the frustum
};

} // namespace bb
