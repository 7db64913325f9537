#pragma once
// An upright rotating log with branches at set angles. Generate lays out the branches; how
// logs and branches react to the ball comes with the obstacles' run-time behaviour.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

enum class TreeLogCollisionType : int32_t { NoBlock = 0, Block = 1, Kill = 2 };

class BreakableTreeLog : public Behaviour {
public:
    std::vector<Ref<BreakableTreeLog>> branches;
    bool destroyWhenBallPass = false;
    float destroyBallPassOffset = 5;
    bool destructed = false;
};

class TreeBranch : public Behaviour {
public:
    TreeLogCollisionType collisionType = TreeLogCollisionType::NoBlock;
};

class TreeLog : public Behaviour {
public:
    const Template* treeBranchTemplate = nullptr;
    /// Degrees per second.
    float rotateSpeed = 1;
    /// Units.
    float height = 1;
    int branchCount = 0;
    TreeLogCollisionType collisionType = TreeLogCollisionType::NoBlock;

    /// Stores the parameters and grows `branchs` branches, startAngle + i * angleInterval
    /// degrees about the vertical axis.
    void Generate(int branchs, float h, float rotSpeed, float startAngle, float angleInterval,
                  TreeLogCollisionType collideType, bool destroyWhenPoke, bool destroyWhenBallPass);
};

} // namespace bb
