/*
 * Steps particles and trails in lateUpdate() and turns the scene into a draw list for one camera
 * in collect(). That fills in camera and light values first, because the gatherers read the
 * matrices and the eye back from the list. Gatherers put instances into scratch_ and sortable
 * items that point at them by index into items_; buildBatches() sorts the items, then copies
 * instances in draw order. Both buffers are members reused by each call, so two collects can't
 * overlap. Batches hold raw mesh and material pointers, which must outlive the list's use.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The & 31 keeps the shift within the mask's width; layer 33 therefore shares bit 1.
bool onLayer(uint32_t mask, const Component& c) { return (mask >> (c.gameObject().layer() & 31)) & 1u; }

// Where a far point level with the eye, straight ahead, lands on the target.
float horizonHeight(const Camera& camera) {
    Vec3 f = camera.transform().forward();
    Vec3 flat{f.x, 0, f.z};
    // Looking straight up or down leaves no level direction to follow.
    if (flat.sqrMagnitude() < 1e-6f) return 0;
    Vec3 far = camera.transform().position() + flat.normalized() * camera.farClip * 0.5f;
    Vec3 s = camera.worldToScreenPoint(far);
    if (s.z <= 0) return 0;
    return std::clamp(s.y / float(camera.pixelHeight()), 0.0f, 0.6f);
}

} // namespace

RenderSystem& RenderSystem::of(Scene& scene) { return scene.system<RenderSystem>(); }

std::vector<Camera*> RenderSystem::cameras() const {
    // Sorts a copy, because mainCamera() depends on the order in cameras_. Cameras of equal depth
    // keep that order.
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// The first tagged camera wins, even one that draws to a texture; otherwise the first that draws
// to the screen. Null when neither exists.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->compareTag(Camera::kMainCameraTag)) return c;
    for (Camera* c : cameras_)
        if (!c->targetTexture) return c;
    return nullptr;
}

void RenderSystem::lateUpdate() {
    const Time& time = scene_.engine().time();
    for (ParticleSystem* p : particles_) {
        // Set before simulate() so that a new scale already counts for this step's emission.
        p->setEmissionScale(particleScale_);
        p->simulate(time.deltaTime);
    }
    for (TrailRenderer* t : trails_) t->record(float(time.time));
}

// Built on first use and then shared, so systems without a material carry the same pointer and
// their items can merge.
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
        // gatherTrails() passes a white tint, so the colours have to come from the mesh's
        // vertices.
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
    items_.clear();
    gatherRenderers(camera, out);
    gatherParticles(camera, out);
    gatherTrails(camera, out);
    buildBatches(out);
}

// Packs the sort key. Mesh and material are dereferenced here, so callers filter out nulls first.
RenderSystem::Item RenderSystem::item(float distance, const Mesh* mesh, int subMesh, const Material* material,
                                      uint32_t first, uint32_t count, bool mirrored) {
    Item it{material->queue(), material->blended(), 0, 0, 0, mesh, subMesh, material, first, count, mirrored};
    if (it.blended) {
        // Squared distances are never negative, so their bits order like the numbers.
        uint32_t bits;
        std::memcpy(&bits, &distance, sizeof bits);
        // Blending needs far items first. Squared distance 9 has larger bits than 4, so its
        // complement is smaller and sorts ahead.
        it.order = ~uint64_t(bits);
    } else {
        // The address only brings equal materials together; the order between different materials
        // means nothing.
        it.order = uint64_t(reinterpret_cast<uintptr_t>(material));
    }
    it.meshId = mesh->id();
    // Sub-mesh 2 gives 4 plain and 5 mirrored, so the two windings stay in separate groups.
    it.detail = uint32_t(subMesh) << 1 | uint32_t(mirrored);
    return it;
}

// Within one queue opaque items come before blended ones. Mesh and detail come last, so they group
// opaque items inside a material but never override a blended item's distance.
bool RenderSystem::Item::operator<(const Item& o) const {
    if (queue != o.queue) return queue < o.queue;
    if (blended != o.blended) return !blended;
    if (order != o.order) return order < o.order;
    if (meshId != o.meshId) return meshId < o.meshId;
    return detail < o.detail;
}

void RenderSystem::gatherRenderers(Camera& camera, RenderList& out) {
    Frustum frustum(out.projection * out.view);
    for (MeshRenderer* r : renderers_) {
        const Mesh* mesh = r->mesh.get();
        // These skips don't count as culled; that number covers only objects the frustum rejects.
        if (!mesh || mesh->indices.empty() || r->materials.empty() || !onLayer(camera.cullingMask, *r)) continue;
        const Bounds& box = r->worldBounds();
        if (!frustum.intersects(box)) {
            ++out.culled;
            continue;
        }
        // One instance serves all sub-meshes of the object; their items share this index.
        auto index = uint32_t(scratch_.size());
        scratch_.push_back({r->transform().localToWorldMatrix(), r->tint});
        float dist = (box.center() - out.eye).sqrMagnitude();
        // With two materials and four sub-meshes the choice is 0, 1, 1, 1. A null entry leaves out
        // just its own sub-mesh.
        int last = int(r->materials.size()) - 1;
        bool mirrored = r->mirrored();
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            if (const Material* mat = r->materials[size_t(std::min(s, last))].get())
                items_.push_back(item(dist, mesh, s, mat, index, 1, mirrored));
    }
}

void RenderSystem::gatherParticles(Camera& camera, RenderList& out) {
    Quat facing = camera.transform().rotation();
    for (ParticleSystem* p : particles_) {
        if (p->particles().empty() || !onLayer(camera.cullingMask, *p)) continue;
        if (!particleQuad_) particleQuad_ = primitives::quad(1, 1);
        auto first = uint32_t(scratch_.size());
        for (const Particle& q : p->particles()) {
            Color c = q.color;
            // Alpha stays full for the first two thirds of life, then falls in a line: at 90% of
            // life the factor is 0.3.
            if (p->fadeOut) c.a *= std::clamp((1 - q.age / q.lifetime) * 3, 0.0f, 1.0f);
            scratch_.push_back({p->particleMatrix(q, facing), c});
        }
        const Material* mat = p->material ? p->material.get() : &defaultParticleMaterial();
        const Mesh* mesh = p->mesh ? p->mesh.get() : particleQuad_.get();
        // The whole system is one item placed by its emitter, so its particles are not sorted
        // among themselves.
        float dist = (p->transform().position() - out.eye).sqrMagnitude();
        items_.push_back(item(dist, mesh, 0, mat, first, uint32_t(p->particles().size()), false));
    }
}

void RenderSystem::gatherTrails(Camera& camera, RenderList& out) {
    float now = float(scene_.engine().time().time);
    for (TrailRenderer* t : trails_) {
        if (!onLayer(camera.cullingMask, *t)) continue;
        const Mesh* mesh = t->buildMesh(out.eye, now);
        if (!mesh) continue;
        auto index = uint32_t(scratch_.size());
        // Identity, so the trail's vertices are taken as world positions.
        scratch_.push_back({Mat4::identity(), Color::white()});
        const Material* mat = t->material ? t->material.get() : &defaultTrailMaterial();
        float dist = (t->transform().position() - out.eye).sqrMagnitude();
        items_.push_back(item(dist, mesh, 0, mat, index, 1, false));
    }
}

// Blended items of one material that come one after another in distance order blend alike
// whichever is drawn first (the same colour over the same colour), so such a run is grouped by
// mesh: a shattered pane's shards draw as a few batches instead of one call each.
void RenderSystem::groupBlendedRuns() {
    // Needs the sorted order and must finish before batches are merged. Mesh ids 7, 9, 7, 9 in one
    // material become 7, 7, 9, 9: two batches instead of four.
    for (auto run = items_.begin(); run != items_.end();) {
        if (!run->blended) {
            ++run;
            continue;
        }
        // The run's first item never matches, so a run holds at least one item and the loop moves
        // on.
        auto end = std::find_if(run, items_.end(), [&](const Item& it) {
            return !it.blended || it.queue != run->queue || it.material != run->material;
        });
        // Stable, so instances of the same mesh stay ordered from far to near.
        std::stable_sort(run, end, [](const Item& a, const Item& b) {
            return a.meshId != b.meshId ? a.meshId < b.meshId : a.detail < b.detail;
        });
        run = end;
    }
}

void RenderSystem::buildBatches(RenderList& out) {
    std::sort(items_.begin(), items_.end());
    groupBlendedRuns();
    // Only a first guess: an object with three sub-meshes has its instance copied three times.
    out.instances.reserve(scratch_.size());
    for (const Item& it : items_) {
        // Only the latest batch is a candidate; joining an earlier one would break the draw order
        // and the unbroken instance range a batch describes.
        bool merge = !out.batches.empty();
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
