/*
 * Carries the ball along a VertexPath in two animator states: a timed arc onto the path's first
 * point, then a ride measured by distance. JumpToPath reads the vel parameter, raises it if too
 * slow and writes it back on arrival; FollowPath moves by that same parameter, so the throw's
 * speed becomes the ride's speed. The ride ends with the jump trigger.
 */
#include "game/ball/path_travel.h"

#include <algorithm>

#include "engine/path/vertex_path.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_states.h"
#include "game/levels/path_builder.h"
#include "game/objects/ground_behaviour.h"

namespace bb {

namespace {
// A ball reaching the ring slower than this (units/s) is thrown at kSlowArcSpeed instead.
constexpr float kSlowestArc = 10, kSlowArcSpeed = 30;
} // namespace

// The pointer leads into what the builder holds and gives the caller no ownership.
const VertexPath* currentPath() {
    PathBuilder* pb = PathBuilder::pb.get();
    return pb && pb->path ? &*pb->path : nullptr;
}

void JumpToPath::OnStateEnter(Animator& g, const AnimatorStateInfo&, int) {
    if (!path) path = currentPath();
    float v = g.getFloat(ball_param::vel);
    if (v < kSlowestArc) v = kSlowArcSpeed;
    startVel = v;
    T = 2 * v / gravity;
    startPos = ballOf(g).transform().position();
    // With no path the arc ends just off its own starting point, and FollowPath then jumps
    // straight away.
    target = (path ? path->pointAtTime(0) : startPos) + path_travel::kArcTargetOffset;
    arrived_ = false;
}

void JumpToPath::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    if (arrived_) return;
    Transform& ball = ballOf(g).transform();
    const float n = state.normalizedTime;
    float s = std::clamp(n / T, 0.0f, 1.0f);
    float z = startPos.z + (target.z - startPos.z) * s;
    // The height formula returns to startPos.y at s = 1, whatever the target's height, so the ball
    // is set on the target itself.
    if (s >= 1) {
        arrived_ = true;
        ball.setPosition(target);
        g.setFloat(ball_param::vel, startVel);
        g.setTrigger(ball_param::followPath);
        return;
    }
    float half = gravity / 2;
    ball.setPosition({startPos.x + (target.x - startPos.x) * s, startPos.y + n * startVel - half * n * n, z});
}

void FollowPath::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (!path) path = currentPath();
    d = 0;
    ended_ = false;
}

void FollowPath::OnStateUpdate(Animator& g, const AnimatorStateInfo&, int) {
    if (ended_) return;
    if (!path) {
        ended_ = true;
        g.setTrigger(ball_param::jump);
        return;
    }
    // At 30 units per second a frame of 0.02 s adds 0.6 units.
    d += g.getFloat(ball_param::vel) * g.engine().time().deltaTime;
    // The last step may overshoot: the ride stops at the path's end all the same.
    float along = std::min(d, path->length());
    ballOf(g).transform().setPosition(path->pointAtDistance(along) + path_travel::kRideOffset);
    if (d >= path->length()) {
        ended_ = true;
        g.setTrigger(ball_param::jump);
    }
}

void FollowPath::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (GroundBehaviour* ground = GroundBehaviour::ground.get()) ground->setWaterMode(true);
}

} // namespace bb
