#pragma once
// A perspective camera looking along its object's +z, with +x to the right of the picture.
// Screen points are in pixels of the camera's target with the origin at the bottom-left.
#include <cstdint>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace bb {

enum class ClearMode {
    Sky,        ///< the scene's sky gradient
    SolidColor, ///< `background`
    DepthOnly,  ///< keeps the colour of cameras drawn before
};

class Camera : public Component {
public:
    float fieldOfView = 60; ///< vertical, degrees
    float nearClip = 0.3f;  ///< world units
    float farClip = 1000;   ///< world units
    ClearMode clearMode = ClearMode::Sky;
    Color background = Color::black();
    /// Bit i set: objects on layer i are drawn.
    uint32_t cullingMask = 0xffffffffu;
    /// Cameras draw in ascending depth; later ones draw over earlier ones.
    float depth = 0;
    /// Draws into this texture instead of the screen; a UI image can then show it. Its CPU
    /// pixels are not updated: the picture lives on the GPU.
    std::shared_ptr<Texture> targetTexture;

    /// Size of the target in pixels: the texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    /// x, y in target pixels (origin bottom-left); z is the distance in front of the camera
    /// along its forward axis, in world units.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// Inverse of worldToScreenPoint: `screen.z` is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// Unit direction from the camera through a screen point.
    Vec3 screenPointToDirection(Vec2 screen) const;

    /// The tag of the camera main() prefers.
    static constexpr const char* kMainCameraTag = "MainCamera";
    /// The enabled camera tagged kMainCameraTag of the active scene, else the first one drawing
    /// to the screen; null if none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bb
