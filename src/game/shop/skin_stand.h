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

/// What a display ball shows: the whole ball on its stick, or only its body.
enum class DisplayParts { WithStick, BodyOnly };

/// A picture of `skin`'s ball at the origin for a prize or a shelf: no ball behaviour, states,
/// trail, blinking, physics body or colliders, so neither the game nor the level takes it for
/// the ball. Null (logged) when its template is missing.
GameObject* displaySkin(Scene& scene, Skin skin, DisplayParts parts);

} // namespace bb
