#pragma once
// Crates of a crate stack and the tower piece that rests on one.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;
class Rigidbody;

class CrateBehaviour : public Behaviour {
public:
    Ref<GameObject> crateWhole, cratePieces;
    /// The body resting directly on this crate: the next crate up or the tower.
    Ref<Rigidbody> aboveBody;
    Ref<CrateBehaviour> belowCrate;

    /// Swaps the whole crate for its pieces, wakes the body above and splices the crate out of
    /// its stack, so what rested on it now rests on the crate below; the pieces burst outward
    /// (explosion force 1000, radius 5, each with a random tumble) and fall free in the world.
    /// The links stay as they were: the broken crate is never struck again.
    void destruct();
};

/// Marks the tower that stands on a crate stack.
class DropTower : public Behaviour {};

} // namespace bb
