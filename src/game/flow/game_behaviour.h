#pragma once
// The scene's game controller: it loads the record, makes the ball, picks the scene, world and
// palette of the level, has the builders place the level, and carries out every change between
// levels. The level's shared lists and traits live in its `LevelContext`; the screens reach the
// controller through it, as a `LevelFlow`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"
#include "game/rules/level_rules.h"
#include "game/records/theme.h"

namespace bb {

class BallScript;
class CanvasGroup;
class GameObject;
struct LevelPack;
struct Template;

class GameBehaviour : public Behaviour, public LevelFlow {
public:
    /// The controller of the current scene; empty when none lives.
    static Ref<GameBehaviour> gb;

    void Awake() override;
    void Start() override;
    /// Sets the ambient sound's loudness for the world and the ball's height.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void next() override;
    void retry() override;
    /// Re-creates the ball; `picked` has no effect.
    void SetupBall(bool picked);
    void saveState() override;
    void LoadLevel();
    void LoadLevelPack();
    /// The tower of a "LevelG" cohort's level from `levelPack`: the pack's own level of that
    /// number, else a random one.
    void buildTower();
    /// True when a ball exists and stands at least as high as the goal.
    bool IsBallPassGoal() const;

    // ---- rewarded offers, end-of-level hook and the home-tower prompt (game_behaviour_offers.cpp).
    // Every offer is granted only when its video reports completion.
    void showRV() override;
    void secondChance(bool completed);
    void SkipLevelButtonTapped() override;
    void SkipLevel(bool completed);
    /// A skin (a `Skin` value) for a video.
    void ShowUnlockSkinRewardVideo(int skin);
    void UnlockSkinWithRewardVideo(bool completed);
    void ShowCoinBonusRewardVideo() override;
    void CoinBonusWithRewardVideo(bool completed);
    void onLevelFinished() override;
    void GoToHome() override;
    void NextLevelFromTower() override;
    /// Covers the screen with black over 1 s, then calls `onComplete`.
    void FadeToBlack(std::function<void()> onComplete);
    mpz_class GetTotalCoinsWorth() const override;
    bool IsShowLevelFinishCoinBonusUI() const override;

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
    /// When not blank, this world is loaded instead of the level's own.
    std::string testingWorld;

    /// The level this controller runs: its lists, goal, checkpoint and traits.
    LevelContext& level() const;
    Theme theme;
    /// Only for "LevelG" cohorts; owned by the engine's `LevelPacks`.
    LevelPack* levelPack = nullptr;

    /// Loads the active scene again (every retry, second chance and skip is a full reload).
    void reloadActiveScene();
    /// The world loaded now (-2 before any).
    int loadedWorld() const { return worldIndex_; }

private:
    void chooseSceneAndBuild();
    void loadWorldOf(int number);
    void loadWorld(int index);
    void applyColours();

    int worldIndex_ = -2;
    bool secondChanceAtStart_ = false;
    Ref<GameObject> world_;
};

} // namespace bb
