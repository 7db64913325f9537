#pragma once
// The one object of the loader scene: on its first frame it opens the gameplay scene.
#include "engine/scene/component.h"

namespace bb {

class SceneLoader : public Behaviour {
public:
    void Start() override;
};

} // namespace bb
