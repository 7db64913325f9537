#pragma once
// The key, the lock it opens and the gate the lock swings open: the ball touches the key, which
// then rides with it; poking the lock with the key in hand opens the gate above.
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

// In their own namespace because the engine's input already names its key codes `bb::Key`.
namespace bb::puzzle {

class Gate : public Behaviour {
public:
    bool locked = true;
    /// The left and right door leaves, turning about their hinges.
    std::vector<Ref<GameObject>> doors;

    /// Swings both doors open over 0.5 s; a second call does nothing.
    void openGate();
    /// The ball's top is above the line 0.5 below the gate.
    bool isCollidingGate() const;
    void Update() override;
};

class Key : public Behaviour {
public:
    bool collected = false;
    bool used = false;
    /// Velocity of the smoothed follow, units per second.
    Vec3 curVel;

    /// Where a collected key rides relative to the ball's body.
    static constexpr Vec3 kRideOffset{0, 1, -1};

    /// Spends the key: a puff, and it hides (it still follows the ball).
    void useKey();
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

class Lock : public Behaviour {
public:
    /// The visible padlock; it shrinks away when the lock opens.
    Ref<GameObject> lockObj;
    /// Its burst plays as the gate opens.
    Ref<GameObject> spark;
    Ref<Gate> gate;
    Ref<Key> key;
    bool unlocked = false;

    /// Seconds, in unscaled time, between the poke and the gate starting to open.
    static constexpr float kOpenDelay = 0.3f;

    /// The box in front of the lock where the stick reaches it, from the lock's position.
    static constexpr float kBoxLeft = -0.8f, kBoxRight = 1.0f, kBoxBelow = -0.8f, kBoxAbove = 0.3f;
    /// The ball is in the box in front of the lock where its stick reaches it.
    bool isPoked() const;
    /// A ball at `ball` is in that box.
    bool inPokeBox(Vec3 ball) const;
    /// Still locked, and its key is with the ball: a poke from the box opens it.
    bool opensWithKey() const;
    void unlockGate();
    void Update() override;
};

/// Plays the particle effect on `go` or below it, if there is one.
void playBurst(GameObject& go);

} // namespace bb::puzzle
