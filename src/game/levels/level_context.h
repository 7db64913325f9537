#pragma once
// One level's shared state: the lists and objects the builders fill, the goal and the current
// checkpoint, the level's traits, and the controller's way on. The builders write it; the ball,
// camera, obstacles, screens and the controller read it. It belongs to the scene, so every
// scene starts with a fresh one.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_system.h"
#include "game/rules/level_reward.h"

namespace bb {

class BallScript;
class BonusCrateMovement;
class GameObject;
class LevelFlow;
class Scene;

class LevelContext : public SceneSystem {
public:
    static constexpr int kOrder = 0; // steps nothing
    explicit LevelContext(Scene&) {}
    /// The context of `scene`, made on first use.
    static LevelContext& of(Scene& scene);

    /// The player's cohort, read from the publisher services when the scene starts.
    std::optional<std::string> cohort;
    /// The cohort's name, "" when there is none.
    std::string cohortName() const { return cohort.value_or(""); }
    bool levelGCohort() const { return cohortName().rfind("LevelG", 0) == 0; }

    /// The controller: the screens' way on and back; none while no controller lives.
    LevelFlow* flow = nullptr;
    /// The controller's object: level-wide sounds play on its source, loose coins hang under it.
    Ref<GameObject> controller;
    /// The player's ball, which the controller makes.
    Ref<BallScript> theBall;

    // ---- construction values
    int decorLevelGap = 5;
    float underwaterDeathY = -5;
    /// The reward tiers, with the coin-burst template of each.
    LevelReward levelReward;

    // ---- lists filled by the builders
    std::vector<Ref<GameObject>> blocks;
    std::vector<Ref<GameObject>> destructables;
    std::vector<Ref<GameObject>> chestCoins;
    std::vector<Ref<GameObject>> coins;

    // ---- scene objects the builders place and switch
    Ref<GameObject> goal, finishLine, leg1, leg2, confettiCone1, confettiCone2, portal, portalNew;
    Ref<GameObject> meadow, theChest, lastPokedObj;
    /// The home tower behind a chest level's chest (its doors swing open); empty elsewhere.
    Ref<GameObject> homeTower;
    /// The checkpoint the ball restarts from; it changes during play.
    Ref<GameObject> curCheckpoint;
    Ref<GameObject> skyObject, torusPS, ground;
    /// The bonus scene's ring of crates; empty elsewhere.
    Ref<BonusCrateMovement> bonusCrates;

    // ---- level traits
    float goalY = 0;
    /// Height of the ground's top surface.
    float groundY = 0;
    bool straightCamera = false;
    bool underwater = false;
    bool annoyingRingsLevel = false;
    bool bigLevel = false;
    bool bonusScene = false;
    bool homeTowerScene = false; ///< the "LV10" scene

    /// Whether this level's goal is a chest (every `decorLevelGap`-th level).
    bool chestLevel() const;
    /// The portal the ball leaves this level through.
    GameObject* exitPortal() const;
};

} // namespace bb
