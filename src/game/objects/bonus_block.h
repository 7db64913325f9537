#pragma once
// One block of the coin column above the goal.
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;

class BonusBlock : public Behaviour {
public:
    /// The visible cube; its scale is the block's size.
    Ref<GameObject> cube;
    int numCoins = 0;
    Color blockColor;
};

} // namespace bb
