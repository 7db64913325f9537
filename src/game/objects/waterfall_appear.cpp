/*
 * Slides an animator's object straight down, driven by the state's normalised time, and builds the
 * one-state controller that runs the slide. Entering the state records the start and end heights
 * that each update blends between.
 */
#include "game/objects/waterfall_appear.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"

#include "game/objects/object_keys.h"

namespace bb {

namespace {
constexpr float kDrop = 25;       // units the fall slides down into place
constexpr float kStateLengths = 2; // normalised time the slide takes
} // namespace

void WaterfallAppear::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    startY = a.gameObject().transform().position().y;
    endY = startY - kDrop;
}

void WaterfallAppear::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    Transform& t = a.gameObject().transform();
    Vec3 p = t.position();
    // At normalised time 1 the object is 12.5 units down; the clamp holds it at endY from 2 on.
    p.y = startY + (endY - startY) * std::clamp(state.normalizedTime / kStateLengths, 0.0f, 1.0f);
    t.setPosition(p);
}

std::shared_ptr<AnimatorController> waterfallController() {
    auto c = std::make_shared<AnimatorController>("waterfall");
    c->addLayer(waterfall_state::layer).addState(waterfall_state::appear, 1).addBehaviour<WaterfallAppear>();
    return c;
}

} // namespace bb
