/*
 * Builds tweens and hands them to the scene's TweenSystem. Value tweens go through value, which
 * wraps a getter and a setter in a ValueTween, and launch, which stamps the owner and duration on
 * it. The getter isn't called while building: captureStart calls it when the tween starts, and
 * apply then writes through the setter. Delayed calls use a plain TweenCore, whose apply does
 * nothing, and rely on its delay and onComplete.
 */
#include "engine/tween/tweens.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"

namespace bb::tween {
namespace {

// A value of type T driven from its start (read at the first step) by start + delta * amount.
template <class T> class ValueTween : public TweenCore {
  public:
    std::function<T()> get;
    std::function<void(T)> set;
    T end{};
    /// Turns start and end into the delta to run through; plain difference when empty.
    std::function<T(T, T)> deltaOf;

  protected:
    void captureStart() override {
        start_ = get();
        // With start 2 and end 5 the delta is 3; a relative tween aims at 2 + 5 = 7, so its delta
        // is 5.
        T to = relative ? start_ + end : end;
        delta_ = deltaOf ? deltaOf(start_, to) : to - start_;
    }
    // The amount may leave 0..1 on back and elastic curves or with Incremental loops: start 2,
    // delta 3 and amount 2 write 8.
    void apply(float amount) override { set(start_ + delta_ * amount); }

  private:
    T start_{};
    T delta_{};
};

Tween launch(const Owner& owner, std::shared_ptr<TweenCore> core, float duration) {
    core->target = owner.target;
    core->duration = duration;
    return owner.scene->system<TweenSystem>().add(std::move(core));
}

template <class T>
Tween value(const Owner& owner, std::function<T()> get, std::function<void(T)> set, T to, float duration,
            std::function<T(T, T)> deltaOf = {}) {
    auto core = std::make_shared<ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = to;
    core->deltaOf = std::move(deltaOf);
    return launch(owner, std::move(core), duration);
}

// The transform outlives every step of its tweens (a tween with a dead target is dropped first).
Tween axis(Transform& t, int i, bool local, float to, float duration) {
    Transform* p = &t;
    auto get = [p, i, local] { return (local ? p->localPosition() : p->position())[i]; };
    auto set = [p, i, local](float v) {
        // Reads the whole position again at each step and replaces one component, so moveX and
        // moveY running together don't undo each other.
        Vec3 pos = local ? p->localPosition() : p->position();
        pos[i] = v;
        local ? p->setLocalPosition(pos) : p->setPosition(pos);
    };
    return value<float>(t, get, set, to, duration);
}

std::function<Vec3(Vec3, Vec3)> rotationDelta(RotateMode mode) {
    // An empty function makes captureStart use the plain difference, so 0 to 720 turns twice. With
    // Fast, 350 to 10 runs by +20 up to 370 instead of back by 340.
    if (mode == RotateMode::Beyond360) return {};
    return [](Vec3 from, Vec3 to) {
        return Vec3{deltaAngle(from.x, to.x), deltaAngle(from.y, to.y), deltaAngle(from.z, to.z)};
    };
}

} // namespace

// The key is the address of the object passed, so ending a transform's tweens leaves those owned
// by another component running.
Owner::Owner(Transform& t) : target{&t, t.lifeToken()}, scene(&t.gameObject().scene()) {}
Owner::Owner(Component& c) : target{&c, c.lifeToken()}, scene(&c.scene()) {}
Owner::Owner(GameObject& g) : target{&g, g.lifeToken()}, scene(&g.scene()) {}

Tween move(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return value<Vec3>(
        t, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to, duration);
}
Tween moveX(Transform& t, float to, float duration) { return axis(t, 0, false, to, duration); }
Tween moveY(Transform& t, float to, float duration) { return axis(t, 1, false, to, duration); }
Tween moveZ(Transform& t, float to, float duration) { return axis(t, 2, false, to, duration); }

Tween localMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return value<Vec3>(
        t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, duration);
}
Tween localMoveX(Transform& t, float to, float duration) { return axis(t, 0, true, to, duration); }
Tween localMoveY(Transform& t, float to, float duration) { return axis(t, 1, true, to, duration); }
Tween localMoveZ(Transform& t, float to, float duration) { return axis(t, 2, true, to, duration); }

// With setRelative, the offset still passes through the mode's delta: under Fast a relative 360
// comes out as no turn, while Beyond360 keeps the full turn.
Tween rotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    Transform* p = &t;
    return value<Vec3>(
        t, [p] { return p->eulerAngles(); }, [p](Vec3 v) { p->setEulerAngles(v); }, to, duration,
        rotationDelta(mode));
}

Tween localRotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
    Transform* p = &t;
    return value<Vec3>(
        t, [p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->setLocalEulerAngles(v); }, to, duration,
        rotationDelta(mode));
}

Tween scale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return value<Vec3>(
        t, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, duration);
}
Tween scale(Transform& t, float uniformTo, float duration) {
    return scale(t, Vec3::one() * uniformTo, duration);
}

Tween to(Owner owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return value<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween to(Owner owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return value<Vec3>(owner, std::move(get), std::move(set), to, duration);
}

Tween to(Owner owner, float& v, float to, float duration) {
    // Keeps the address, so v must not move while the tween runs, as an element of a growing
    // std::vector could.
    float* p = &v;
    return value<float>(
        owner, [p] { return *p; }, [p](float x) { *p = x; }, to, duration);
}

Tween color(Owner owner, Color from, std::function<void(Color)> set, Color to, float duration) {
    // The start is the fixed value given here, not one read from the target, and nothing is
    // written before the delay has passed.
    return value<Color>(
        owner, [from] { return from; }, std::move(set), to, duration);
}

Tween alpha(Owner owner, float from, std::function<void(float)> set, float to, float duration) {
    return value<float>(
        owner, [from] { return from; }, std::move(set), to, duration);
}

// With duration 0 the one loop ends on the same step that uses up the delay, and that runs f. Even
// for 0 seconds f waits for a step of the system and isn't called from here.
Tween delayedCall(Owner owner, float seconds, std::function<void()> f) {
    auto core = std::make_shared<TweenCore>();
    core->delay = seconds;
    core->onComplete = std::move(f);
    return launch(owner, std::move(core), 0);
}

Tween delayedCall(Scene& scene, float seconds, std::function<void()> f) {
    auto core = std::make_shared<TweenCore>();
    core->delay = seconds;
    core->onComplete = std::move(f);
    return scene.system<TweenSystem>().add(std::move(core));
}

int killTweensOf(Owner owner, bool complete) {
    auto* system = owner.scene->findSystem<TweenSystem>();
    return system ? system->killTweensOf(owner.target.key, complete) : 0;
}

} // namespace bb::tween
