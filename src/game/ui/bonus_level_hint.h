#pragma once
// The bonus level shows how it is played: a finger pulls down and lets go, and a caption says
// to poke a crate. It stays from the moment the level opens until the first poke lands on the
// ring, and never pauses the game.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class BonusCrateMovement;
class CanvasGroup;
class Scene;
class Text;
class Transform;

class BonusLevelHint : public Behaviour {
  public:
    Ref<BonusCrateMovement> ring;
    Ref<CanvasGroup> group;
    Ref<Text> caption;

    void Update() override;
    /// Visible at all (fading in, shown or fading out).
    bool showing() const;
};

/// The hint over `canvas` for the crate ring `ring`.
BonusLevelHint& buildBonusLevelHint(Scene& scene, Transform& canvas, BonusCrateMovement& ring);

} // namespace bb
