/*
 * Runs the part of a frame that the renderers share: the stats are zeroed, then each enabled
 * camera's view is collected into one reused list and passed to the virtual drawList. The null
 * renderer takes the same path and only adds up counts.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace bb {

GraphicsDevice graphicsDeviceFromName(std::string_view glRenderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (glRenderer.find(software) != std::string_view::npos) return GraphicsDevice::Software;
    return GraphicsDevice::Hardware;
}

void Renderer::beginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    stats_ = {};
}

void Renderer::renderScene(Scene& scene) {
    RenderSystem& system = RenderSystem::of(scene);
    system.setParticleScale(particleScale());
    for (Camera* camera : system.cameras()) {
        system.collect(*camera, list_);
        stats_.culled += list_.culled;
        ++stats_.cameras;
        drawList(list_);
    }
}

void NullRenderer::drawList(const RenderList& list) {
    for (const DrawBatch& b : list.batches) {
        ++stats_.drawCalls;
        stats_.instances += int(b.instanceCount);
        // Three indices make a triangle, repeated per instance: 36 indices drawn 10 times count as
        // 120.
        stats_.triangles += int(b.mesh->subMesh(b.subMesh).indexCount / 3 * b.instanceCount);
    }
}

} // namespace bb
