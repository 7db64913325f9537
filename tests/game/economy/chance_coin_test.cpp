// A burst coin on its own: the pop toward the viewer, the flight into the counter, what it
// pays, and its fall when there is nothing to fly to.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/economy/chance_coin.h"
#include "game/economy/coin_text_appear.h"
#include "game/economy/reward_stage.h"
#include "game/records/game_data.h"

using namespace bb;

namespace {

// The HUD's coin counter as far as the coins see it: a machine that counts its pops.
struct CountPops : StateBehaviour {
    // Static, because the graph creates the behaviour itself and a test has no handle on it; the
    // fixture sets it back to zero.
    static inline int count = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++count; }
};

// Rests until "pop" fires, then enters the 0.1 s pop state. The transition starts from any state
// and may re-enter pop, so coins that arrive close together each count as a pop of their own.
std::shared_ptr<const AnimatorController> counterGraph() {
    auto g = std::make_shared<AnimatorController>("coins");
    g->addTrigger("pop");
    AnimatorLayer& l = g->addLayer("counter");
    l.addState("rest");
    AnimatorState& pop = l.addState("pop", 0.1f);
    pop.addBehaviour<CountPops>();
    l.addAnyStateTransition(pop).whenTrigger("pop").canTransitionToSelf(true);
    return g;
}

// A scene with a reward stage and a coin counter but no camera. Tests that need the coin to fly
// call addCamera(); without it there is nothing to fly to and the coin falls.
struct CoinFlight : ::testing::Test {
    Engine engine;
    RewardStage* rewards = nullptr;
    Camera* camera = nullptr;

