/*
 * Defines the shared record and a countdown that stops at zero.
 */
#include "game/records/game_data.h"

namespace bb {

GameData GameData::data;

bool consumeFpsChangeNum(GameData& record) {
    if (record.fpsChangeNum <= 0) return false;
    --record.fpsChangeNum;
    return true;
}

} // namespace bb
