#pragma once
// Making tweens: transforms, plain values owned by an object, colours and opacity through
// setters, and delayed calls. Every tween belongs to the scene of its owner and dies with the
// owner (it is dropped silently once the owner is destroyed).
//
//   tween::moveY(t, 5.0f, 0.3f).setEase(Ease::OutBack).setDelay(0.1f).onComplete([] { ... });
//
// Unless set, a tween eases with Ease::OutQuad, runs one loop and steps with scaled time.
#include <functional>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace bb {

class Component;
class GameObject;
class Scene;
class Transform;

namespace tween {

/// What a tween belongs to: a transform, a component or an object. killTweensOf compares it.
struct Owner {
    Owner(Transform& t);
    Owner(Component& c);
    Owner(GameObject& g);
    TweenTarget target;
    Scene* scene;
};

/// How rotation tweens turn toward Euler angles.
enum class RotateMode {
    Fast,      ///< each axis the shortest way (never more than half a turn)
    Beyond360, ///< through the full difference of the angles given, several turns if asked
};

/// World position to `to` (units) over `duration` seconds.
Tween move(Transform& t, Vec3 to, float duration);
/// One world axis; the other two stay free for other code and tweens.
Tween moveX(Transform& t, float to, float duration);
Tween moveY(Transform& t, float to, float duration);
Tween moveZ(Transform& t, float to, float duration);
Tween localMove(Transform& t, Vec3 to, float duration);
Tween localMoveX(Transform& t, float to, float duration);
Tween localMoveY(Transform& t, float to, float duration);
Tween localMoveZ(Transform& t, float to, float duration);
/// World rotation to Euler angles `to` (degrees).
Tween rotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
/// Local scale.
Tween scale(Transform& t, Vec3 to, float duration);
Tween scale(Transform& t, float uniformTo, float duration);

/// A float read and written through `get`/`set`, owned by `owner`.
Tween to(Owner owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
/// A vector read and written through `get`/`set`.
Tween to(Owner owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
/// A float field of `owner` (or of something that lives as long as it).
Tween to(Owner owner, float& value, float to, float duration);
/// A colour from `from` to `to`, written through `set` (materials, images, texts).
Tween color(Owner owner, Color from, std::function<void(Color)> set, Color to, float duration);
/// An opacity from `from` to `to`, written through `set` (images, texts, alpha groups).
Tween alpha(Owner owner, float from, std::function<void(float)> set, float to, float duration);

/// Calls `f` after `seconds` (setUnscaled for unscaled time); cancelled with the handle or
/// when `owner` is destroyed.
Tween delayedCall(Owner owner, float seconds, std::function<void()> f);
/// A delayed call that lives as long as the scene.
Tween delayedCall(Scene& scene, float seconds, std::function<void()> f);

/// Ends the tweens made with this owner; with `complete` each jumps to its end and runs
/// onComplete first. Returns how many were ended.
int killTweensOf(Owner owner, bool complete = false);

} // namespace tween
} // namespace bb
