#pragma once
// The bonus level's question marks: a chunky "?" on each side of the crate ring that bobs about
// the crates' height and glows brighter and dimmer, asking which crate holds the prize.
#include <memory>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bb {

class GameObject;
struct Material;
class Scene;

/// Bobs its object (world y = sin 3t + 2.11, x and z kept) and pulses the emission of the
/// question marks' shared material to (sin 3t + 1) / 10, t the game time.
class QuestionMovement : public Behaviour {
  public:
    void Update() override;

    /// The material every question mark shares, so they pulse as one.
    static const std::shared_ptr<Material>& sharedMaterial();
};

/// A question mark `height` units tall standing at `at` (its bob then sets the height), facing -z.
GameObject& addQuestionMark(Scene& scene, Vec3 at, float height);

} // namespace bb
