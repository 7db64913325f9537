#pragma once
// What the screens and the level's end ask of the controller: the way on, the way back, the
// offers and the two queries of the level completed screen. The controller implements it and
// hangs itself on the level's context, so the layers below it never see the controller.
#include <functional>

#include <gmpxx.h>

namespace bb {

class LevelFlow {
public:
    /// Advances to the next level (level completed).
    virtual void next() = 0;
    /// Replays the level from the start with the score reset (level failed).
    virtual void retry() = 0;
    /// Writes the record to the save file.
    virtual void saveState() = 0;
    /// End-of-level bookkeeping: the level-finished skin of one cohort.
    virtual void onLevelFinished() = 0;
    /// Second chance: a video, then the level again from the last landing.
    virtual void showRV() = 0;
    /// Skip: a video, then the next level.
    virtual void SkipLevelButtonTapped() = 0;
    /// Extra coins at the end of a level for a video; the result goes to `OnBonusCoinRVCompleted`.
    virtual void ShowCoinBonusRewardVideo() = 0;
    /// The two buttons of the prompt after a chest level: into the home tower, or on.
    virtual void GoToHome() = 0;
    virtual void NextLevelFromTower() = 0;
    /// The worth of the coins the final poke released (each coin's "worth", truncated).
    virtual mpz_class GetTotalCoinsWorth() const = 0;
    /// The level completed screen offers the coin-bonus video.
    virtual bool IsShowLevelFinishCoinBonusUI() const = 0;

    /// The one listener of a finished coin-bonus video (the level completed screen installs it).
    static std::function<void(bool completed)> OnBonusCoinRVCompleted;

protected:
    ~LevelFlow() = default;
};

} // namespace bb
