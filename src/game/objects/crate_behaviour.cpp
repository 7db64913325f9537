#include "game/objects/crate_behaviour.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace bb {

void CrateBehaviour::destruct() {
    if (crateWhole) crateWhole->setActive(false);
    if (cratePieces) cratePieces->setActive(true);
    if (aboveBody) aboveBody->wakeUp();
    if (CrateBehaviour* below = belowCrate.get()) below->aboveBody = aboveBody;
    if (aboveBody)
        if (auto* above = aboveBody->gameObject().getComponent<CrateBehaviour>()) above->belowCrate = belowCrate;
}

} // namespace bb
