#pragma once
// The generator of the hand-designed levels.
//
// Sections: templates and references (set by the scene) | per-level state | column primitives
// (building.cpp) | obstacles and drop towers (building_obstacles.cpp) | the catalogue
// (building_catalogue.cpp) | selection and the common finishing (building_selection.cpp).
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/random/random.h"
#include "engine/math/quat.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/objects/tree_log.h"

namespace bb {

class CoinBehaviour;
struct Material;
class GameBehaviour;
namespace puzzle {
class Gate;
class Key;
class Lock;
} // namespace puzzle
class Transform;

class Building : public Behaviour {
public:
    /// The most recently created building.
    static Ref<Building> instance;

    void Awake() override;
    void OnDestroy() override;

    // ---- templates (null when the scene lacks one: the placement is logged and skipped)
    std::vector<const Template*> blocks;
    std::array<const Template*, 2> branch{};
    const Template *checkpoint = nullptr, *destructable = nullptr, *metal = nullptr, *deathMetal = nullptr;
    const Template *target = nullptr, *movingBlock = nullptr, *wallTemplate = nullptr;
    const Template *coinTemplate = nullptr, *movingCoinTemplate = nullptr;
    const Template *bonusBlockTemplate = nullptr, *chestTemplate = nullptr, *checkpointTorusTemplate = nullptr;
    const Template *homeTowerTemplate = nullptr, *homeTowerTemplateShorter = nullptr;
    const Template *crateTemplate = nullptr, *dropTowerTemplate = nullptr;
    const Template *wheelTemplate = nullptr, *ovalWheelTemplate = nullptr, *trickyWheelTemplate = nullptr;
    const Template *ringTemplate = nullptr, *ringRotateTemplate = nullptr;
    const Template *keyTemplate = nullptr, *gateTemplate = nullptr, *lockTemplate = nullptr;
    const Template *goalCube = nullptr, *rotTreeTrapTemplate = nullptr, *chestCoinTemplate = nullptr;
    /// In-level coin template per reward tier; generateLevel picks the level's own.
    std::vector<const Template*> levelCoinTemplates;

    // ---- scene references
    /// The material the structure's blocks share; its colour is set per level.
    std::shared_ptr<Material> buildingMat;
    Ref<GameObject> giftPlatform;
    /// The last drop tower placed. A fresh scene has none: attaching to none keeps an object
    /// at the scene root where it already stands.
    Ref<GameObject> finalTowerSegment;
    Ref<GameObject> homeTowerInstance;

    // ---- per-level state
    float height = 0;
    float maxY = 0;
    float branchx = 3;
    bool noBranch = false;
    bool regularBranch = false;
    Vec3 branchOffset{};
    float bonusY = 0;
    /// The boss banner and its "tricky" variant (shown by the HUD).
    bool bossLevel = false, trickyLevel = false;
    /// Layout built last by generateLevel; -1 before any.
    int builtLayout = -1;

    /// A uniformly chosen ordinary block template (each read draws again).
    const Template* block();

    // ---- column primitives
    void generateBase(float startY, float endY, float size = 2.5f, float x = 0, float z = 6);
    void generateBasePieceByPiece(float startY, float endY, float size = 2.5f, float x = 0, float z = 6);
    void generateMovingBase(float startY, float endY, float offset = 0, float xOffset = 0, float xSize = 2.5f);
    void generateMetal(float y, float metalHeight, float size = 3);
    void generateDeathMetal(float y, float metalHeight, float size = 3);
    void generateMetals(float startY, float endY, float randMin, float randMax, float metalHeight, float size = 3,
                        float z = 6);
    void generateMetalsAndDeathMetals(float startY, float endY, float randMin, float randMax, float metalHeight,
                                      float size = 3, float z = 6);
    void generateTarget(float y, float x = 0, float z = 6);
    void generateTargets(float startY, float endY, float randMin, float randMax);
    void generateMetalAndTargets(float startY, float endY, float randMin, float randMax);
    void generateCheckpoint(float y);
    void generateDestructable(float y);
    void generateDestructables(float startY, float endY);
    void generateWall(float y, float xSize);
    void generateObject(const Template* t, float startY, float endY, float gap, float x);
    void generateObject(const Template* t, Vec3 pos);
    void generateMovingCoins(float startY, float endY, float x);
    void SetCoinValue(CoinBehaviour& coin);
    void generateBranches();

    // ---- obstacles and drop towers
    void generateWheel(Vec3 pos, float speed, float size);
    void generateTrickyWheel(Vec3 pos, float speed, float size);
    void generateOvalWheel(Vec3 pos, float speed, float size);
    void generateStillRings(float startY, float endY, float z);
    void generateMovingRings(float startY, float endY, bool alternating, bool randomOffset, float gap);
    void generateRotatingRings(float startY, float ceiling, int ringNum, float gap, float rotateYDegree,
                               float rotateSpeed);
    puzzle::Key* generateKey(float x, float y);
    puzzle::Gate* generateGate(float x, float y);
    puzzle::Lock* generateLock(float x, float y);
    void generateGoalCube(float y, float x);
    void generateDropTower(float crateStartY, float crateEndY, float towerEndY, int towerType);
    void generateVaryingDropTower(float crateStartY, float crateEndY, float towerEndY, int mode, int towerType);
    TreeLog* createTreeLog(float y, int h, int branchCount, float startAngle, float angleInterval, float rotateSpeed,
                           TreeLogCollisionType collisionType, bool destroyWhenPoke, bool destroyWhenBallPass);
    void generateTreeLog(int startY, int endY, int branchCount, int logHeight, float angleInterval, float angleOffsets,
                         float rotateSpeed, TreeLogCollisionType collisionType, bool destroyWhenPoke,
                         bool destroyWhenBallPass);

    // ---- selection, catalogue and finishing
    void SetupLevel();
    void generateLevel(int layout);
    bool IsManualLevel(int uniqueLevels, int level) const;
    bool IsValidLevel(int nextLevel) const;
    int GetRandomLevel(int levelRangeLimit);
    int SpreadOutUniqueLevels(int uniqueLevels, int level);
    /// Whether the catalogue has an entry of its own for `layout` (else the default builds).
    static bool hasCatalogueEntry(int layout);

    /// The palette's tree colour of `level`, or of the persisted override theme.
    static Color treeColor(int level);

    /// Copies `t` as an object placed from the builder field `source`; null (logged) without a template.
    GameObject* place(const Template* t, std::string_view source, Vec3 pos, Quat rot = {}, Transform* parent = nullptr);

private:
    struct Finishing {
        float S = 0, U = 0;
        bool keep = false;
    };
    GameBehaviour& gb() const;
    void addToBlocks(GameObject& go);
    /// False (logged) when a column's step could be zero or negative, which would never end.
    static bool steps(float smallestStep, const char* primitive);
    /// The name of the field holding `t`, for objects placed through generateObject.
    std::string_view fieldOf(const Template* t) const;
    GameObject* placeMetal(const Template* t, std::string_view source, float y, float metalHeight, float size, float z);
    GameObject* placeDropTowerPieces(GameObject& tower, float fromY, float towerEndY, int towerType);
    void linkCrate(GameObject& crate, GameObject*& previous);
    void restOnStack(GameObject& tower, GameObject* topCrate);
    void placeMovingCoin(float x, float y);
    void pathTower(float top, float length, float curviness, float width);
    void runCatalogueEntry(int layout, Finishing& f);
    void finishLevel(const Finishing& f);
    void stackBonusColumn(const Finishing& f, bool attachToTower);
    int rewardIndex() const;
    bool decorationStage() const;
};

} // namespace bb
