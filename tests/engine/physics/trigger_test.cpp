/*
 * Checks which trigger and collision callbacks are delivered, to whom, in what order and when.
 * Recorder components on the objects append a line per callback to one shared log. A test moves
 * the player, lets a step run, then takes the log and compares it with the exact expected lines.
 * Further tests cover disabling, destruction, scene reload, compound bodies and callbacks that
 * change the scene themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace bb;
using bb::test::PhysicsFixture;

namespace {

// Writes "<own name>.<event>:<other object's name>" for every callback.
struct Recorder : Behaviour {
    // Not owned. Recorders on different objects share one list, so it also shows the order of
    // callbacks between them.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>& l) : log(&l) {}
    void note(const char* what, const Collider& other) {
        log->push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override { note("enter", other); }
    void OnTriggerStay(Collider& other) override { note("stay", other); }
    void OnTriggerExit(Collider& other) override { note("exit", other); }
    void OnCollisionEnter(const Collision& c) override { note("hit", *c.collider); }
};

struct Triggers : PhysicsFixture {
    // The recorders keep the address of this list, and the engine in the base fixture is destroyed
    // after it. Nothing may be recorded once a test has ended.
    std::vector<std::string> log;
    GameObject* coin = nullptr;
    GameObject* player = nullptr;
    Triggers() {
        coin = &box("coin", {0, 0, 0});
        coin->getComponent<BoxCollider>()->setIsTrigger(true);
        coin->addComponent<Recorder>(log);
        player = &object("player", {-5, 0, 0});
        player->addComponent<SphereCollider>(0.5f);
        // A trigger needs a body on one side. Being kinematic, this one provides it while staying
        // exactly where the test puts it.
        player->addComponent<Rigidbody>().setIsKinematic(true);
        player->addComponent<Recorder>(log);
        // Lets the engine take in both objects while they are 5 units apart, so each test begins
        // outside the trigger.
        step();
    }
    void moveTo(Vec3 p) {
        player->transform().setPosition(p);
        step();
    }
    // Hands over the entries and leaves the log empty, so each check sees just the callbacks since
    // the previous one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

} // namespace

TEST_F(Triggers, EnterOncePerEntryStayWhileInsideExitOnLeaving) {
    using V = std::vector<std::string>;
    EXPECT_EQ(take(), V{});
    // The coin reaches from -0.5 to 0.5 and the player's radius is 0.5, so their centres need to
    // be less than 1 apart along x to overlap.
    moveTo({0.2f, 0, 0});
    EXPECT_EQ(take(), (V{"coin.enter:player", "player.enter:coin"}));
    moveTo({0.4f, 0, 0});
    EXPECT_EQ(take(), (V{"coin.stay:player", "player.stay:coin"}));
    moveTo({-5, 0, 0});
    EXPECT_EQ(take(), (V{"coin.exit:player", "player.exit:coin"}));
    moveTo({-5, 0.1f, 0});
    EXPECT_EQ(take(), V{});
    moveTo({0, 0, 0});
    EXPECT_EQ(take(), (V{"coin.enter:player", "player.enter:coin"})) << "a new entry enters again";
}

TEST_F(Triggers, DisablingOrDestroyingEitherSideExits) {
    using V = std::vector<std::string>;
    moveTo({0, 0, 0});
    take();
    // The exit arrives inside this call, with no step in between. The step after it must not
    // report the exit again.
    coin->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(take(), (V{"coin.exit:player", "player.exit:coin"}));
    step();
    EXPECT_EQ(take(), V{});
    coin->getComponent<BoxCollider>()->setEnabled(true);
    step();
    EXPECT_EQ(take(), (V{"coin.enter:player", "player.enter:coin"}));

    // Destroying the player leaves it in place for the coming frame, so that step still reports a
    // stay and the exit follows at its end.
    scene().destroy(*player);
    step();
    EXPECT_EQ(take(), (V{"coin.stay:player", "player.stay:coin", "coin.exit:player", "player.exit:coin"}))
        << "destruction takes effect at the end of the frame";
    step();
    EXPECT_EQ(take(), V{});
}

TEST_F(Triggers, NothingIsDeliveredWhileTheSceneIsTornDown) {
    moveTo({0, 0, 0});
    take();
    // Reloading removes the old scene while the two objects overlap. The coin and player pointers
    // refer to that old scene and must not be used afterwards.
    engine.scenes().loadSceneNow("physics");
    EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, NeedARigidBodyOnOneSide) {
    // Without an enabled body the player's sphere counts as static, like the coin.
    player->getComponent<Rigidbody>()->setEnabled(false);
    moveTo({0, 0, 0});
    step();
    EXPECT_TRUE(log.empty()) << "two static colliders never meet";
}

TEST_F(Triggers, CompoundChildReportsToItsBodysObjectToo) {
    using V = std::vector<std::string>;
    GameObject& hand = box("hand", {-5, 0, 0}, {0.2f, 0.2f, 0.2f});
    hand.transform().setParent(&player->transform());
    // The hand sits 3 above the player. It has no recorder, so the log shows just what the coin
    // and the player receive.
    hand.transform().setLocalPosition({0, 3, 0});
    step();
    take();
    // The player's sphere now tops out at -2.5, well below the coin's underside at -0.5, while the
    // hand is right at the coin's centre.
    moveTo({0, -3, 0}); // only the hand reaches the coin
    // The coin is told of the collider that touched it, the hand. The player receives the callback
    // because it holds the body.
    EXPECT_EQ(take(), (V{"coin.enter:hand", "player.enter:coin"}));
}

TEST_F(Triggers, CallbacksMayDestroyAndDeactivate) {
    // Destroys the other object and switches off its own while the contact between them is still
    // being delivered, which delivery has to survive.
    struct Picker : Behaviour {
        void OnTriggerEnter(Collider& other) override {
            scene().destroy(other.gameObject());
            gameObject().setActive(false);
        }
    };
    coin->addComponent<Picker>();
    moveTo({0, 0, 0});
    EXPECT_FALSE(coin->activeSelf());
    step();
    EXPECT_EQ(scene().find("player"), nullptr);
    EXPECT_FALSE(physics().raycast({-5, 0, -3}, Vec3::forward(), 10));
}

TEST_F(Triggers, CollisionEnterOncePerContactOnBothSides) {
    struct Impact : Behaviour {
        // Collisions are copied into the list, so they can be examined after the callback has
        // returned.
        std::vector<Collision>* hits;
        explicit Impact(std::vector<Collision>& h) : hits(&h) {}
        void OnCollisionEnter(const Collision& c) override { hits->push_back(c); }
    };
    std::vector<Collision> groundHits, ballHits;
    GameObject& ground = box("ground", {0, -10, 0}, {20, 1, 20});
    ground.addComponent<Impact>(groundHits);
    // The new variable already hides the helper of the same name here, so the helper has to be
    // reached through this.
    Rigidbody& ball = this->ball("ball", {0, -8, 0}, true);
    ball.gameObject().addComponent<Impact>(ballHits);

    // The gap to the ground's top at -9.5 is 1 unit. The ball lands after about 0.45 s at roughly
    // 4.4 units/s and rests for the remainder of the 1.2 s.
    step(60);
    ASSERT_EQ(groundHits.size(), 1u) << "resting on the ground is one contact";
    ASSERT_EQ(ballHits.size(), 1u);
    EXPECT_EQ(groundHits[0].gameObject->name(), "ball");
    EXPECT_EQ(groundHits[0].rigidbody.get(), &ball);
    EXPECT_EQ(ballHits[0].gameObject->name(), "ground");
    // The ground has a collider but no body, so the ball's side of the collision carries an empty
    // rigidbody.
    EXPECT_FALSE(ballHits[0].rigidbody);
    EXPECT_GT(ballHits[0].relativeVelocity.y, 3.0f) << "the ground comes up at the falling ball";
    EXPECT_GT(ballHits[0].impulse.y, 1.0f) << "the ground stopped about 5 units/s of a 1 kg ball";
    // Both sides describe the same contact from opposite views, so impulse and relative velocity
    // differ only in sign.
    EXPECT_TRUE(nearlyEqual(groundHits[0].impulse, -ballHits[0].impulse));
    EXPECT_TRUE(nearlyEqual(groundHits[0].relativeVelocity, -ballHits[0].relativeVelocity));
    ASSERT_FALSE(ballHits[0].contacts.empty());
    EXPECT_NEAR(ballHits[0].contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ballHits[0].contacts[0].point.y, -9.5f, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, -9.0f, 0.05f) << "it rests on the ground";
}

TEST_F(Triggers, KinematicContactsOnlyWhenAskedFor) {
    using V = std::vector<std::string>;
    box("wall", {0, 3, 0}, {4, 1, 4}).addComponent<Recorder>(log);
    moveTo({-5, 3, 0});
    // The wall's underside is at 2.5 and the player reaches up to 3.1, so they overlap. Still, a
    // kinematic body against a static collider reports nothing by default.
    moveTo({0, 2.6f, 0});
    EXPECT_EQ(take(), V{});
    // The player leaves before the setting changes, so the next move makes a fresh contact under
    // the new rule.
    moveTo({-5, 3, 0});
    physics().setKinematicContacts(true);
    moveTo({0, 2.6f, 0});
    EXPECT_EQ(take(), (V{"player.hit:wall", "wall.hit:player"}));
}
