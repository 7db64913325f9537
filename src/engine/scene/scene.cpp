/*
 * Drives components through their lifecycle and frees what was destroyed. Attaching, activating
 * and enabling all end in refreshComponent, which compares the wanted state with the recorded one,
 * fires the callbacks for the difference and queues a pending Start. The update phases then walk
 * the behaviours in the order they were attached. Destruction only queues work; endOfFrame runs
 * the callbacks first and releases memory afterwards, so the raw behaviour pointers hold
 * throughout the phases. Callbacks may re-enter the scene at nearly any step, which is why loops
 * use indices, fixed bounds or moved-out queues.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"

namespace bb {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Indices are used because OnDisable and OnDestroy handlers may add objects or components and
    // reallocate these vectors.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t j = 0; j < objects_[i]->components_.size(); ++j)
            if (!objects_[i]->components_[j]->destroying_) destroyComponentNow(*objects_[i]->components_[j]);
    // Child lists hold raw pointers, so all are emptied before the first object is freed.
    for (auto& go : objects_) go->transform().children_.clear();
    objects_.clear();
    systems_.clear(); // after the objects: colliders and renderers leave their systems first
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    if (parent) go.transform().setParent(parent, false);
    return go;
}

GameObject* Scene::instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    return construct(t, parent, [&](Transform& root) {
        root.setPosition(position);
        root.setRotation(rotation);
    });
}

void Scene::build(const std::function<void(Scene&)>& builder) {
    // While the counter is above zero, refreshComponent does nothing. An instantiate inside the
    // builder therefore wakes nothing by itself; the refresh of the roots below does it once the
    // outermost count is back at zero.
    ++constructing_;
    builder(*this);
    --constructing_;
    for (GameObject* root : rootObjects()) refresh(*root);
}

GameObject* Scene::instantiate(const Template& t, Transform* parent) {
    return construct(t, parent, [](Transform&) {});
}

GameObject* Scene::construct(const Template& t, Transform* parent, const std::function<void(Transform&)>& place) {
    if (!t) {
        logError("instantiate: empty template");
        return nullptr;
    }
    ++constructing_;
    GameObject& root = t.build(*this);
    // The parent is set before the pose, because a world position can only be turned into local
    // values once the parent is known.
    root.transform().setParent(parent, false);
    place(root.transform());
    --constructing_;
    refresh(root);
    return &root;
}

void Scene::onAttached(Component& c) {
    // Registered even while inactive; the phases check the state flags on every pass, so later
    // activation needs no new registration.
    if (auto* b = c.asBehaviour()) behaviours_.push_back(b);
    refreshComponent(c, c.gameObject().activeInHierarchy());
}

void Scene::refresh(GameObject& go) {
    go.visit([this](GameObject& g) {
        bool active = g.activeInHierarchy();
        // An Awake may add components to this same object and reallocate the vector, so it is
        // indexed and its size read again each time.
        for (size_t i = 0; i < g.components_.size(); ++i) refreshComponent(*g.components_[i], active);
        return true;
    });
}

void Scene::refreshComponent(Component& c, bool active) {
    if (constructing_ > 0 || c.destroying_) return;
    // Awake depends only on the object being active: a disabled component still gets it, but no
    // OnEnable. The flag is set before the call so that a nested refresh cannot run Awake again.
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Evaluated after Awake, which may have changed enabled_. If Awake disabled the component,
    // OnEnable is skipped; if it enabled it, the nested refresh has already set enabledState_ and
    // OnEnable is not repeated.
    bool shouldRun = active && c.enabled_ && c.awoken_ && !c.destroying_;
    if (shouldRun && !c.enabledState_) {
        c.enabledState_ = true;
        c.OnEnable();
        // Enabling, disabling and enabling again before the next phase queues two entries;
        // runStarts skips the second through started_.
        if (!c.started_) pendingStart_.emplace_back(&c);
    } else if (!shouldRun && c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
    // Deactivating an object ends its routines; disabling a behaviour alone does not.
    if (!active)
        if (auto* b = c.asBehaviour()) routines_.stopAll(b);
}

void Scene::runStarts() {
    // Start may create objects that need their own Start this same phase.
    while (!pendingStart_.empty()) {
        // The batch is moved out so that a Start may append to pendingStart_ without disturbing
        // this loop; the outer loop then picks up the additions.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroying_) continue;
            if (!c->enabledState_) continue; // picked up again when it is enabled
            c->started_ = true;
            if (auto* b = c->asBehaviour()) b->Start();
        }
    }
}

void Scene::fixedUpdate(float dt) {
    runStarts();
    // The bound is fixed before the calls, since behaviours attached by a FixedUpdate are
    // appended. Nothing is removed from the list until collectDestroyed, so the indices stay
    // valid.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Destroying an object marks only the object, not its components, so its behaviours keep
        // getting updates until the end of the frame.
        if (b->enabledState_ && b->started_ && !b->destroying_) b->FixedUpdate();
    }
    for (SceneSystem* s : systemsNow()) s->fixedStep(dt);
}

void Scene::update() {
    runStarts();
    for (SceneSystem* s : systemsNow()) s->earlyUpdate();
    size_t n = behaviours_.size(); // behaviours added now wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->enabledState_ && b->started_ && !b->destroying_) b->Update();
    }
    const Time& t = engine_.time();
    // Routines resume after every Update, so they see the values this frame's updates have set.
    routines_.update(t.time, t.unscaledTime);
    for (SceneSystem* s : systemsNow()) s->update();
}

void Scene::lateUpdate() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->enabledState_ && b->started_ && !b->destroying_) b->LateUpdate();
    }
    for (SceneSystem* s : systemsNow()) s->lateUpdate();
}

void Scene::applicationPause(bool paused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour still waiting for its Start does not hear of the pause.
        if (b->enabledState_ && b->started_ && !b->destroying_) b->OnApplicationPause(paused);
    }
}

void Scene::endOfFrame() {
    const Time& t = engine_.time();
    routines_.endOfFrame(t.time, t.unscaledTime);
    for (SceneSystem* s : systemsNow()) s->endOfFrame();
    // With a delay of 2 asked at time 10, `at` is 12 and the object goes in the first frame that
    // ends at 12 or later. The reset lets the erase below drop the entry, along with those whose
    // object was freed earlier.
    for (auto& d : delayedDestroy_)
        if (d.object && t.time >= d.at) {
            destroy(*d.object);
            d.object.reset();
        }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
    // Destroying can ask for more destruction (OnDestroy handlers); loop until quiet.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Handlers add to the member queues while the moved-out batch is walked. The Ref check
        // skips objects that an earlier round has freed.
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.get()) destroyNow(*go);
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        collectDestroyed();
    }
}

void Scene::destroy(GameObject& go, float delaySeconds) {
    if (go.destroying_) return;
    if (delaySeconds > 0) {
        // The object is not marked yet: searches still find it, and an immediate destroy can
        // overtake the delay.
        delayedDestroy_.push_back({Ref<GameObject>(&go), engine_.time().time + delaySeconds});
        return;
    }
    // From here on searches skip the object and further destroy calls return early.
    go.destroying_ = true;
    pendingDestroy_.emplace_back(&go);
}

void Scene::destroy(Component& c) {
    if (c.destroying_) return;
    pendingComponentDestroy_.emplace_back(&c);
}

void Scene::destroyComponentNow(Component& c) {
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
    // Comes after OnDisable so that routines started by that handler are stopped too.
    if (auto* b = c.asBehaviour()) routines_.stopAll(b);
    c.destroying_ = true;
    // A component that never became active gets no OnDestroy, matching the Awake it never had.
    if (c.awoken_) c.OnDestroy();
}

void Scene::destroyNow(GameObject& go) {
    // A surviving parent must not keep a pointer to a child that is about to be freed.
    go.transform().detachFromParent();
    go.visit([this](GameObject& g) {
        g.destroying_ = true;
        for (size_t i = 0; i < g.components_.size(); ++i)
            if (!g.components_[i]->destroying_) destroyComponentNow(*g.components_[i]);
        return true;
    });
}

void Scene::collectDestroyed() {
    // Must come first: the test reads each behaviour, and the steps below free them.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->destroying_; });
    // Components destroyed on their own leave their object; whole objects go with theirs.
    for (auto& go : objects_)
        if (!go->destroying_)
            std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
    // Children first lose their parent links so the freed memory is never reached.
    for (auto& go : objects_)
        if (go->destroying_) {
            for (Transform* c : go->transform().children_) c->parent_ = nullptr;
            go->transform().children_.clear();
        }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->destroying_; });
}

// For "Menu/Play/Icon", each active root named "Menu" is asked for "Play/Icon"; a root without an
// active match passes the search on to the next. A plain name is looked up among all objects, in
// creation order.
GameObject* Scene::find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = name.substr(0, slash);
        for (GameObject* r : rootObjects())
            if (r->name() == head && r->activeInHierarchy())
                if (Transform* t = r->transform().find(name.substr(slash + 1)))
                    if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        return nullptr;
    }
    for (auto& go : objects_)
        if (!go->destroying_ && go->name() == name && go->activeInHierarchy()) return go.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& go : objects_)
        if (!go->destroying_ && go->tag() == tag && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->destroying_ && go->tag() == tag && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

// The result is a separate list, so callers can run callbacks that create objects while walking
// it.
std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->transform().parent() && !go->destroying_) out.push_back(go.get());
    return out;
}

// A system made during a phase (a click enabling the first canvas) joins from the next phase on.
std::vector<SceneSystem*> Scene::systemsNow() const {
    // The pointers stay valid if systems_ grows, because each system is held by its own
    // unique_ptr.
    std::vector<SceneSystem*> out;
    out.reserve(systems_.size());
    for (auto& s : systems_) out.push_back(s.system.get());
    return out;
}

void Scene::addSystem(TypeKey type, int order, std::unique_ptr<SceneSystem> s) {
    // Equal orders keep their order of arrival: adding 10 to 10, 20 places it between the two.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const SystemSlot& slot) { return o < slot.order; });
    systems_.insert(at, SystemSlot{type, order, std::move(s)});
}

} // namespace bb
