/*
 * Looks up the string keys that game code uses for animator parameters and states in the
 * controllers they are meant for. A hand-written table pairs each controller with its keys; one
 * test walks the table and asks the controller for every entry. Parameters are looked up on the
 * controller itself, states in its layers. A second test checks that the ball's layer keys carry
 * the right index, since an index that is off by one would still point at some layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_state_graph.h"
#include "game/ball/human_rig_graph.h"
#include "game/camera/camera_keys.h"
#include "game/camera/camera_states.h"
#include "game/economy/bonus_coin.h"
#include "game/economy/bonus_crates.h"
#include "game/economy/chance_coin.h"
#include "game/objects/chest.h"
#include "game/economy/economy_keys.h"
#include "game/economy/level_clear.h"
#include "game/home/gift_box.h"
#include "game/home/home_keys.h"
#include "game/objects/object_animations.h"
#include "game/objects/object_keys.h"
#include "game/objects/waterfall_appear.h"
#include "game/shop/shop_keys.h"
#include "game/shop/shop_screen.h"
#include "game/shop/skin_prize.h"
#include "game/ui/skip_button.h"
#include "game/ui/tutorial_view.h"
#include "game/ui/ui_keys.h"

using namespace bb;

namespace {

// A key that names nothing in its graph would only log a warning when used, so every key is
// looked up in the graph it belongs to.
struct GraphKeys {
    // Used only to label failures; the lookups go through the controller.
    const char* graph;
    // Keeps the controller alive for as long as the row exists, since nothing else here holds on
    // to it.
    std::shared_ptr<const AnimatorController> controller;
    // Points at the key constants themselves; the text is not copied, so keys must outlive the
    // row.
    std::vector<const char*> parameters;
    std::vector<const char*> states;
};

// States belong to layers, so the layers are searched in turn and the first match is enough. The
// result does not tell which layer has the state: a key whose state moved to another layer of the
// same graph still passes.
bool hasState(const AnimatorController& c, const char* name) {
    for (const AnimatorLayer& l : c.layers())
        if (l.findState(name)) return true;
    return false;
}

// Builds the table afresh on each call. A key is checked only if it is listed here, so a new key
// needs an entry as well. The ball's parameters are imported but its states go through the alias
// bs, because both namespaces have names such as jump, win and wobble, and importing both would
// make those ambiguous.
std::vector<GraphKeys> graphs() {
    using namespace ball_param;
    namespace bs = ball_state;
    // Each row holds label, controller, parameters and states. An empty list means there is no key
    // of that kind to look up: chestCoin is checked for its two states only. The two coin graphs
    // share the coin_param names, so worth, pop and collect are looked up in both.
    return {
        {"ball", ballController(),
         {extend, retract, jump, release, wobble, dropping, ballDead, win, greatFlash, doneFlash, jumpPath, followPath,
          rollForward, hit, shortTower, landed, poke, dead, bonus, chestEmptied, vel, accuracy},
         {bs::retracted, bs::extended, bs::flick, bs::dead, bs::falling, bs::still, bs::jump, bs::ended, bs::jumpToPath,
          bs::followPath, bs::win, bs::canHit, bs::chestOpened, bs::rollForward, bs::idle, bs::wobble, bs::none,
          bs::greatFlash, bs::doneFlash, bs::bloom}},
        {"humanRig", humanRigController(),
         {human_rig_param::flicked, human_rig_param::poked, human_rig_param::flipping},
         {human_rig_state::hanging, human_rig_state::poked, human_rig_state::flicked, human_rig_state::flipping,
          human_rig_state::upsideDown}},
        {"camera", cameraController(),
         {camera_param::dead, camera_param::chest},
         {camera_state::follow, camera_state::focusChest, camera_state::dead}},
        {"ring", ringController(false), {ring_param::win}, {ring_state::follow, ring_state::won}},
        {"chest", chestController(), {chest_param::open}, {chest_state::closed, chest_state::open}},
        {"chestCoin", chestCoinController(), {}, {chest_coin_state::appear, chest_coin_state::done}},
        {"levelEnd", levelEndController(), {level_end_param::dropping},
         {level_end_state::playing, level_end_state::cleared}},
        {"bonusCrate", bonusCrateController(), {bonus_crate_param::shrink},
         {bonus_crate_state::idle, bonus_crate_state::shrink}},
        {"bonusCoin", bonusCoinController(), {coin_param::worth, coin_param::pop, coin_param::collect},
         {coin_state::rest, coin_state::pop, coin_state::collect}},
        {"chanceCoin", chanceCoinController(),
         {coin_param::worth, coin_param::pop, coin_param::collect, coin_param::spread, coin_param::offsetX,
          coin_param::offsetY, coin_param::drop},
         {coin_state::rest, coin_state::pop, coin_state::collect, coin_state::falling}},
        {"checkpoint", checkpointController(), {checkpoint_param::activate},
         {checkpoint_state::idle, checkpoint_state::activated}},
        {"slidingRing", slidingRingController(), {sliding_ring_param::clear},
         {sliding_ring_state::live, sliding_ring_state::cleared}},
        {"waterfall", waterfallController(), {}, {waterfall_state::appear}},
        {"giftBox", giftBoxController(), {gift_box_param::openBox},
         {gift_box_state::closed, gift_box_state::untie, gift_box_state::open}},
        {"tutorial", tutorialController(), {tutorial_param::tap}, {tutorial_state::swipe, tutorial_state::tap}},
        {"skip", skipButtonController(), {}, {skip_button_state::minimize, skip_button_state::maximize}},
        {"shopButton", shopButtonController(), {}, {shop_button_state::idle}},
        {"skinHolder", skinHolderController(), {skin_holder_param::show},
         {skin_holder_state::hidden, skin_holder_state::show}},
    };
}

} // namespace

TEST(StateGraphKeys, EveryKeyNamesAParameterOrStateOfItsGraph) {
    // The temporary vector lives until the loop ends, so the references into it stay valid.
    for (const GraphKeys& g : graphs()) {
        // A negative index means the name is unknown. The checks are expectations, not assertions,
        // so one run reports all the wrong keys together.
        for (const char* p : g.parameters) EXPECT_GE(g.controller->parameterIndex(p), 0) << g.graph << " " << p;
        for (const char* s : g.states) EXPECT_TRUE(hasState(*g.controller, s)) << g.graph << " " << s;
    }
}

TEST(StateGraphKeys, TheBallsLayersSitWhereTheirKeysSay) {
    auto c = ballController();
    for (BallLayer l : {ball_layer::stick, ball_layer::body, ball_layer::fx, ball_layer::flash, ball_layer::meadow}) {
        // Has to stop the test, because the next line indexes with the same value. The cast turns
        // a negative index into a huge one, which fails here too.
        ASSERT_LT(size_t(l.index), c->layers().size()) << l.name;
        EXPECT_EQ(c->layers()[l.index].name(), l.name);
    }
}
