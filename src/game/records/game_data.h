#pragma once
// The player's one persistent record: progress, coins, settings and home-tower state. The save
// file holds its fields in the order listed here (see docs/file-formats.md).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/math/vec.h"
#include "game/records/save_date_time.h"
#include "game/records/theme.h"

namespace bb {

struct GameData {
    int32_t level = 0;
    /// The balance at run time; the file carries it only through `coinstring`.
    mpz_class coins = 0;
    /// Decimal text of `coins`, refreshed by every save and parsed back on load.
    std::string coinstring = "0";
    /// Coins collected in the current level; never kept by the file.
    mpz_class levelCoins = 0;
    int32_t score = 0;
    int32_t curLevelScore = 0;
    int32_t bestScore = 0;
    int32_t combo = 0;
    int32_t attempt = 0;
    Vec3 lastPos;
    Vec3 lastCameraPos;
    bool secondChance = false;
    bool skip = false;
    int32_t skinID = 0;
    bool overrideColors = false;
    std::optional<Theme> overrideTheme;
    SaveDateTime levelCompletedTime = SaveDateTime::minValue();
    /// Coming scene starts that keep the low graphics quality.
    int32_t fpsChangeNum = 0;
    bool soundMuted = false;
    bool hapticsMuted = false;
    bool musicMuted = false;
    bool clickedToNewTier = false;
    bool goToBonusLevel = false;
    bool finishedShopTutorial = false;
    std::vector<int32_t> homeTowerPieceIDs;
    int32_t numHomeTowerPiecesUnlocked = 0;
    int32_t numWoodDisksDestroyed = 0;
    bool inHomeTower = false;

    /// The current record; a fresh one until the first scene start replaces it from the file.
    static GameData data;

    /// A first-run record: level 0, no coins, skin 0, every flag off, no home-tower pieces.
    static GameData fresh() { return GameData{}; }

    /// Calls `visit(name, field)` for every field in file order. `Record` is GameData or
    /// const GameData; the visitor overloads the field types used above.
    template <class Record, class Visitor>
    static void forEachField(Record& d, Visitor&& visit);

    bool operator==(const GameData&) const = default;
};

template <class Record, class Visitor>
void GameData::forEachField(Record& d, Visitor&& visit) {
    visit("level", d.level);
    visit("coins", d.coins);
    visit("coinstring", d.coinstring);
    visit("levelCoins", d.levelCoins);
    visit("score", d.score);
    visit("curLevelScore", d.curLevelScore);
    visit("bestScore", d.bestScore);
    visit("combo", d.combo);
    visit("attempt", d.attempt);
    visit("lastPos", d.lastPos);
    visit("lastCameraPos", d.lastCameraPos);
    visit("secondChance", d.secondChance);
    visit("skip", d.skip);
    visit("skinID", d.skinID);
    visit("overrideColors", d.overrideColors);
    visit("overrideTheme", d.overrideTheme);
    visit("levelCompletedTime", d.levelCompletedTime);
    visit("fpsChangeNum", d.fpsChangeNum);
    visit("soundMuted", d.soundMuted);
    visit("hapticsMuted", d.hapticsMuted);
    visit("musicMuted", d.musicMuted);
    visit("clickedToNewTier", d.clickedToNewTier);
    visit("goToBonusLevel", d.goToBonusLevel);
    visit("finishedShopTutorial", d.finishedShopTutorial);
    visit("homeTowerPieceIDs", d.homeTowerPieceIDs);
    visit("numHomeTowerPiecesUnlocked", d.numHomeTowerPiecesUnlocked);
    visit("numWoodDisksDestroyed", d.numWoodDisksDestroyed);
    visit("inHomeTower", d.inHomeTower);
}

/// The scene-start countdown of the low-quality setting: when `fpsChangeNum` > 0 it is lowered
/// by one and the record must be written at once (returns true); otherwise nothing changes.
bool consumeFpsChangeNum(GameData& record);

} // namespace bb
