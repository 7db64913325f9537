#pragma once
// Components and behaviours.
//
// Lifecycle, in order: Awake when the object is first active in the hierarchy (at the end of
// instantiate for objects built from a template), OnEnable whenever it becomes active and enabled,
// Start once before its first Update or FixedUpdate, then each frame FixedUpdate (per fixed step),
// Update and LateUpdate; OnDisable when it stops being active and enabled, OnDestroy at the end of
// the frame in which it was destroyed. Inactive or disabled behaviours get no updates.
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace bb {

class Engine;
class GameObject;
class Scene;
class Transform;
class Collider;
class Behaviour;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// This component as a Behaviour, or null: the scene asks for every component it attaches,
    /// starts and removes, and a dynamic_cast there was a few per cent of building a level.
    virtual Behaviour* asBehaviour() { return nullptr; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

class Behaviour : public Component {
public:
    Behaviour* asBehaviour() final { return this; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    /// The application went to the background (`paused`) or came back from it.
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Runs the routine up to its first wait; it then resumes on later frames.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
};

} // namespace bb
