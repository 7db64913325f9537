#pragma once
// The tower builder of the "LevelG" cohorts: it stacks the block sequences a `Level` lists, places
// their add-ons, the goal and the chest on top, and makes random `Level`s from the loaded pack.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/levels/level_data.h"

namespace bb {

class BallScript;
struct Material;

/// The level around the tower, which it fills and moves: the controller's per-level lists, its
/// goal, finish line, legs and chest. The scene set-up points these at the controller.
struct TowerSurroundings {
    std::vector<Ref<GameObject>>*blocks = nullptr, *destructables = nullptr, *chestCoins = nullptr;
    Ref<GameObject>*theChest = nullptr, *meadow = nullptr;
    float* goalY = nullptr;
    const std::optional<std::string>* cohort = nullptr;
    const Ref<BallScript>* ball = nullptr;
    Ref<GameObject> goal, finishLine, leg1, leg2, confettiCone1, confettiCone2, portal, portalNew;
    int decorLevelGap = 5;
};

class Tower : public Behaviour {
public:
    /// The first tower created; later ones do not replace it.
    static Ref<Tower> instance;

    void Awake() override;
    void OnDestroy() override;

    // ---- templates and scene references (null when the scene lacks one: logged and skipped)
    /// [0] cube branch, [1] leaf branch.
    std::array<const Template*, 2> branch{};
    const Template *movingBlock = nullptr, *dropTowerTemplate = nullptr, *goalCube = nullptr;
    const Template *chestTemplate = nullptr, *chestCoinTemplate = nullptr;
    Ref<GameObject> giftPlatform;
    /// Shared by the blocks; coloured per level.
    std::shared_ptr<Material> buildingMat;
    /// The pack whose sequences the levels index; the controller sets it.
    LevelPack* pack = nullptr;
    TowerSurroundings around;

    // ---- per-level state
    Level level;
    float towerHeight = 0;
    float nextBranchY = 9;
    float branchx = 3;
    Ref<GameObject> previousGameObj;
    Ref<GameObject> currentDropTower;
    int dropTowerNumber = 0;

    void BuildTower(const Level& chosen);
    /// Builds one sequence from height `y`; returns the height reached.
    float BuildTowerWithSequence(BlockSequence& sequence, float y, BranchType branchType);
    Level GenerateRandomTower(int levelNumber, int randomSeed);
    int GetSequenceIndexWithWeightedRandom(float probabilityMax);
    GameObject* GenerateBranch(BranchType branchType, float y);
    void SetupColorTheme();
    void ShowLegs(bool visible, float height);
    void CleanUpTower();

private:
    bool surrounded() const;
    /// A copy of `t` as an object placed from `source`, a child of the tower; null (logged) without one.
    GameObject* place(const Template* t, std::string_view source, Vec3 pos, Quat rot = {});
    /// The parent of what is placed now: the current drop tower, else the tower itself.
    Transform& holder();
    GameObject* placeBlock(const Block& b, const std::string& name, float y, GameObject* mover);
    void chainCrates(GameObject& obj, const Block& b, float y);
    GameObject* placeMover(const Block& b, float y);
    void placeAdOns(const BlockSequence& sequence, float y0);
    void placeAdOn(const AdOn& a, float y0);
    void placeChest(float y);
    void placeFinishLine(float y);
};

} // namespace bb
