#pragma once
// The plain ball (skin 0): body, stick with its bone chain, trail, flame and eyes, wired to
// BallScript and the ball's state graph.
#include <cstddef>

#include "engine/scene/template.h"

namespace bb {

class BallScript;
class GameObject;
class Resources;
class Scene;

/// Bones in the stick's chain: the root in the block, the one that bends, the one carrying the body.
inline constexpr int kStickBones = 11;
inline constexpr size_t kRootBone = 0, kBendBone = 3, kBodyBone = kStickBones - 1;
/// Radius of the ball's body, units.
inline constexpr float kBallRadius = 0.6f;

/// Builds the parts under `root` and hands them to `ball`; used by every skin's template.
void buildBallParts(GameObject& root, BallScript& ball);
/// The plain ball's template.
Template plainBallTemplate();
/// Adds the ball templates to the resources ("Balls/Ball").
void registerBallTemplates(Resources& resources);

} // namespace bb
