#pragma once
// Creating the player's ball for a level, as the controller does it for every skin.
#include <optional>

#include "engine/math/vec.h"
#include "game/rules/skins.h"
#include "game/records/theme.h"

namespace bb {

class BallScript;
class Scene;
class Transform;
struct Template;

struct BallSetup {
    const SkinInfo* skin = &skinInfo(Skin::Ball);
    int level = 0;
    /// Where the ball rests at the start: on the base of the column, just above the ground.
    Vec3 spawn{0, 1.1f, 1};
    /// A second chance puts the ball and the camera back where the last landing was.
    struct Resume {
        Vec3 ballPosition, cameraPosition;
    };
    std::optional<Resume> secondChance;
    /// Colours of the plain ball's stripes.
    Theme theme;
};

/// True on the levels where a human skin hangs upside down (4, 14, 24, ...).
bool humanFlipped(int level);

/// Replaces `old` (if any) with a fresh ball from `skin`, placed for the level, and shoots its
/// stick into the column unless this is a bonus level. Returns the new ball, or null (logged)
/// when the template builds no ball.
BallScript* SetupBall(Scene& scene, const Template& skin, const BallSetup& setup, BallScript* old, Transform* camera);

} // namespace bb