    CoinFlight() {
        GameData::data = GameData::fresh();
        chance_coins::registerTemplates(engine.resources());
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
        rewards = &engine.scene().system<RewardStage>();
        CountPops::count = 0;
        // The counter is static and shared by all coins, so every fixture has to point it at the
        // animator in its own scene.
        CoinTextAppear::counter =
            &engine.scene().createObject("coinTxt").addComponent<Animator>(counterGraph());
        // A fixed screen point stands for the counter, so the expected target can be worked out
        // from the camera alone.
        rewards->counterPoint = [] { return std::optional<Vec2>(Vec2{900, 1800}); };
    }
    void addCamera() {
        GameObject& cam = engine.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({4, 50, -15.7f});
        cam.transform().setEulerAngles({5, -13.5f, 0});
        camera = &cam.addComponent<Camera>();
    }
    // Places a coin at z 6 and sets its worth and spread before any trigger fires, because the
    // states read these floats when they start. The default spread is a quarter turn.
    GameObject& coin(float worth, float spread = kPi / 2) {
        GameObject& c = *engine.scene().instantiate(*engine.resources().findTemplate(chance_coins::path(1)));
        c.transform().setPosition({0, 50, 6});
        Animator& a = graph(c);
        a.setFloat("worth", worth);
        a.setFloat("spread", spread);
        return c;
    }
    static Animator& graph(GameObject& c) { return *c.getComponent<Animator>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

} // namespace

TEST_F(CoinFlight, PopsFromNothingTowardTheViewerThenFliesIntoTheCounter) {
    addCamera();
    GameObject& c = coin(25);
    Vec3 rest = c.transform().localScale();
    graph(c).setTrigger("pop");
    frames(1);
    // One frame in, the scale is still under a tenth of the resting size noted before the trigger.
    EXPECT_LT(c.transform().localScale().x, 0.1f * rest.x) << "the pop starts from nothing";
    auto* pop = graph(c).getBehaviour<ChanceCoinPop>();
    ASSERT_TRUE(pop->targetPosObj);
    Vec3 target = pop->targetPosObj->transform().position();
    // The coin starts at z 6 and the pop carries it between 5 and 6.5 units toward the viewer, so
    // the target lies between -0.5 and 1.
    EXPECT_NEAR(target.z, 6 - 5.75f, 0.75f) << "a quarter turn of spread goes straight at the viewer";
    EXPECT_NEAR(target.x, 0, 1e-3f);
    EXPECT_GE(pop->dur, 0.5f);
    EXPECT_LE(pop->dur, 0.8f);

    // The length is drawn for each coin, so the wait follows it: 0.5 s gives 30 + 3 frames. The
    // three extra frames leave room for the change of state.
    frames(int(pop->dur * 60) + 3); // the pop ends, then "collect" moves the machine on
    EXPECT_TRUE(graph(c).getCurrentStateInfo(0).isName("collect"));
    EXPECT_NEAR(c.transform().localScale().x, rest.x, 0.05f * rest.x) << "full size when the pop ends";
    // The third value is the distance from the camera, so the counter's screen point becomes a
    // world point 15 units out.
    Vec3 counter = camera->screenToWorldPoint({900, 1800, 15});
    EXPECT_NEAR((graph(c).getBehaviour<ChanceCoinCollect>()->targetPos - counter).magnitude(), 0, 1e-3f);

    // Forty frames are about 0.67 s, a little more than the 0.6 s flight.
    frames(40);
    EXPECT_FALSE(c.activeSelf()) << "at the counter within 0.6 s";
    EXPECT_EQ(GameData::data.levelCoins, 25);
    // The coin's trigger reaches the counter's machine on the next update, so the pop is counted
    // one frame after the payment.
    frames(1);
    EXPECT_EQ(CountPops::count, 1) << "the counter popped once";
}

TEST_F(CoinFlight, WithoutACounterTheCoinsAimAtTheCornerBelowTheScreen) {
    addCamera();
    rewards->counterPoint = nullptr;
    EXPECT_NEAR((rewards->counterTarget(*camera) - camera->screenToWorldPoint({-1, -0.5f, 15})).magnitude(),
                0, 1e-4f);
}

TEST_F(CoinFlight, WithNothingToFlyToACoinPaysAndFalls) {
    GameObject& c = coin(25);
    // Skips the pop and enters the collect state directly, with no camera in the scene.
    graph(c).setTrigger("collect");
    frames(2);
    EXPECT_EQ(GameData::data.levelCoins, 25);
    EXPECT_TRUE(graph(c).getCurrentStateInfo(0).isName("falling"));
    float y = c.transform().position().y;
    frames(6);
    // Falls at a steady 50 units per second: six frames are 0.1 s and so 5 units.
    EXPECT_NEAR(c.transform().position().y, y - 50 * 6 / 60.0f, 1e-3f);
    EXPECT_EQ(GameData::data.levelCoins, 25) << "paid once";
}

TEST(BigIntHolder, PaysTheRemainderElseTheExactWorthElseTheFloat) {
    BigIntHolder h;
    h.exactWorth = 244140625; // 25^6: a float holds 244140624
    // The float handed back is the rounded worth. It still matches the exact worth after the same
    // rounding, so the exact 244140625 is paid and not 244140624.
    EXPECT_EQ(h.payout(float(h.exactWorth.get_d())), 244140625);
    EXPECT_EQ(h.payout(1), 1) << "a worth set by hand pays what it says";
    // A set value wins over both the exact worth and the float, and is far too large for a machine
    // integer.
    h.value = mpz_class("100000000000000000000000000000");
    EXPECT_EQ(h.payout(1), h.value);
    BigIntHolder plain;
    EXPECT_EQ(plain.payout(25.9f), 25) << "the integer part of the worth";
}

TEST(RewardStageNotes, CoinsInQuickSuccessionClimbTheLadder) {
    Engine engine;
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    RewardStage& r = engine.scene().system<RewardStage>();
    r.coinsfx = coinLadderClips();
    ASSERT_GE(r.coinsfx.size(), 8u);
    // The first note starts at 0, and the gaps of 0.1 s and 0.2 s that follow each climb one step.
    EXPECT_EQ(r.nextNote(1.0), 0);
    EXPECT_EQ(r.nextNote(1.1), 1);
    EXPECT_EQ(r.nextNote(1.3), 2);
    // Twenty more notes 0.01 s apart push past the top of the ladder, where the index stays at the
    // last clip instead of wrapping round.
    for (int i = 0; i < 20; ++i)
        r.nextNote(1.3 + 0.01 * i);
    EXPECT_EQ(r.nextNote(1.6), int(r.coinsfx.size()) - 1) << "tops out";
    // The gap since the note at 1.6 is 1.4 s, long enough to drop back to the first clip.
    EXPECT_EQ(r.nextNote(3.0), 0) << "a pause starts over";
}
