#pragma once
// Crates of a crate stack and the tower piece that rests on one.
// The links name the object that carries the rigid body above; physics gives it the body.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;

class CrateBehaviour : public Behaviour {
public:
    Ref<GameObject> crateWhole, cratePieces;
    /// What rests directly on this crate: the next crate up or the tower.
    Ref<GameObject> aboveBody;
    Ref<CrateBehaviour> belowCrate;

    /// Swaps the whole crate for its pieces and splices it out of its stack, so what rested on
    /// it now rests on the crate below. (Waking the body above and scattering the pieces come
    /// with the physics.)
    void destruct();
};

/// Marks the tower that stands on a crate stack.
class DropTower : public Behaviour {};

} // namespace bb
