#pragma once
// Rings the ball jumps through: the sliding ring with a gap, and the spinning ring with two
// openings. A ring passed scores like a "good" hit; a flying ball that meets the rim rebounds.
#include <array>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

class GameObject;

class RingBehaviour : public Behaviour {
public:
    /// Burst made where the ring is cleared.
    const Template* ringPS = nullptr;
    bool cleared = false;
    bool moving = false;
    /// Radians of phase of the slide.
    float offset = 0;

    /// The ball (its centre at `ballX`) fits the gap of a ring at `ringX`.
    static bool insideGap(float ballX, float ringX, float ballRadius);

    void Update() override;

private:
    void clear();
};

class RingRotateBehaviour : public Behaviour {
public:
    struct YawRange {
        float from, to;
    };
    /// Degrees per second.
    float rotateSpeed = 0;
    /// Starting yaw, degrees.
    float offset = 0;
    bool cleared = false;
    /// The current yaw, degrees.
    float rotY = 0;
    /// Yaws at which an opening faces the ball, bounds included.
    std::array<YawRange, 2> ringOpeningRot{{{275.7f, 300.6f}, {96, 119.7f}}};
    /// The broken ring, shown once it is passed.
    std::vector<Ref<GameObject>> pieces;

    /// The yaw starts at `offset` (set by the builder after the ring is made).
    void Start() override;
    void Update() override;

    /// An opening faces the ball at `yaw` degrees (any value; it is brought into [0, 360)).
    bool opensAt(float yaw) const;
    /// One piece of the ring between its openings, in the ring's own frame: its centre on the
    /// ring and its turn (its length runs along local x).
    struct Segment {
        Vec3 position;
        Quat rotation;
    };
    /// The pieces of a ring of `radius` whose gaps face the ball at the opening yaws.
    std::vector<Segment> segments(float radius) const;

    /// The ball's top is above the ring's bottom and an opening faces it.
    bool isBallPassingThruRing(float ballTopPos, float ringBottomPos) const;
    bool isBallCollidingRing(float ballTopPos, float ringBottomPos) const {
        return ballTopPos > ringBottomPos;
    }

private:
    void burst();
    /// The yaw the ring was turned to this frame (exactly as set, not read back).
    float yaw_ = 0;
};

} // namespace bb
