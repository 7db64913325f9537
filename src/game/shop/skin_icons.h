#pragma once
// The shop's icons, rendered from the real balls: the first time the shop is shown, each
// skin's ball stands once far below the level before its own camera, which draws it into a
// texture; then ball and camera go and the texture is kept. A level that never opens the shop
// builds none of the 35 balls, and without a renderer nothing is drawn at all.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/rules/skins.h"

namespace bb {

class SkinIcons : public Behaviour {
public:
    /// Icon side in pixels.
    static constexpr int kSize = 192;

    /// The icon of a skin (drawn by the end of the frame in which the shop is first shown).
    std::shared_ptr<Texture> icon(Skin skin) const { return icons_[size_t(skin)]; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void buildStudio();

    std::array<std::shared_ptr<Texture>, kSkinCount> icons_;
    std::vector<Ref<GameObject>> studio_;
    bool built_ = false;
    int framesLeft_ = 2;
};

} // namespace bb
