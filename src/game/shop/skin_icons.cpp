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
// The icon camera sits in front of the ball, high enough to show the stick behind it.
const Vec3 kLens{0, 0.15f, -3.3f};
} // namespace

void SkinIcons::Awake() {
    for (const SkinInfo& skin : skinTable()) icons_[size_t(skin.skin)] = Texture::create(kSize, kSize, 0);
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
        Vec3 at{float(skin.skin) * kStudioSpacing, kStudioDepth, 0};
        if (GameObject* ball = standSkin(scene(), skin.skin, at)) {
            // The plain ball's icon wears the stripes of the level being played.
            if (auto* b = ball->getComponent<BallScript>(); b && b->sphere && skin.skin == Skin::Ball)
                b->sphere->addComponent<SimpleBallScript>();
            studio_.emplace_back(ball);
        }
        GameObject& cam = scene().createObject("icon camera");
        cam.transform().setPosition(at + kLens);
        Camera& lens = cam.addComponent<Camera>();
        lens.fieldOfView = 30;
        lens.clearMode = ClearMode::SolidColor;
        lens.background = Color::clear();
        lens.targetTexture = texture;
        lens.depth = -10;
        studio_.emplace_back(&cam);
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
