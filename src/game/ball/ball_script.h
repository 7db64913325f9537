#pragma once
// The live ball: the parts the states move (body, stick, bones, trail, flame, eyes) and the
// hooks skins override at the start and end of a jump.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace bb {

class EyeScript;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;

class BallScript : public Behaviour {
public:
    /// The last created ball.
    static Ref<BallScript> ball;

    Ref<GameObject> cylinder;
    Ref<EyeScript> eyes;
    std::vector<Ref<Transform>> bones;
    Ref<GameObject> sphere;
    Ref<Rigidbody> rBody;
    Ref<ParticleSystem> fire; ///< the flame of a perfect jump
    Ref<GameObject> shatteredBeak, beak;
    Ref<TrailRenderer> trail;
    /// Distance moved since the previous frame, units (not per second).
    float speed = 0;
    Vec3 torqueDirection{1, 0, 0};
    bool bouncing = false;

    void Awake() override;
    void Update() override;

    virtual void OnJumpStarted() {}
    virtual void OnJumpEnded() {}

    /// The body renderer's material gets `texture` (the plain ball's stripes).
    void SetTexture(std::shared_ptr<Texture> texture);
    /// The body's texture; null when none was set.
    std::shared_ptr<Texture> texture() const;
    void setTrailColors(Color start, Color end);
    void Bounce();
    void AddTorque(float s);
    /// Draws the ball's x toward the target's by `step` while the ball is moving.
    void AttractTarget(const Transform& target, float step);
    void SetPoleVisible(bool visible);
    void playFire(bool on);
    bool firePlaying() const;

private:
    Vec3 previous_;
};

class Disco : public BallScript {
public:
    Ref<GameObject> discoBeams;
    void OnJumpStarted() override;
    void OnJumpEnded() override;
};

class Spike : public BallScript {
public:
    Ref<GameObject> SpikeMesh;
    /// The spikes pulling in during a jump.
    Tween shrink;
    void OnJumpStarted() override;
    void OnJumpEnded() override;
};

class Human : public BallScript {
public:
    static Ref<Human> human;
    /// Whether the current ball is one of the human skins; the controller sets it per ball.
    static bool isHuman;
    Ref<GameObject> rightShoulder, body;
    Vec3 startPos;
    void Start() override;
};

/// Keeps the body on the stick's anchor joint.
class BallBehaviour : public Behaviour {
public:
    Ref<Transform> connectedJoint;
    void Awake() override;
    void LateUpdate() override;
};

/// The template path of the plain ball.
inline constexpr const char* kPlainBallPath = "Balls/Ball";
/// The striped texture of the plain ball: a band of `stroke` on rows 47 to 52 of 10 x 100.
std::shared_ptr<Texture> plainBallTexture(Color ball, Color stroke);

} // namespace bb
