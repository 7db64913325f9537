#pragma once
// The scene's rendering state: its settings, and the cameras, lights, renderers, particle
// systems and trails that are enabled. Steps particles and trails after LateUpdate and turns
// the scene into one RenderList per camera for whichever renderer draws it.
#include <vector>

#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_system.h"

namespace bb {

class Scene;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

class RenderSystem : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::Render;
    explicit RenderSystem(Scene& scene) : scene_(scene) {}

    RenderSettings& settings() { return settings_; }
    /// Fraction of particles emitted (1 at high quality).
    void setParticleScale(float s) { particleScale_ = s; }

    /// Enabled cameras in drawing order (ascending depth).
    std::vector<Camera*> cameras() const;
    Camera* mainCamera() const;
    /// The first enabled light, or null.
    Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }

    /// Fills `out` with what `camera` sees.
    void collect(Camera& camera, RenderList& out);

    void lateUpdate() override;

    // ---- registration by the components themselves
    void add(Camera* c) { cameras_.push_back(c); }
    void add(Light* l) { lights_.push_back(l); }
    void add(MeshRenderer* r) { renderers_.push_back(r); }
    void add(ParticleSystem* p) { particles_.push_back(p); }
    void add(TrailRenderer* t) { trails_.push_back(t); }
    void remove(Camera* c) { erase(cameras_, c); }
    void remove(Light* l) { erase(lights_, l); }
    void remove(MeshRenderer* r) { erase(renderers_, r); }
    void remove(ParticleSystem* p) { erase(particles_, p); }
    void remove(TrailRenderer* t) { erase(trails_, t); }

    /// The render system of the component's scene.
    static RenderSystem& of(Scene& scene);

private:
    // One sub-mesh to draw. The sort key is kept in the item itself, so sorting reads no
    // material or mesh: render queue, opaque before blended, then for opaque items the
    // material, mesh, sub-mesh and winding, for blended ones the distance, far first.
    struct Item {
        int queue;
        bool blended;
        uint64_t order;  // opaque: the material's address; blended: the distance, inverted
        uint64_t meshId;
        uint32_t detail; // sub-mesh and winding
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        uint32_t firstInstance, instanceCount;
        bool mirrored;
        bool operator<(const Item& o) const;
    };
    static Item item(float distance, const Mesh* mesh, int subMesh, const Material* material, uint32_t first,
                     uint32_t count, bool mirrored);
    // From the back: what was added last (a level's pieces, a burst) tends to go first.
    template <class T> static void erase(std::vector<T*>& v, T* p) {
        for (size_t i = v.size(); i-- > 0;)
            if (v[i] == p) {
                v.erase(v.begin() + long(i));
                return;
            }
    }
    void gatherRenderers(Camera& camera, RenderList& out);
    void gatherParticles(Camera& camera, RenderList& out);
    void gatherTrails(Camera& camera, RenderList& out);
    void groupBlendedRuns();
    void buildBatches(RenderList& out);
    const Material& defaultParticleMaterial();
    const Material& defaultTrailMaterial();

    Scene& scene_;
    RenderSettings settings_;
    float particleScale_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    // Kept between frames so that collecting allocates nothing once warmed up.
    std::vector<Item> items_;
    std::vector<InstanceData> scratch_;
    std::shared_ptr<Mesh> particleQuad_;
    std::shared_ptr<Material> particleMaterial_, trailMaterial_;
};

} // namespace bb
