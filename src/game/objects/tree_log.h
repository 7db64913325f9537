#pragma once
// An upright log turning slowly about its vertical axis, with branches at set angles that let
// the ball through, knock it back or kill it; logs and branches burst into chips when poked or
// once the ball has gone past.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

class AudioSource;

enum class TreeLogCollisionType : int32_t { NoBlock = 0, Block = 1, Kill = 2 };

/// On logs and branches: the switch from the whole form to the chips, and the burst.
class BreakableTreeLog : public Behaviour {
public:
    Ref<GameObject> normalMesh, breakableMesh;
    /// The crack of the burst; may be empty.
    Ref<AudioSource> crack;
    /// A log's branches; empty on a branch.
    std::vector<Ref<BreakableTreeLog>> branches;
    bool destroyWhenBallPass = false;
    float destroyBallPassOffset = 5;
    bool destructed = false;

    void Start() override;
    /// Bursts once the ball's z is below this object's z - destroyBallPassOffset.
    void Update() override;
    /// Bursts from this object's position.
    void OnPoke();
    /// Bursts this object and its branches from `explosePos`, once; gone 2 s later.
    void destruct(Vec3 explosePos);
};

/// One branch's reaction to the ball entering its trigger.
class TreeBranch : public Behaviour {
public:
    TreeLogCollisionType collisionType = TreeLogCollisionType::NoBlock;
    /// The branch's collider (kept under its design name).
    Ref<Component> coliider;

    /// Sizes the trigger and the looks for the log's height, so the blade keeps its shape.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void knockBack();
    void kill();
};

class TreeLog : public Behaviour {
public:
    const Template* treeBranchTemplate = nullptr;
    /// Degrees per second; zero or less leaves the log still.
    float rotateSpeed = 1;
    /// Units.
    float height = 1;
    int branchCount = 0;
    TreeLogCollisionType collisionType = TreeLogCollisionType::NoBlock;

    /// Stores the parameters and grows `branchs` branches, startAngle + i * angleInterval
    /// degrees about the vertical axis.
    void Generate(int branchs, float h, float rotSpeed, float startAngle, float angleInterval,
                  TreeLogCollisionType collideType, bool destroyWhenPoke, bool destroyWhenBallPass);
    void SetRotateSpeed(float value) { rotateSpeed = value; }
    void Update() override;
};

/// The blade of a branch in world units: thickness, height and reach out from the log's axis.
namespace tree_branch {
inline constexpr Vec3 kBlade{0.4f, 1.2f, 3};
/// The blade's middle, out from the log's axis (a log's radius is 2.5).
inline constexpr float kBladeCentre = 4;
} // namespace tree_branch

} // namespace bb
