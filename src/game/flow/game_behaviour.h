#pragma once
// The scene's game controller: it loads the record, makes the ball, picks the scene, world and
// palette of the level, has the builders place the level, and carries out every change between
// levels. It also holds the per-level lists and references the ball, obstacles and screens share.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/rules/level_reward.h"
#include "game/rules/theme.h"

namespace bb {

class BallScript;
class BonusCrateMovement;
class CanvasGroup;
class GameObject;
struct LevelPack;
struct Template;

/// The world themes, in the order the level number cycles through them.
enum class MoreWorlds {
    CandyWorldHard,
    ForestWorld,
    WinterWorld,
    WaterWorld,
    InHouseWorld,
    SeaWorld,
    SciFiWorld,
    DesertWorld,
    CandyHouseWorld,
    SamuraiWorld,
    SciFiHouseWorld,
};
inline constexpr int kWorldCount = 11;
const char* worldName(int index);

// ---- the level-number rules
inline bool isBonusLevel(int level) { return level % 10 == 4; }
inline bool resumesInHomeTower(int level, bool inHomeTower) { return inHomeTower && level % 10 == 9; }
/// ((level + 1) / palettes) % worlds.
int worldIndex(int level);
/// The two sky colours of a level: the sky colour on top, a paler one toward the horizon.
struct SkyColors {
    Color top, bottom;
};
SkyColors skyColors(Color sky);
/// Texts over the palette drawn black instead of white.
inline bool blackScoreTexts(int level) { return level % 10 == 7; }
bool isBonusSceneName(const std::string& name);

class GameBehaviour : public Behaviour {
public:
    /// The controller of the current scene; empty when none lives.
    static Ref<GameBehaviour> gb;

    void Awake() override;
    void Start() override;
    /// Sets the ambient sound's loudness for the world and the ball's height.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Advances to the next level (level completed).
    void next();
    /// Replays the level from the start with the score reset (level failed).
    void retry();
    /// Re-creates the ball; `picked` has no effect.
    void SetupBall(bool picked);
    /// Writes the record to the save file.
    void saveState();
    void LoadLevel();
    void LoadLevelPack();
    /// The tower of a "LevelG" cohort's level from `levelPack`: the pack's own level of that
    /// number, else a random one.
    void buildTower();
    /// True when a ball exists and stands at least as high as the goal.
    bool IsBallPassGoal() const;

    // ---- rewarded offers, end-of-level hook and the home-tower prompt (game_behaviour_offers.cpp).
    // Every offer is granted only when its video reports completion.
    /// Second chance: a video, then the level again from the last landing.
    void showRV();
    void secondChance(bool completed);
    /// Skip: a video, then the next level.
    void SkipLevelButtonTapped();
    void SkipLevel(bool completed);
    /// A skin (a `Skin` value) for a video.
    void ShowUnlockSkinRewardVideo(int skin);
    void UnlockSkinWithRewardVideo(bool completed);
    /// Extra coins at the end of a level for a video; the result goes to `OnBonusCoinRVCompleted`.
    void ShowCoinBonusRewardVideo();
    void CoinBonusWithRewardVideo(bool completed);
    /// End-of-level bookkeeping: the level-finished skin of one cohort.
    void onLevelFinished();
    /// The two buttons of the prompt after a chest level: into the home tower, or on.
    void GoToHome();
    void NextLevelFromTower();
    /// Covers the screen with black over 1 s, then calls `onComplete`.
    void FadeToBlack(std::function<void()> onComplete);
    /// The worth of the coins the final poke released (each coin's "worth", truncated).
    mpz_class GetTotalCoinsWorth() const;
    /// The level completed screen offers the coin-bonus video.
    bool IsShowLevelFinishCoinBonusUI() const;

    /// The one listener of a finished coin-bonus video (the level completed screen installs it).
    static std::function<void(bool completed)> OnBonusCoinRVCompleted;
    /// What the shop does with a skin a video paid for, and its level-finished skin check;
    /// empty while no shop is installed.
    static std::function<void(int skin)> unlockSkinForVideo;
    static std::function<void(int level)> checkAndUnlockSkinWhenLevelFinished;

    /// The skin whose video is playing; 0 (`Ball`) when none.
    int targetVideoUnlockSkin = 0;
    /// A full-screen black image that `FadeToBlack` copies.
    const Template* blackScreen = nullptr;
    /// The prompt after a chest level, with its two buttons.
    Ref<CanvasGroup> enterHomeTowerPrompt;

    /// The player's cohort, read from the publisher services when the scene starts.
    std::optional<std::string> cohort;

    // ---- construction values
    float ballRadius = 0.6f;
    int decorLevelGap = 5;
    float underwaterDeathY = -5;
    /// When not blank, this world is loaded instead of the level's own.
    std::string testingWorld;

    // ---- run-time state
    Theme theme;
    /// The reward tiers, with the coin-burst template of each.
    LevelReward levelReward;
    Ref<BallScript> theBall;
    /// Only for "LevelG" cohorts; owned by the engine's `LevelPacks`.
    LevelPack* levelPack = nullptr;
    bool started = false, hasPoked = false, lastPoke = false;
    int jumpType = 0;
    int nextBlock = 0, nextDestructable = 0;

    // ---- lists filled by the builders; new and empty at every level load
    std::vector<Ref<GameObject>> blocks;
    std::vector<Ref<GameObject>> destructables;
    std::vector<Ref<GameObject>> chestCoins;
    std::vector<Ref<GameObject>> coins;

    // ---- scene objects the builders place and switch
    Ref<GameObject> goal, finishLine, leg1, leg2, confettiCone1, confettiCone2, portal, portalNew;
    Ref<GameObject> meadow, theChest, curCheckpoint, lastPokedObj;
    Ref<GameObject> skyObject, torusPS, ground;
    /// The bonus scene's ring of crates; empty elsewhere.
    Ref<BonusCrateMovement> bonusCrates;

    // ---- level traits
    float goalY = 0;
    bool straightCamera = false;
    bool underwater = false;
    bool annoyingRingsLevel = false;
    bool bigLevel = false;

    /// Loads the active scene again (every retry, second chance and skip is a full reload).
    void reloadActiveScene();
    /// The world loaded now (-2 before any).
    int loadedWorld() const { return worldIndex_; }

private:
    void chooseSceneAndBuild();
    void loadWorldOf(int level);
    void loadWorld(int index);
    void applyColours();

    int worldIndex_ = -2;
    bool secondChanceAtStart_ = false;
    Ref<GameObject> world_;
};

} // namespace bb
