#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {
namespace {

bool mirrors(const Mat4& m) {
    Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
    return dot(x, cross(y, z)) < 0;
}

bool onLayer(uint32_t mask, const Component& c) { return (mask >> (c.gameObject().layer() & 31)) & 1u; }

// Where a far point level with the eye, straight ahead, lands on the target.
float horizonHeight(const Camera& camera) {
    Vec3 f = camera.transform().forward();
    Vec3 flat{f.x, 0, f.z};
    if (flat.sqrMagnitude() < 1e-6f) return 0;
    Vec3 far = camera.transform().position() + flat.normalized() * camera.farClip * 0.5f;
    Vec3 s = camera.worldToScreenPoint(far);
    if (s.z <= 0) return 0;
    return std::clamp(s.y / float(camera.pixelHeight()), 0.0f, 0.6f);
}

} // namespace

RenderSystem& RenderSystem::of(Scene& scene) { return scene.system<RenderSystem>(); }

std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->compareTag("MainCamera")) return c;
    for (Camera* c : cameras_)
        if (!c->targetTexture) return c;
    return nullptr;
}

void RenderSystem::lateUpdate() {
    const Time& time = scene_.engine().time();
    for (ParticleSystem* p : particles_) {
        p->setEmissionScale(particleScale_);
        p->simulate(time.deltaTime);
    }
    for (TrailRenderer* t : trails_) t->record(float(time.time));
}

const Material& RenderSystem::defaultParticleMaterial() {
    if (!particleMaterial_) {
        particleMaterial_ = Material::create(Color::white(), "Particle");
        particleMaterial_->unlit = true;
        particleMaterial_->transparent = true;
        particleMaterial_->doubleSided = true;
        particleMaterial_->mainTexture = procedural_textures::softDot();
    }
    return *particleMaterial_;
}

const Material& RenderSystem::defaultTrailMaterial() {
    if (!trailMaterial_) {
        trailMaterial_ = Material::create(Color::white(), "Trail");
        trailMaterial_->unlit = true;
        trailMaterial_->transparent = true;
        trailMaterial_->doubleSided = true;
        trailMaterial_->vertexColors = true;
    }
    return *trailMaterial_;
}

void RenderSystem::collect(Camera& camera, RenderList& out) {
    out.view = camera.viewMatrix();
    out.projection = camera.projectionMatrix();
    out.eye = camera.transform().position();
    out.width = camera.pixelWidth();
    out.height = camera.pixelHeight();
    out.clearMode = camera.clearMode;
    out.background = camera.background;
    out.target = camera.targetTexture;
    out.settings = settings_;
    out.horizon = horizonHeight(camera);
    if (Light* l = sun()) {
        out.lightDirection = l->transform().forward();
        out.lightColor = l->color * l->intensity;
    } else {
        out.lightDirection = {};
        out.lightColor = Color::black();
    }
    out.batches.clear();
    out.instances.clear();
    out.culled = 0;
    scratch_.clear();
    std::vector<Item> items;
    gatherRenderers(camera, out, items);
    gatherParticles(camera, out, items);
    gatherTrails(camera, out, items);
    buildBatches(out, items);
}

void RenderSystem::gatherRenderers(Camera& camera, RenderList& out, std::vector<Item>& items) {
    Frustum frustum(out.projection * out.view);
    for (MeshRenderer* r : renderers_) {
        if (!r->mesh || r->mesh->indices.empty() || r->materials.empty() || !onLayer(camera.cullingMask, *r)) continue;
        const Mat4& m = r->transform().localToWorldMatrix();
        Bounds box = transformBounds(r->mesh->bounds(), m);
        if (!frustum.intersects(box)) {
            ++out.culled;
            continue;
        }
        auto index = uint32_t(scratch_.size());
        scratch_.push_back({m, r->tint});
        float dist = (box.center() - out.eye).sqrMagnitude();
        int last = int(r->materials.size()) - 1;
        bool mirrored = mirrors(m);
        for (int s = 0; s < r->mesh->subMeshCount(); ++s)
            if (const Material* mat = r->materials[size_t(std::min(s, last))].get())
                items.push_back({dist, r->mesh.get(), s, mat, index, 1, mirrored});
    }
}

void RenderSystem::gatherParticles(Camera& camera, RenderList& out, std::vector<Item>& items) {
    Quat facing = camera.transform().rotation();
    for (ParticleSystem* p : particles_) {
        if (p->particles().empty() || !onLayer(camera.cullingMask, *p)) continue;
        if (!particleQuad_) particleQuad_ = primitives::quad(1, 1);
        auto first = uint32_t(scratch_.size());
        for (const Particle& q : p->particles()) {
            Color c = q.color;
            if (p->fadeOut) c.a *= std::clamp((1 - q.age / q.lifetime) * 3, 0.0f, 1.0f);
            scratch_.push_back({p->particleMatrix(q, facing), c});
        }
        const Material* mat = p->material ? p->material.get() : &defaultParticleMaterial();
        const Mesh* mesh = p->mesh ? p->mesh.get() : particleQuad_.get();
        float dist = (p->transform().position() - out.eye).sqrMagnitude();
        items.push_back({dist, mesh, 0, mat, first, uint32_t(p->particles().size()), false});
    }
}

void RenderSystem::gatherTrails(Camera& camera, RenderList& out, std::vector<Item>& items) {
    float now = float(scene_.engine().time().time);
    for (TrailRenderer* t : trails_) {
        if (!onLayer(camera.cullingMask, *t)) continue;
        const Mesh* mesh = t->buildMesh(out.eye, now);
        if (!mesh) continue;
        auto index = uint32_t(scratch_.size());
        scratch_.push_back({Mat4::identity(), Color::white()});
        const Material* mat = t->material ? t->material.get() : &defaultTrailMaterial();
        float dist = (t->transform().position() - out.eye).sqrMagnitude();
        items.push_back({dist, mesh, 0, mat, index, 1, false});
    }
}

void RenderSystem::buildBatches(RenderList& out, std::vector<Item>& items) {
    // Opaque: grouped by material, then mesh, for instancing and fewer state changes.
    // Blended: back to front so that what is behind shows through.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        int qa = a.material->queue(), qb = b.material->queue();
        if (qa != qb) return qa < qb;
        bool blended = a.material->blended();
        if (blended != b.material->blended()) return !blended;
        if (blended) return a.distance > b.distance;
        if (a.material != b.material) return std::less<const Material*>{}(a.material, b.material);
        if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        return a.mirrored < b.mirrored;
    });
    out.instances.reserve(scratch_.size());
    for (const Item& it : items) {
        bool merge = !out.batches.empty() && !it.material->blended();
        if (merge) {
            const DrawBatch& last = out.batches.back();
            merge = last.material == it.material && last.mesh == it.mesh && last.subMesh == it.subMesh &&
                    last.mirrored == it.mirrored;
        }
        if (!merge)
            out.batches.push_back({it.mesh, it.subMesh, it.material, uint32_t(out.instances.size()), 0, it.mirrored});
        out.instances.insert(out.instances.end(), scratch_.begin() + it.firstInstance,
                             scratch_.begin() + it.firstInstance + it.instanceCount);
        out.batches.back().instanceCount += it.instanceCount;
    }
}

} // namespace bb
