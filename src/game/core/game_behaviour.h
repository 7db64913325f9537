#pragma once
// The scene's game controller, reduced to what the level builders write and read.
// The lifecycle (load, next, retry, second chance) is added by the game-core work; keep this
// file to the shared per-level state so that the two halves merge cleanly.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;

class GameBehaviour : public Behaviour {
public:
    /// The controller of the current scene; empty when none lives.
    static Ref<GameBehaviour> gb;

    void Awake() override;
    void OnDestroy() override;

    /// The player's cohort, read from the publisher services when the scene starts.
    std::optional<std::string> cohort;

    // ---- construction values
    float ballRadius = 0.6f;
    int decorLevelGap = 5;
    float underwaterDeathY = -5;

    // ---- lists filled by the builders; new and empty at every level load
    std::vector<Ref<GameObject>> blocks;
    std::vector<Ref<GameObject>> destructables;
    std::vector<Ref<GameObject>> chestCoins;
    std::vector<Ref<GameObject>> coins;

    // ---- scene objects the builders place and switch
    Ref<GameObject> goal, finishLine, leg1, leg2, confettiCone1, confettiCone2, portal, portalNew;
    Ref<GameObject> meadow, theChest, curCheckpoint;

    // ---- level traits
    float goalY = 0;
    bool straightCamera = false;
    bool underwater = false;
    bool annoyingRingsLevel = false;
    bool bigLevel = false;
};

} // namespace bb
