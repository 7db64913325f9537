#pragma once
// The side branch decoration of the structure.
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace bb {

class BranchBehaviour : public Behaviour {
public:
    /// Colour of the branch's material, given by the builder.
    Color color = Color::white();
};

} // namespace bb
