#pragma once
// The live ball: the parts the states move (body, stick, bones, trail, flame, eyes), the skin it
// wears, and the virtual methods through which a skin does what only it does (the states call
// them and never ask which skin is on).
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/math/quat.h"
#include "engine/tween/tween.h"
#include "game/rules/skins.h"

namespace bb {

class Animator;
class BallStage;
class EyeScript;
class HumanRig;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
struct FloorQuery;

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

    /// The skin worn; the plain ball's until the set-up says otherwise.
    const SkinInfo* skin = &skinInfo(Skin::Ball);
    /// Any skin but the plain ball: a new touch starts the bend from straight.
    bool dressed() const { return skin->pose != BodyPose::Rolled; }

    /// The ball has gone through the exit portal: its body, the face on it and the stick are hidden.
    void HideBody();

    virtual void OnJumpStarted() {}
    virtual void OnJumpEnded() {}
    /// Every frame of a flight.
    virtual void OnFlight() {}
    /// The stick went into a block (not a crate, metal or death block).
    virtual void OnPoked() {}
    /// Placed at the start of `level`.
    virtual void PlaceForLevel(int) {}
    /// The body hangs from the stick on a rig of its own instead of sitting on its end.
    virtual bool hangsFromStick() const { return false; }
    /// The stick's wobble when it goes in, from the tap's own `magnitude`.
    virtual float startingWobble(float magnitude, BallStage&) { return magnitude; }
    /// Poses the body for a bend of `targetAngle` degrees; `rest` is its rotation when the stick
    /// went in, `floor` what keeps the stick's root out of the floor.
    virtual void PoseBody(float targetAngle, Quat rest, const FloorQuery& floor);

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

/// The human skins: a rig with its own state machine on the body, hanging from the stick (its
/// template leaves the body's `connectedJoint` empty), upside down on some levels.
class Human : public BallScript {
public:
    static Ref<Human> human;
    Ref<GameObject> rightShoulder, body;
    Vec3 startPos;
    void Start() override;
    void OnJumpStarted() override;
    void OnFlight() override;
    void OnPoked() override;
    void PlaceForLevel(int level) override;
    bool hangsFromStick() const override { return true; }
    float startingWobble(float magnitude, BallStage& stage) override;
    void PoseBody(float targetAngle, Quat rest, const FloorQuery& floor) override;

private:
    Animator* rig() const;
    HumanRig* figure() const;
};

/// Keeps the body on the stick's anchor joint (when it has one).
class BallBehaviour : public Behaviour {
public:
    Ref<Transform> connectedJoint;
    void Awake() override;
    void LateUpdate() override;
};

/// The striped texture of the plain ball: a band of `stroke` on rows 47 to 52 of 10 x 100.
std::shared_ptr<Texture> plainBallTexture(Color ball, Color stroke);

} // namespace bb
