/*
 * Supplies the title as a string literal, so the pointer stays valid for the whole run.
 */
#include "game/rules/game_info.h"

namespace bb {

const char* gameTitle() { return "Beakball"; }

} // namespace bb
