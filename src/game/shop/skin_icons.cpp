#include "game/shop/skin_icons.h"

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/shop/simple_ball_script.h"
#include "game/shop/skin_stand.h"
#include "game/ui/view_script.h"

namespace bb {

namespace {
// Far below any level, each ball a few units from the next, out of every other camera's view.
constexpr float kStudioDepth = -2000, kStudioSpacing = 5;
} // namespace

void SkinIcons::Awake() {
    // One clear texel each until the studio draws them: 35 full icons in every level's memory
    // would serve only the levels that open the shop.
    for (const SkinInfo& skin : skinTable()) icons_[size_t(skin.skin)] = Texture::create(1, 1, 0);
}

void SkinIcons::Update() {
    if (built_ || engine().headless()) return;
    if (auto* shop = gameObject().getComponent<ViewScript>(); !shop || !shop->active) return;
    built_ = true;
    buildStudio();
}

void SkinIcons::buildStudio() {
    for (const SkinInfo& skin : skinTable()) {
        const std::shared_ptr<Texture>& texture = icons_[size_t(skin.skin)];
        texture->width = texture->height = kSize;
        texture->pixels.clear(); // the camera fills it
        ++texture->version;
        Vec3 at{float(skin.skin) * kStudioSpacing, kStudioDepth, 0};
        if (GameObject* ball = standSkin(scene(), skin.skin, at)) {
            // The plain ball's icon wears the stripes of the level being played.
            if (auto* b = ball->getComponent<BallScript>(); b && b->sphere && skin.skin == Skin::Ball)
                b->sphere->addComponent<SimpleBallScript>();
            studio_.emplace_back(ball);
        }
        Camera& lens = standLens(scene(), at, texture);
        studio_.emplace_back(&lens.gameObject());
    }
}

void SkinIcons::LateUpdate() {
    // Made once: after the first drawn frame the studio is taken down.
    if (studio_.empty() || --framesLeft_ > 0) return;
    for (Ref<GameObject>& go : studio_)
        if (go) scene().destroy(*go);
    studio_.clear();
}

} // namespace bb
