#include "game/levels/level_random.h"

namespace bb {

LevelRandom& levelRandom() {
    static LevelRandom r;
    return r;
}

} // namespace bb
