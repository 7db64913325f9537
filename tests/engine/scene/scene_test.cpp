/*
 * Follows objects, components and scenes through an engine's frames and checks when things take
 * effect. Probes append their callbacks to one global list, which the tests compare with the
 * expected sequence and clear between steps. Destruction and scene loads are requested at once but
 * carried out at the end of a frame, so many tests check both before and after a frame. Later
 * tests cover lookup, transforms, the persistent scene and the fixed-step clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

using namespace bb;

namespace {

// Global so that callbacks can still be recorded while their component is being destroyed. The
// fixture empties it before each test.
std::vector<std::string> calls;

// Records each callback with its own id, so that the order between several objects can be compared
// as well.
struct Probe : Behaviour {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

struct SceneFixture : ::testing::Test {
    Engine engine;
    SceneFixture() {
        calls.clear();
        engine.scenes().registerScene("empty", [](Scene&) {});
        // The marker object shows that this builder has run, beyond the scene's name having
        // changed.
        engine.scenes().registerScene("other", [](Scene& s) { s.createObject("marker"); });
        engine.scenes().loadSceneNow("empty");
    }
    Scene& scene() { return engine.scene(); }
    void frame() { engine.frame(1.0f / 60); }
};

} // namespace

TEST_F(SceneFixture, LifecycleRunsInOrder) {
    GameObject& go = scene().createObject("a");
    go.addComponent<Probe>("a");
    // Awake and OnEnable run inside addComponent on an active object, while Start waits for the
    // next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    go.setActive(false);
    // A whole frame passes while the object is inactive and adds nothing to the list.
    frame();
    go.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    calls.clear();
    scene().destroy(go);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    frame();
    // The doomed object still takes part in the frame that removes it. Start is missing from the
    // list, because reactivation does not run it a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneFixture, InactiveObjectsAwakeOnFirstActivation) {
    GameObject& parent = scene().createObject("p");
    // The parent is switched off before the child exists, so the probe is added to an object that
    // is active itself but not in its hierarchy.
    parent.setActive(false);
    GameObject& child = scene().createObject("c", &parent.transform());
    child.addComponent<Probe>("c");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    frame();
    EXPECT_TRUE(calls.empty());
    parent.setActive(true);
    // Awake was postponed, not dropped: it comes with the first activation, ahead of OnEnable.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneFixture, TemplateAwakesAfterWholeTreeIsBuilt) {
    Template t{"pair", [](Scene& s) -> GameObject& {
                   GameObject& root = s.createObject("root");
                   root.addComponent<Probe>("root");
                   // This entry is made between adding the two probes. Coming first in the list,
                   // it proves that the root's Awake waited until the builder had returned.
                   calls.push_back("built root");
                   GameObject& leaf = s.createObject("leaf", &root.transform());
                   leaf.addComponent<Probe>("leaf");
                   return root;
               }};
    GameObject* go = scene().instantiate(t, {1, 2, 3}, Quat::identity());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"built root", "root.Awake", "root.OnEnable", "leaf.Awake",
                                               "leaf.OnEnable"}));
    // The leaf has no offset of its own, so it sits exactly where the root was placed.
    EXPECT_TRUE(nearlyEqual(go->transform().find("leaf")->position(), {1, 2, 3}));
}

TEST_F(SceneFixture, RefReadsEmptyAfterDestruction) {
    GameObject& go = scene().createObject("doomed");
    Probe& p = go.addComponent<Probe>("d");
    GameObject& child = scene().createObject("child", &go.transform());
    // References to the object, its child, a component and the transform are taken before the
    // destroy call, since all four must become empty together.
    Ref<GameObject> ref(go), childRef(child);
    Ref<Probe> comp(p);
    Ref<Transform> tr(go.transform());
    scene().destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_EQ(scene().find("doomed"), nullptr);
}

TEST_F(SceneFixture, DestroyingAComponentLeavesTheObject) {
    GameObject& go = scene().createObject("keep");
    Probe& p = go.addComponent<Probe>("p");
    Ref<Probe> ref(p);
    // Takes the overload for a component, so the object that owns it stays in the scene.
    scene().destroy(p);
    frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.getComponent<Probe>(), nullptr);
    EXPECT_EQ(scene().find("keep"), &go);
}

TEST_F(SceneFixture, SceneLoadTakesEffectAtEndOfFrame) {
    struct Loader : Behaviour {
        void Update() override {
            engine().scenes().loadScene("other");
            // Runs right after the load request and records the old scene's name, showing that
            // code later in the same Update still works with the scene it began in.
            calls.push_back("still " + scene().name());
        }
    };
    GameObject& go = scene().createObject("loader");
    go.addComponent<Loader>();
    Ref<GameObject> ref(go);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"still empty"}));
    EXPECT_EQ(engine.scenes().activeName(), "other");
    // Replacing the scene destroys its objects, including the loader that asked for the change.
    EXPECT_FALSE(ref);
    EXPECT_NE(engine.scene().find("marker"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneIsIgnored) {
    // An unregistered name leaves the present scene running, and the frame afterwards must not
    // unload it.
    engine.scenes().loadScene("nowhere");
    frame();
    EXPECT_EQ(engine.scenes().activeName(), "empty");
}

TEST_F(SceneFixture, FindByNameTagAndType) {
    GameObject& a = scene().createObject("a");
    a.setTag("perfect");
    GameObject& b = scene().createObject("b", &a.transform());
    b.addComponent<Probe>("b");
    GameObject& hidden = scene().createObject("hidden");
    hidden.addComponent<Probe>("h");
    hidden.setActive(false);
    // A slash in the name walks down the hierarchy from parent to child.
    EXPECT_EQ(scene().find("a/b"), &b);
    EXPECT_EQ(scene().findWithTag("perfect"), &a);
    // Lookup by name passes over inactive objects. Lookup by type does so too unless true is
    // passed, hence one probe and then two.
    EXPECT_EQ(scene().find("hidden"), nullptr);
    EXPECT_EQ(scene().findObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(scene().findObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_NE(a.getComponentInChildren<Probe>(), nullptr);
    // The search upward begins with the object itself, and b carries the probe.
    EXPECT_EQ(b.getComponentInParent<Probe>()->id, "b");
}

TEST_F(SceneFixture, ReparentKeepsWorldPoseOrLocalValues) {
    GameObject& parent = scene().createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& kept = scene().createObject("kept");
    kept.transform().setPosition({1, 2, 3});
    // Keeping the world pose means solving for new local values: under a parent scaled by 2 the
    // local scale becomes 0.5, so the world scale stays 1.
    kept.transform().setParent(&parent.transform(), true);
    EXPECT_TRUE(nearlyEqual(kept.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(nearlyEqual(kept.transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(nearlyEqual(kept.transform().eulerAngles(), {0, 0, 0}, 1e-3f));
    GameObject& local = scene().createObject("local");
    local.transform().setPosition({1, 0, 0});
    // Passing false keeps the local numbers instead, so the object moves in the world when it gets
    // its parent.
    local.transform().setParent(&parent.transform(), false);
    EXPECT_TRUE(nearlyEqual(local.transform().localPosition(), {1, 0, 0}));
    // Turned +90 about y, the parent's local +x points along world -z; scaled by 2.
    EXPECT_TRUE(nearlyEqual(local.transform().position(), {10, 0, -2}));
}

TEST_F(SceneFixture, TransformDirectionsAndRotateSpaces) {
    GameObject& go = scene().createObject("t");
    go.transform().setEulerAngles({0, 90, 0});
    EXPECT_TRUE(nearlyEqual(go.transform().forward(), Vec3::right()));
    go.transform().rotate({90, 0, 0}, Space::Self); // pitch about its own x (world -z)
    // After the yaw, forward is world +x. Pitching by 90 degrees about the object's own x axis
    // turns it straight down; about the world's x axis it would have stayed where it was.
    EXPECT_TRUE(nearlyEqual(go.transform().forward(), Vec3::down()));
    // Clears the earlier turns, so the roll about world z can be read directly: right becomes up.
    go.transform().setRotation(Quat::identity());
    go.transform().rotate({0, 0, 90}, Space::World);
    EXPECT_TRUE(nearlyEqual(go.transform().right(), Vec3::up()));
}

TEST_F(SceneFixture, DelayedDestroyWaitsGameTime) {
    GameObject& go = scene().createObject("later");
    Ref<GameObject> ref(go);
    scene().destroy(go, 0.5f);
    // 20 frames are 0.33 s, before the 0.5 s delay has passed; 40 frames are 0.67 s, after it.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(ref);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(ref);
}

TEST_F(SceneFixture, ThePersistentSceneOutlivesLoadsAndKeepsRunning) {
    Scene& persistent = engine.scenes().persistent();
    // Asking twice must give the same scene, or objects placed there earlier would be lost from
    // view.
    EXPECT_EQ(&engine.scenes().persistent(), &persistent) << "made once";
    GameObject& go = persistent.createObject("music");
    go.addComponent<Probe>("music");
    Ref<GameObject> kept = &go;
    frame();
    engine.scenes().loadScene("other");
    frame();
    frame();
    ASSERT_TRUE(kept) << "a scene load leaves it alone";
    EXPECT_TRUE(engine.scene().find("marker"));
    EXPECT_FALSE(engine.scene().find("music")) << "it is not part of the active scene";
    // Three frames have run since the probe was added, one of them performing the scene load, and
    // none was missed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.Update"), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.OnDestroy"), 0);
    engine.scenes().unloadAll();
    // unloadAll works immediately: the reference is empty without another frame, and OnDestroy has
    // run exactly once.
    EXPECT_FALSE(kept);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music.OnDestroy"), 1);
}

namespace {

// Counts fixed steps, whose number per frame varies because they follow their own interval.
struct StepCounter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The frames in which a fixed step runs, over `frames` frames of 1/60 s.
std::vector<int> steppedFrames(Engine& engine, int frames) {
    // Each call adds a new counter starting at zero, so the result depends on the engine's clock
    // and not on earlier calls.
    auto& counter = engine.scene().createObject("counter").addComponent<StepCounter>();
    std::vector<int> stepped;
    for (int i = 0; i < frames; ++i) {
        int before = counter.steps;
        engine.frame(1.0f / 60);
        // Records the frame's index, not the number of steps in it, so the result describes the
        // stepping pattern.
        if (counter.steps > before) stepped.push_back(i);
    }
    return stepped;
}

} // namespace

TEST(EngineClock, RunningTheClockAheadIsLikeHavingRunThoseFrames) {
    Engine ran, ahead;
    for (Engine* e : {&ran, &ahead}) {
        e->scenes().registerScene("empty", [](Scene&) {});
        e->scenes().loadSceneNow("empty");
    }
    for (int i = 0; i < 7; ++i) ran.frame(1.0f / 60);
    // Seven frames of 1/60 s hold 7 * 50 / 60 = 5.83 fixed steps. The fraction left over has to be
    // carried along as well, or the stepping pattern would shift.
    ahead.runClockAhead(7, 1.0f / 60);
    EXPECT_DOUBLE_EQ(ahead.time().time, ran.time().time);
    EXPECT_EQ(ahead.time().frameCount, 7);
    // 50 fixed steps a second on 60 frames: five frames in six step, and which ones depends on
    // how long the engine has run.
    std::vector<int> stepped = steppedFrames(ahead, 12);
    EXPECT_EQ(stepped, steppedFrames(ran, 12));
    // 12 frames last 0.2 s, which is 10 steps of 0.02 s.
    EXPECT_EQ(stepped.size(), 10u);
    Engine fresh;
    fresh.scenes().registerScene("empty", [](Scene&) {});
    fresh.scenes().loadSceneNow("empty");
    // An engine that starts from zero skips different frames. This shows that the equality above
    // depends on the elapsed time and would not hold for just any two engines.
    EXPECT_NE(steppedFrames(fresh, 12), stepped);
}
