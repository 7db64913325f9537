#pragma once
// When climbing straight up gets the ball nowhere (a ceiling over its column, a wheel that turns
// with nothing in reach above), the bot looks at the holds in front of the ball, the blocks and
// wheels whose colliders the stick can reach, and finds a way from hold to hold up to the highest
// it can get to: a drop onto a wheel below, a ride on it until the next one lies under or over
// the ball, a jump back onto the same rocking wheel at a better spot. Jumps go straight up, so
// only a wheel carries the ball sideways; where the ball will be on one a moment from now follows
// from the wheel's own turning.
#include <optional>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/scene/object.h"

namespace bb {

class BallStage;
class GameObject;
class Transform;

class RoutePlanner {
public:
    bool active() const { return active_; }
    /// Looks for a way up from `hold`, where the ball hangs at `ball`; true when one leads to a
    /// hold higher than `hold`, and the planner is then active. `ballRoot`'s colliders are not holds.
    bool engage(BallStage& stage, const Transform& ballRoot, GameObject& hold, Vec3 ball);
    void stop();
    /// A landing on `hold` during the route: looks again (blocks crumble); stops once `hold` is
    /// the highest hold, where climbing takes over.
    void landed(BallStage& stage, const Transform& ballRoot, GameObject& hold, Vec3 ball);
    /// While the ball hangs on `hold` at `ball`: the launch speed to pull for now, the ball
    /// leaving `leadSeconds` from now with `boost` added, or none to wait. Stops the route when
    /// a block offers no way on (it holds the ball still), or a wheel none for a long while.
    std::optional<float> launchNow(BallStage& stage, GameObject& hold, Vec3 ball, float leadSeconds, float boost);
    /// In a flight the route launched: whether the stick goes out this frame from `ball`, rising
    /// at `vy`; none when the route planned no landing (the usual taps apply).
    std::optional<bool> tapNow(BallStage& stage, Vec3 ball, float vy);

private:
    struct Span {
        float lo, hi;
    };
    struct Hold {
        Ref<GameObject> object;
        Bounds box;
        bool wheel = false;
        bool rocking = false;
        float turnSpeed = 0; ///< degrees/s, or the rocking's radians/s
        Vec3 centre;
        int hops = -1; ///< landings from here to the highest hold; -1 when it leads nowhere
    };
    /// How far a landing is from the highest hold: fewer hops, then a smaller gap between the
    /// ball's ride and the next hold's column (negative when they overlap) is better.
    struct Standing {
        int hops;
        float gap;
    };
    struct Leap {
        Ref<GameObject> target;
        float y;     ///< the height the stick goes out at
        bool rising; ///< met on the way up, else on the way down
    };

    void look(BallStage& stage, const Transform& ballRoot, GameObject& hold, Vec3 ball);
    void countHops(size_t start);
    bool leads(const Hold& a, const Hold& b) const;
    const Hold* find(const GameObject& object) const;
    Span rideOf(const Hold& h, Vec3 at, double time) const;
    Standing standing(const Hold& h, Vec3 at, double time) const;
    Vec3 carried(const Hold& h, Vec3 at, double now, float seconds) const;

    std::vector<Hold> holds_;
    std::optional<Leap> leap_;
    bool active_ = false;
    int framesWaited_ = 0;
    float lowest_ = 0; ///< the lowest the ball may fall to and live
};

} // namespace bb
