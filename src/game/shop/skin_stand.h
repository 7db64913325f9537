#pragma once
// A skin's ball standing still for show (the contact sheet, the shop's icons, the showroom): its
// states are off, its face turned to a camera straight in front of it.
#include <memory>

#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "game/rules/skins.h"

namespace bb {

class Camera;
class GameObject;
class Scene;

/// The ball of `skin` at `at`, or null (logged) when its template is missing.
GameObject* standSkin(Scene& scene, Skin skin, Vec3 at);
/// A camera that frames a skin stood at `at` into `target` (the shop's pictures).
Camera& standLens(Scene& scene, Vec3 at, std::shared_ptr<Texture> target);

} // namespace bb
