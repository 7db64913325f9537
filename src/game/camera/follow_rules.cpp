/*
 * Computes the camera's position and field of view from the values passed in. What persists
 * between steps lives in FollowState, so the same state has to be handed to each followStep.
 */
#include "game/camera/follow_rules.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace bb {

float followX(int level, float ballX) { return level >= 15 ? ballX : 0.0f; }

Vec3 followEntryPosition(const FollowState& s, const FollowInput& in) {
    return {followX(in.level, in.ball.x) + s.xdiff, std::max(in.camera.y, s.minY), in.ball.z - s.zdiff};
}

std::optional<Vec3> followStep(FollowState& s, const FollowInput& in) {
    float x = followX(in.level, in.ball.x) + s.xdiff;
    float z = in.ball.z - s.zdiff;
    float y = smoothDamp(in.camera.y, in.ball.y + kCameraLift, s.yVel, 0.1f, in.dt);
    // The floor only rises: a ball at 12 lifts it to 7, and a later fall leaves it there.
    if (in.hasBlocks) s.minY = std::max(s.minY, in.ball.y - 5);
    if (s.won && in.goalY) return Vec3{x, std::max(y, *in.goalY + kGoalMargin), z};
    if (in.goalY && y > *in.goalY + kGoalMargin) {
        s.won = true;
        return std::nullopt;
    }
    return Vec3{x, std::max(y, s.minY), z};
}

float fovTarget(float bendAngle, int jumpType) {
    float k = jumpType == 3 ? 0.7f : 2.0f;
    return 60 + std::max((-30 - bendAngle) / k, 0.0f);
}

} // namespace bb
