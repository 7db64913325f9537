#pragma once
// The behaviours that keep a world alive: drifting clouds, spinning and swaying props, rolling
// water, and the world's fog, which opens up as the ball climbs.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bb {

class Mesh;

/// Drifts sideways; far clouds faster than near ones.
class CloudMovement : public Behaviour {
  public:
    /// Units per second at a distance of 100; x is -1 or +1 from the first frame on.
    Vec3 movementSpeed;
    void Start() override;
    void Update() override;
};

/// Turns about its own x, then its own y axis.
class Rotator : public Behaviour {
  public:
    float rightSpeed = 10, upSpeed = 10; ///< degrees per second
    void Update() override;
};

/// Turns about its own axes.
class AutoRotate : public Behaviour {
  public:
    Vec3 speed{0, 48, 0}; ///< degrees per second
    void Update() override;
};

/// Rocks about its own z and x axes like a plant in the wind; each object keeps its own phase.
class Sway : public Behaviour {
  public:
    float degrees = 4;      ///< largest lean
    float frequency = 0.8f; ///< swings per second
    void Start() override;
    void Update() override;

  private:
    Vec3 rest_;
    float phase_ = 0;
};

/// Keeps its object at `offset` from the main camera (in world axes), so an effect around the
/// eye stays with it through the climb.
class FollowCamera : public Behaviour {
  public:
    Vec3 offset{0, 0, 20};
    void LateUpdate() override;
};

/// Rolls the vertices of its own copy of a flat water mesh in gentle waves.
class WaterWaves : public Behaviour {
  public:
    float height = 0.25f; ///< units, crest to rest
    float length = 9;     ///< units between crests
    float speed = 0.9f;   ///< radians per second
    void Start() override;
    void Update() override;

  private:
    // The wave is sin(x k + t) cos(0.7 z k + 0.8 t): each vertex keeps the sines and cosines of
    // its own phases, so a frame only turns the time's.
    struct Phase {
        float sinX, cosX, sinZ, cosZ;
    };
    std::shared_ptr<Mesh> mesh_;
    std::vector<Vec3> rest_;
    std::vector<Phase> phases_;
};

/// The world's fog: its colour and start on the first frame, its end easing from `fogEnd1` at
/// the bottom of the level to `fogEnd2` at the goal, so the view opens up with the climb.
class WorldScript : public Behaviour {
  public:
    /// Mixed into the palette's horizon colour by its alpha: transparent leaves the horizon's
    /// colour (far things melt into the sky), opaque replaces it (a room's own haze).
    Color fogColor = Color::clear();
    float fogStart = 30, fogEnd1 = 160, fogEnd2 = 420; ///< units from the eye
    void Start() override;
    void Update() override;

    /// The fog end for progress `p` (0 at the bottom, 1 at the goal), cubic in and out.
    static float fogEndAt(float p, float end1, float end2);
    /// The fog colour over a sky whose horizon is `horizon`.
    static Color fogColorOver(Color horizon, Color fog);
};

} // namespace bb
