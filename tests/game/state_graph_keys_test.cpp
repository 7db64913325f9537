#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_state_graph.h"
#include "game/camera/camera_keys.h"
#include "game/camera/camera_states.h"

using namespace bb;

namespace {

// A key that names nothing in its graph would only log a warning when used, so every key is
// looked up in the graph it belongs to.
struct GraphKeys {
    const char* graph;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<const char*> parameters;
    std::vector<const char*> states;
};

bool hasState(const AnimatorController& c, const char* name) {
    for (const AnimatorLayer& l : c.layers())
        if (l.findState(name)) return true;
    return false;
}

std::vector<GraphKeys> graphs() {
    using namespace ball_param;
    namespace bs = ball_state;
    return {
        {"ball", ballController(),
         {extend, retract, jump, release, wobble, dropping, ballDead, win, greatFlash, doneFlash, jumpPath, followPath,
          rollForward, hit, shortTower, landed, poke, dead, bonus, chestEmptied, vel, accuracy},
         {bs::retracted, bs::extended, bs::flick, bs::dead, bs::falling, bs::still, bs::jump, bs::ended, bs::jumpToPath,
          bs::followPath, bs::win, bs::canHit, bs::chestOpened, bs::rollForward, bs::idle, bs::wobble, bs::none,
          bs::greatFlash, bs::doneFlash, bs::bloom}},
        {"camera", cameraController(),
         {camera_param::dead, camera_param::chest},
         {camera_state::follow, camera_state::focusChest, camera_state::dead}},
        {"ring", ringController(false), {ring_param::win}, {ring_state::follow, ring_state::won}},
    };
}

} // namespace

TEST(StateGraphKeys, EveryKeyNamesAParameterOrStateOfItsGraph) {
    for (const GraphKeys& g : graphs()) {
        for (const char* p : g.parameters) EXPECT_GE(g.controller->parameterIndex(p), 0) << g.graph << " " << p;
        for (const char* s : g.states) EXPECT_TRUE(hasState(*g.controller, s)) << g.graph << " " << s;
    }
}

TEST(StateGraphKeys, TheBallsLayersSitWhereTheirKeysSay) {
    auto c = ballController();
    for (BallLayer l : {ball_layer::stick, ball_layer::body, ball_layer::fx, ball_layer::flash, ball_layer::meadow}) {
        ASSERT_LT(size_t(l.index), c->layers().size()) << l.name;
        EXPECT_EQ(c->layers()[l.index].name(), l.name);
    }
}
