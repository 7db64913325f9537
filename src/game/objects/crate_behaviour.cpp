#include "game/objects/crate_behaviour.h"

#include "engine/scene/game_object.h"

namespace bb {

void CrateBehaviour::destruct() {
    if (crateWhole) crateWhole->setActive(false);
    if (cratePieces) cratePieces->setActive(true);
    if (CrateBehaviour* below = belowCrate.get()) below->aboveBody = aboveBody;
    if (aboveBody)
        if (auto* above = aboveBody->getComponent<CrateBehaviour>()) above->belowCrate = belowCrate;
}

} // namespace bb
