// The controller's rewarded offers (second chance, skip, skin, coin bonus), the end-of-level
// hook, the prompt after a chest level and the two queries of the level completed screen.
#include "game/ball/ball_keys.h"
#include "game/flow/game_behaviour.h"

#include <cmath>
#include <functional>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ball/ball_script.h"
#include "game/economy/economy_keys.h"
#include "game/records/game_data.h"
#include "game/records/save_date_time.h"
#include "game/rules/custom_cohort.h"
#include "game/services/quorbit.h"
#include "game/ui/game_view.h"
#include "game/ui/infinite_bonus_view.h"

namespace bb {

std::function<void(int)> GameBehaviour::unlockSkinForVideo;
std::function<void(int)> GameBehaviour::checkAndUnlockSkinWhenLevelFinished;

namespace {

// A video callback that reaches this controller only while it lives (the scene may have been
// replaced while the video played).
std::function<void(bool)> callbackOf(GameBehaviour& gb, void (GameBehaviour::*handler)(bool)) {
    Ref<GameBehaviour> self = &gb;
    return [self, handler](bool completed) {
        if (GameBehaviour* g = self.get()) (g->*handler)(completed);
    };
}

} // namespace

void GameBehaviour::showRV() { Quorbit::ShowRewardedVideo(callbackOf(*this, &GameBehaviour::secondChance)); }

void GameBehaviour::secondChance(bool completed) {
    // Without the video the level starts over, the score kept.
    if (completed) GameData::data.secondChance = true;
    saveState();
    reloadActiveScene();
}

namespace {
constexpr float kSkippedCoinsSeconds = 0.6f; // the counter winding back after a skip
} // namespace

void GameBehaviour::SkipLevelButtonTapped() {
    Quorbit::ShowRewardedVideo(callbackOf(*this, &GameBehaviour::SkipLevel));
}

void GameBehaviour::SkipLevel(bool completed) {
    if (!completed) return;
    GameData& d = GameData::data;
    Quorbit::OnGameFinished(0);
    d.level = saturatingAdd(d.level, 1);
    d.levelCompletedTime = SaveDateTime::now();
    d.skip = false;
    saveState();
    // A bonus level redirects itself to its scene when it loads.
    GameView* hud = GameView::instance.get();
    if (d.levelCoins <= 0 || !hud) return reloadActiveScene();
    // The attempt's coins are not kept: the counter winds back before the next level.
    Ref<GameBehaviour> self = this;
    hud->CountCoinsDown(d.coins + d.levelCoins, d.coins, kSkippedCoinsSeconds, [self] {
        if (GameBehaviour* g = self.get()) g->reloadActiveScene();
    });
}

void GameBehaviour::ShowUnlockSkinRewardVideo(int skin) {
    targetVideoUnlockSkin = skin;
    Quorbit::ShowRewardedVideo(callbackOf(*this, &GameBehaviour::UnlockSkinWithRewardVideo));
}

void GameBehaviour::UnlockSkinWithRewardVideo(bool completed) {
    if (completed && unlockSkinForVideo) unlockSkinForVideo(targetVideoUnlockSkin);
    targetVideoUnlockSkin = 0;
}

void GameBehaviour::ShowCoinBonusRewardVideo() {
    Quorbit::ShowRewardedVideo(callbackOf(*this, &GameBehaviour::CoinBonusWithRewardVideo));
}

void GameBehaviour::CoinBonusWithRewardVideo(bool completed) {
    if (OnBonusCoinRVCompleted) OnBonusCoinRVCompleted(completed);
}

void GameBehaviour::onLevelFinished() {
    if (CustomCohort::CheckCohort(CustomCohortType::AdditionSkins02, level().cohort) &&
        checkAndUnlockSkinWhenLevelFinished)
        checkAndUnlockSkinWhenLevelFinished(GameData::data.level);
}

namespace {

void fadePromptOut(CanvasGroup* prompt) {
    if (!prompt) return;
    prompt->interactable = false;
    prompt->blocksRaycasts = false;
    tween::alpha(
        *prompt, prompt->alpha, [prompt](float a) { prompt->alpha = a; }, 0, 0.3f);
}

} // namespace

void GameBehaviour::GoToHome() {
    fadePromptOut(enterHomeTowerPrompt.get());
    if (Animator* a = level().theBall ? level().theBall->gameObject().getComponent<Animator>() : nullptr) {
        a->setTrigger(ball_param::shortTower);
        a->setTrigger(ball_param::rollForward);
    }
}

void GameBehaviour::NextLevelFromTower() {
    fadePromptOut(enterHomeTowerPrompt.get());
    // The chest's coins went into the level's; passing the tower by must not lose them.
    GameData::data.coins += GameData::data.levelCoins;
    GameData::data.levelCoins = 0;
    Ref<GameBehaviour> self = this;
    FadeToBlack([self] {
        if (GameBehaviour* g = self.get()) g->next();
    });
}

void GameBehaviour::FadeToBlack(std::function<void()> onComplete) {
    if (InfiniteBonusView* overlay = InfiniteBonusView::instance.get()) overlay->active = false;
    GameObject* screen =
        blackScreen ? scene().instantiate(*blackScreen, Vec3::zero(), Quat::identity()) : nullptr;
    Image* image = screen ? screen->getComponentInChildren<Image>(true) : nullptr;
    if (!image) {
        // Nothing to fade with: go on at once rather than stall the game.
        logWarning("no black screen to fade with");
        if (onComplete) onComplete();
        return;
    }
    Color from = image->color;
    tween::color(
        *image, from, [image](Color c) { image->color = c; }, Color(0, 0, 0, 1), 1.0f)
        .onComplete(std::move(onComplete));
}

// Unbounded: from the seventh reward tier on, a level's coins are worth more than 32 bits hold.
mpz_class GameBehaviour::GetTotalCoinsWorth() const {
    mpz_class total = 0;
    for (const Ref<GameObject>& coin : level().coins)
        if (Animator* a = coin ? coin->getComponent<Animator>() : nullptr)
            total += mpz_class(std::trunc(double(a->getFloat(coin_param::worth))));
    return total;
}

bool GameBehaviour::IsShowLevelFinishCoinBonusUI() const {
    return CustomCohort::GetLevelFinishCoinBonusRatio(level().cohort) > 1 && level().lastPokedObj &&
           Quorbit::IsRewardedVideoAvailable();
}

} // namespace bb
