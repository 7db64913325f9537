#pragma once
// What the bot sees of the moving blocks in the scene: each mover's blocks and where they will
// be a moment from now. A player aims a jump at where a moving block will be when the ball gets
// there, not at where it is when the finger lets go; so does the bot.
#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "game/ball/ball_stage.h"

namespace bb {

class GameObject;
class MoveBlock;
class Scene;

class MoverSight {
public:
    /// Looks at the scene's movers as they stand at game time `now`.
    MoverSight(Scene& scene, float now);

    /// What the stick meets from `from` `seconds` from now: a moving block where it will be by
    /// then (and only when the stick meets it well inside its edge), anything else where it is.
    std::optional<StickHit> hitOnArrival(BallStage& stage, Vec3 from, float seconds) const;
    /// The x a ball stuck at `ballX` in `object` `seconds` from now rides through at the middle
    /// of its mover's swing; none when nothing carries the object.
    std::optional<float> rideMiddle(GameObject& object, float ballX, float seconds) const;
    /// How far (x) the mover that carries `object` moves in `seconds`; 0 when nothing carries it.
    float driftOf(GameObject& object, float seconds) const;

private:
    struct Seen {
        MoveBlock* mover;
        float bottom, top; ///< the height its blocks span now
    };
    float shift(const MoveBlock& mover, float seconds) const;

    std::vector<Seen> movers_;
    float now_;
};

} // namespace bb
