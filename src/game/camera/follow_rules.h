#pragma once
// How the camera trails the ball: height smoothing, the floor it never sinks below, the goal
// line it stays above, and the widening of the view while the stick is bent.
#include <optional>

#include "engine/math/vec.h"

namespace bb {

/// Camera height above the ball it aims for, units.
inline constexpr float kCameraLift = 3.5f;
/// The camera stays above the goal by this much once it has passed it, units.
inline constexpr float kGoalMargin = 5.5f;
/// Lowest camera height above dry ground, units.
inline constexpr float kCameraFloor = 4;

struct FollowState {
    float yVel = 0;
    float minY = kCameraFloor;
    float xdiff = 4;
    float zdiff = 0;
    bool won = false;
};

struct FollowInput {
    Vec3 camera;
    Vec3 ball;
    std::optional<float> goalY;
    bool hasBlocks = false;
    int level = 0;
    float dt = 0;
};

/// Sideways position the camera follows: the ball's x from level index 15 on, else 0.
float followX(int level, float ballX);
/// One follow step; none when the camera does not move this frame (the frame it passes the goal).
std::optional<Vec3> followStep(FollowState& s, const FollowInput& in);
/// Where the first step on entering the follow state puts the camera (no goal or floor rules).
Vec3 followEntryPosition(const FollowState& s, const FollowInput& in);

/// Field of view (degrees) the camera widens toward for a bend of `bendAngle` degrees; k is
/// gentler after a perfect landing (`jumpType` 3).
float fovTarget(float bendAngle, int jumpType);

} // namespace bb
