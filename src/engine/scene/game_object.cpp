/*
 * Connects objects and components to their scene. Changes of activation, enabling and attachment
 * are stored here as flags or ownership, then handed to Scene::refresh, refreshComponent or
 * onAttached, which decide what callbacks run. Those callbacks can run before the call returns.
 */
#include "engine/scene/game_object.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}

// Runs before the members are freed, so a Ref to this object already reads empty while its
// components are being destructed.
GameObject::~GameObject() { markDestroyed(); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setLayer(int l) {
    layer_ = l;
    scene_.noteChange();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // The whole subtree is refreshed, since a child with its own flag set still changes state with
    // its ancestor.
    scene_.refresh(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set and the component stored before the scene hears of it, because onAttached
    // may run Awake at once.
    c->owner_ = this;
    components_.push_back(std::move(c));
    scene_.onAttached(*components_.back());
}

// ---- Component

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(std::string_view t) const { return owner_->compareTag(t); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!destroying_) owner_->scene().refreshComponent(*this, owner_->activeInHierarchy());
}

RoutineId Behaviour::startRoutine(Routine routine) {
    const Time& t = engine().time();
    return scene().routines().start(this, std::move(routine), t.time, t.unscaledTime);
}

void Behaviour::stopRoutine(RoutineId id) { scene().routines().stop(id); }

void Behaviour::stopAllRoutines() { scene().routines().stopAll(this); }

} // namespace bb
