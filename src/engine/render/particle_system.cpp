/*
 * Emits particles into one vector and ages, moves and removes them there. play() rewinds the clock
 * and sorts the bursts, which simulate() walks with a single index, so a burst added later needs
 * another play() to fall into order. Emission comes before motion, so newborn particles already
 * move in their first step, and stop() ends the emission while simulate() goes on moving what is
 * left.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

// Seeding comes before play(). The low bit is forced on because a xorshift state of zero would
// stay zero.
void ParticleSystem::Awake() {
    // Each system gets its own sequence so that two bursts side by side differ.
    rng_ = uint32_t(instanceId() * 2654435761u) | 1u;
    if (playOnAwake) play();
}

void ParticleSystem::OnEnable() { RenderSystem::of(scene()).add(this); }
void ParticleSystem::OnDisable() { RenderSystem::of(scene()).remove(this); }

void ParticleSystem::play() {
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    std::sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// The final shift keeps 24 bits, which a float holds exactly, so results lie in [0, 1) and never
// round up to 1.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

// Rounds to nearest but keeps at least one: at scale 0.25 a burst of 10 gives 3, and a burst of 1
// still gives 1.
int ParticleSystem::scaledCount(int n) const { return n <= 0 ? 0 : std::max(1, int(std::lround(float(n) * emissionScale_))); }

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    Vec3 dir{0, 1, 0}, offset{};
    if (shape == EmitShape::Sphere) {
        Vec3 v;
        // Draws again until the point falls inside the unit ball, which spreads points evenly;
        // near-zero vectors are redrawn because they have no usable direction.
        do v = Vec3(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
        while (v.sqrMagnitude() > 1 || v.sqrMagnitude() < 1e-4f);
        dir = v.normalized();
        offset = v * shapeRadius;
    } else if (shape == EmitShape::Cone) {
        // The square root makes up for rings growing with their radius, so particles don't crowd
        // the axis. Direction and offset share phi, so a particle leans outward from where it
        // starts.
        float a = coneAngle * kDeg2Rad * std::sqrt(random01()), phi = 2 * kPi * random01();
        dir = {std::sin(a) * std::cos(phi), std::cos(a), std::sin(a) * std::sin(phi)};
        float r = shapeRadius * std::sqrt(random01());
        offset = {r * std::cos(phi), 0, r * std::sin(phi)};
    }
    Particle p;
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.transformPoint(offset);
        p.velocity = t.rotation() * dir * pick(startSpeed);
    } else {
        p.position = offset;
        p.velocity = dir * pick(startSpeed);
    }
    // The floor keeps age / lifetime finite.
    p.lifetime = std::max(pick(startLifetime), 1e-3f);
    p.size = pick(startSize);
    p.color = lerp(startColorA, startColorB, random01());
    p.spinSpeed = pick(startSpin);
    p.angle = random01() * 360;
    p.spinAxis = Vec3(random01() - 0.5f, random01() - 0.5f, random01() - 0.5f).normalized();
    if (p.spinAxis.sqrMagnitude() < 0.5f) p.spinAxis = Vec3::up();
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        time_ += dt;
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
            emit(scaledCount(bursts[nextBurst_].count));
        // At rate 10 and 60 steps a second each step owes 0.167, so a particle appears about every
        // sixth step.
        emitCarry_ += rateOverTime * emissionScale_ * dt;
        int n = int(emitCarry_);
        emitCarry_ -= float(n);
        emit(n);
        if (time_ >= duration) {
            if (looping) {
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
                while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < time_) ++nextBurst_;
            } else {
                playing_ = false;
            }
        }
    }
    Vec3 pull{0, -9.81f * gravity * dt, 0};
    // Clamped so that a long step stops a particle instead of reversing it.
    float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spinSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Mat4 ParticleSystem::particleMatrix(const Particle& p, Quat cameraRotation) const {
    float life = clamp01(p.age / p.lifetime);
    float size = p.size * lerp(1.0f, endSizeScale, life);
    Quat rot = mesh ? Quat::angleAxis(p.angle, p.spinAxis) : cameraRotation * Quat::angleAxis(p.angle, Vec3::forward());
    Mat4 m = Mat4::trs(p.position, rot, Vec3(size, size, size));
    return worldSpace ? m : transform().localToWorldMatrix() * m;
}

} // namespace bb
