#include "game/objects/crate_behaviour.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/objects/level_ball.h"
#include "game/objects/object_hooks.h"

namespace bb {

namespace {

// A stack the tower holds still (kinematic, so that nothing brushing past can shove it) lets go
// of everything above the broken crate, up to the tower on top. A resting stack (the building's)
// only needs the body above woken.
void release(Rigidbody& above) {
    for (Rigidbody* body = &above; body && body->isKinematic();) {
        body->setIsKinematic(false);
        body->wakeUp();
        auto* crate = body->gameObject().getComponent<CrateBehaviour>();
        body = crate ? crate->aboveBody.get() : nullptr;
    }
    above.wakeUp();
}

} // namespace

void CrateBehaviour::destruct() {
    Vec3 centre = crateWhole ? crateWhole->transform().position() : transform().position();
    if (crateWhole) crateWhole->setActive(false);
    if (cratePieces) cratePieces->setActive(true);
    if (aboveBody) release(*aboveBody);
    if (CrateBehaviour* below = belowCrate.get()) below->aboveBody = aboveBody;
    if (aboveBody)
        if (auto* above = aboveBody->gameObject().getComponent<CrateBehaviour>())
            above->belowCrate = belowCrate;
    if (!cratePieces) return;
    for (Rigidbody* piece : cratePieces->getComponentsInChildren<Rigidbody>(true)) {
        piece->addExplosionForce(1000, centre, 5);
        piece->addRelativeTorque(randomUnitVector() * kDebrisTumble);
        piece->transform().setParent(nullptr);
        expire(piece->gameObject());
    }
}

} // namespace bb
