#pragma once
// The ground under the tower: a ball that falls through the line 1.1 above it dies (or splashes
// first when the ground is water); in underwater levels only the deeper death line kills; in
// the home tower the ground bounces the ball back up instead.
#include <memory>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

class Animator;
class BallScript;
class GameObject;
class Resources;
class Scene;
struct Material;

class GroundBehaviour : public Behaviour {
  public:
    /// The ground of the current scene (the most recently created one).
    static Ref<GroundBehaviour> ground;

    /// The effect made where the ball falls into water.
    Template splash;
    /// The ground is water: the ball splashes into it.
    bool water = false;
    /// The ball body's height in the previous frame.
    float prevY = 0;

    /// Water mode: splashes instead of a plain fall, and shows the water surface instead of
    /// the solid ground.
    void setWaterMode(bool on);
    /// The ground's world y; its line lies `ground_template::kLine` above.
    float height() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void crossedGroundLine(Animator& graph, Vec3 body);
    void deathSequence(Animator& graph);
    Ref<BallScript> lastBall_;
};

namespace ground_template {
/// Resource path of the ground's template.
inline constexpr const char* kPath = "Level/ground";
/// Height of the ball body above the ground at which a falling ball counts as landed, units.
inline constexpr float kLine = 1.1f;
/// Vertical speed a home-tower bounce gives the ball, units per second.
inline constexpr float kBounceSpeed = 20;
/// The ground's y in a gameplay scene. Its visible surface lies `kSurface` higher, level with
/// the foot of the column, so a ball resting on the column (body at 1.1) keeps a margin above
/// the line that the stick's flick, dipping the body, never crosses.
inline constexpr float kHeight = -0.5f;
inline constexpr float kSurface = 0.5f;
} // namespace ground_template

/// The solid ground's material; the level tints it with the palette's ground colour.
const std::shared_ptr<Material>& groundMaterial();
/// Adds the ground's template ("Level/ground") to `resources`.
void registerGroundTemplate(Resources& resources);
/// Places the ground of `scene` from its template; null (logged) when the template is missing.
GameObject* addGround(Scene& scene);

} // namespace bb
