#pragma once
// The side branch decoration of the structure; branches above the goal hide themselves.
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace bb {

class BranchBehaviour : public Behaviour {
public:
    /// Colour of the branch, given by the builder (which also tints its renderer).
    Color color = Color::white();

    void Update() override;
};

} // namespace bb
