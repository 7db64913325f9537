#include "game/core/game_behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

Ref<GameBehaviour> GameBehaviour::gb;

void GameBehaviour::Awake() {
    // Scenes replace each other, so an older live controller is a leftover.
    if (GameBehaviour* old = gb.get(); old && old != this) scene().destroy(old->gameObject());
    gb = this;
}

void GameBehaviour::OnDestroy() {
    if (gb.get() == this) gb.reset();
}

} // namespace bb
