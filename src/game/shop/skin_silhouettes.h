#pragma once
// The locked specials' silhouettes. Each skin shown dark while locked has a picture, the texture
// "SkinUI/RT_" + name, and a camera template, "SkinUI/Silhouette/RTCamera_" + name, which a locked
// box stands in the scene. The first time the shop is open, the camera stands the skin's ball
// before it, every part in one flat colour on a layer of its own, and draws it into the picture;
// then the ball goes and the picture is kept for the rest of the run.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/rules/skins.h"

namespace bb {

class Resources;

struct SilhouettePicture {
    std::shared_ptr<Texture> texture;
    bool drawn = false;
};

std::string silhouetteTexturePath(const SkinInfo& skin);
std::string silhouetteCameraPath(const SkinInfo& skin);
/// The picture of a skin with a silhouette, null for the others.
std::shared_ptr<SilhouettePicture> silhouettePicture(const Resources& resources, const SkinInfo& skin);
/// The pictures and camera templates of every skin shown dark while locked.
void registerSkinSilhouettes(Resources& resources);

/// The root of a silhouette camera template: draws its skin's picture once.
class SilhouetteCamera : public Behaviour {
public:
    Skin skin = Skin::Ball;
    std::shared_ptr<SilhouettePicture> picture;

    void Update() override;
    void LateUpdate() override;

private:
    void buildStudio();

    Ref<GameObject> studio_;
    int framesLeft_ = 2;
};

} // namespace bb
