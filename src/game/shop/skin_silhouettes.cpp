#include "game/shop/skin_silhouettes.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_icons.h"
#include "game/shop/skin_stand.h"

namespace bb {

namespace {

// The studio stands far below the camera's place, out of every other camera's sight (the icons'
// studio is a thousand units above), and its camera sees only its own layer.
const Vec3 kStudio{0, -3000, 0};
constexpr int kSilhouetteLayer = 30;

std::shared_ptr<Material> flatMaterial() {
    static auto m = [] {
        auto flat = Material::create(Color::white(), "silhouette");
        flat->unlit = true;
        return flat;
    }();
    return m;
}

void putOnLayer(Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (Transform* child : t.children()) putOnLayer(*child, layer);
}

/// Every part of the ball in one flat colour on the silhouette layer; sparkles off.
void flatten(GameObject& ball) {
    putOnLayer(ball.transform(), kSilhouetteLayer);
    for (MeshRenderer* r : ball.getComponentsInChildren<MeshRenderer>(true))
        for (auto& m : r->materials) m = flatMaterial();
    for (ParticleSystem* p : ball.getComponentsInChildren<ParticleSystem>(true)) p->gameObject().setActive(false);
}

Template cameraTemplate(const SkinInfo& skin, std::shared_ptr<SilhouettePicture> picture) {
    return Template{silhouetteCameraPath(skin), [s = skin.skin, picture](Scene& scene) -> GameObject& {
                        GameObject& root = scene.createObject(std::string("RTCamera_") + skinInfo(s).name);
                        SilhouetteCamera& cam = root.addComponent<SilhouetteCamera>();
                        cam.skin = s;
                        cam.picture = picture;
                        return root;
                    }};
}

} // namespace

std::string silhouetteTexturePath(const SkinInfo& skin) { return std::string("SkinUI/RT_") + skin.name; }
std::string silhouetteCameraPath(const SkinInfo& skin) { return std::string("SkinUI/Silhouette/RTCamera_") + skin.name; }

std::shared_ptr<SilhouettePicture> silhouettePicture(const Resources& resources, const SkinInfo& skin) {
    const auto* p = resources.data<std::shared_ptr<SilhouettePicture>>(silhouetteTexturePath(skin));
    return p ? *p : nullptr;
}

void registerSkinSilhouettes(Resources& resources) {
    for (const SkinInfo& skin : skinTable()) {
        if (!skin.silhouetteWhenLocked) continue;
        auto picture = std::make_shared<SilhouettePicture>();
        // One clear texel until the camera draws it, as the icons: the full pictures would take a
        // megabyte of every run's memory for the runs that open the shop.
        picture->texture = Texture::create(1, 1, 0);
        resources.addData(silhouetteTexturePath(skin), picture);
        resources.addTemplate(silhouetteCameraPath(skin), cameraTemplate(skin, picture));
    }
}

void SilhouetteCamera::Update() {
    if (studio_ || !picture || picture->drawn || engine().headless()) return;
    if (ShopView* shop = ShopView::instance.get(); !shop || !shop->active) return;
    buildStudio();
}

void SilhouetteCamera::buildStudio() {
    Vec3 at = transform().position() + kStudio;
    GameObject& studio = scene().createObject("silhouette studio", &transform());
    studio_ = &studio;
    if (GameObject* ball = standSkin(scene(), skin, at)) {
        ball->transform().setParent(&studio.transform());
        flatten(*ball);
    }
    Texture& texture = *picture->texture;
    texture.width = texture.height = SkinIcons::kSize;
    texture.pixels.clear(); // the camera fills it
    ++texture.version;
    Camera& lens = standLens(scene(), at, picture->texture);
    lens.transform().setParent(&studio.transform());
    lens.cullingMask = 1u << kSilhouetteLayer;
}

void SilhouetteCamera::LateUpdate() {
    // Drawn once: the picture stays, the studio goes.
    if (!studio_ || --framesLeft_ > 0) return;
    scene().destroy(*studio_);
    studio_ = nullptr;
    picture->drawn = true;
}

} // namespace bb
