#pragma once
// The shop's icons, rendered from the real balls: each skin's ball stands once far below the
// level before its own camera, which draws it into a texture; then ball and camera go and the
// texture is kept.
#include <array>
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/rules/skins.h"

namespace bb {

class SkinIcons : public Behaviour {
public:
    /// Icon side in pixels.
    static constexpr int kSize = 192;

    /// The icon of a skin (drawn by the end of the first frame).
    std::shared_ptr<Texture> icon(Skin skin) const { return icons_[size_t(skin)]; }

    void Awake() override;
    void LateUpdate() override;

private:
    std::array<std::shared_ptr<Texture>, kSkinCount> icons_;
    std::vector<Ref<GameObject>> studio_;
    int framesLeft_ = 2;
};

} // namespace bb
