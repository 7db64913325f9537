#pragma once
// A directional light (the sun): it shines along its object's forward (+z) axis.
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace bb {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bb
