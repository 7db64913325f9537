#pragma once
// Simple particles: bursts and continuous emission from a point, sphere or cone, with start
// ranges for colour, size, speed and lifetime, gravity, and a fade and shrink over life. Drawn
// as camera-facing quads or as small meshes, all of one system in one instanced call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace bb {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class EmitShape { Point, Sphere, Cone };

struct ParticleBurst {
    float time = 0; ///< seconds after play
    int count = 10;
};

struct Particle {
    Vec3 position, velocity;
    Vec3 spinAxis = Vec3::up();
    float spinSpeed = 0;   ///< degrees per second (mesh particles)
    float angle = 0;       ///< degrees
    float age = 0, lifetime = 1; ///< seconds
    float size = 1;        ///< world units
    Color color;
};

class ParticleSystem : public Component {
public:
    // ---- main
    float duration = 1;     ///< seconds of one cycle
    bool looping = false;
    bool playOnAwake = true;
    int maxParticles = 500;
    /// Positions stay in the world (true) or move with the object.
    bool worldSpace = true;
    // ---- start values, each picked at random in its range
    FloatRange startLifetime{1.0f};  ///< seconds
    FloatRange startSpeed{5.0f};     ///< units per second
    FloatRange startSize{0.3f};      ///< world units
    Color startColorA = Color::white(), startColorB = Color::white(); ///< picked between
    FloatRange startSpin{0.0f};      ///< degrees per second
    /// Multiplies 9.81 units/s^2 of downward pull.
    float gravity = 0;
    /// Fraction of speed lost per second.
    float drag = 0;
    /// Size at the end of life relative to the start.
    float endSizeScale = 1;
    /// Fades alpha to zero over the last part of life.
    bool fadeOut = true;
    // ---- emission
    float rateOverTime = 10; ///< particles per second while playing
    std::vector<ParticleBurst> bursts;
    EmitShape shape = EmitShape::Cone;
    float shapeRadius = 0.1f; ///< world units
    float coneAngle = 25;     ///< degrees off the object's +y
    // ---- look
    /// Null: camera-facing quads.
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    void play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void stop(bool clear = false);
    /// Emits `count` particles now, whether playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Fraction of emission kept (quality levels lower it).
    void setEmissionScale(float s) { emissionScale_ = s; }

    /// Advances by `dt` seconds; the render system calls it once a frame.
    void simulate(float dt);
    /// The model matrix of particle `p`, facing `cameraRotation` when drawn as a quad.
    Mat4 particleMatrix(const Particle& p, Quat cameraRotation) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float random01();
    float pick(FloatRange r) { return r.min + (r.max - r.min) * random01(); }
    void spawn();
    int scaledCount(int n) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;          // seconds since play
    float emitCarry_ = 0;     // fractional particles owed by the rate
    size_t nextBurst_ = 0;
    float emissionScale_ = 1;
    uint32_t rng_ = 0x9e3779b9u;
};

} // namespace bb
