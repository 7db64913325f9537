/*
 * Looks up the Random service on the current engine at each call, so no reference is cached here.
 */
#include "game/levels/level_random.h"

#include <memory>

#include "engine/random/random.h"
#include "engine/runtime/engine.h"

namespace bb {

Random& levelRandom() {
    Engine& engine = Engine::current();
    if (Random* r = engine.service<Random>()) return *r;
    return engine.setService(std::make_shared<Random>());
}

} // namespace bb
