#include "game/objects/crate_behaviour.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/objects/level_ball.h"
#include "game/objects/object_hooks.h"

namespace bb {

namespace {

// Everything the crate held up comes loose, up to the tower on top. A stack may stand held
// (kinematic) until then, so that nothing brushing past can shove it.
void releaseAbove(Rigidbody* body) {
    while (body) {
        body->setIsKinematic(false);
        body->wakeUp();
        auto* crate = body->gameObject().getComponent<CrateBehaviour>();
        body = crate ? crate->aboveBody.get() : nullptr;
    }
}

} // namespace

void CrateBehaviour::destruct() {
    Vec3 centre = crateWhole ? crateWhole->transform().position() : transform().position();
    if (crateWhole) crateWhole->setActive(false);
    if (cratePieces) cratePieces->setActive(true);
    releaseAbove(aboveBody.get());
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
