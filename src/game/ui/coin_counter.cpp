/*
 * Drives a coin label from a state machine: the entry state and the pop state both write the total
 * and scale the label, then give way to a resting state with no behaviour. The total is read only
 * on entering a state, so coins gained later show at the next pop.
 */
#include "game/ui/coin_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/economy/coin_number_handler.h"

namespace bb {

// The sine gives the swell and (1 - t) damps it: 1 at both ends, 1.125 at t = 0.5.
float punch(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 + 0.25f * std::sin(t * kPi) * (1 - t);
}

void CoinTextAppear::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    if (Text* t = a.gameObject().getComponent<Text>())
        t->text =
            "<sprite=0>" +
            CoinNumberHandler::AbbreviateCoinValue(GameData::data.coins + GameData::data.levelCoins).coinText;
}

void CoinTextAppear::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    a.transform().setLocalScale(Vec3::one() * punch(s.normalizedTime));
}

std::shared_ptr<const AnimatorController> coinCounterController() {
    // Built once and shared by every caller, hence const.
    static const auto c = [] {
        auto g = std::make_shared<AnimatorController>("coins");
        g->addTrigger("pop");
        AnimatorLayer& l = g->addLayer("counter");
        // The entry state shows the total as the level starts.
        AnimatorState& shown = l.addState("shown", 0.01f);
        shown.addBehaviour<CoinTextAppear>();
        AnimatorState& rest = l.addState("rest");
        AnimatorState& pop = l.addState("pop", 0.35f);
        pop.addBehaviour<CoinTextAppear>();
        l.addTransition(shown, rest).exitTime(1);
        // A trigger during a pop enters the state again, which rereads the total and restarts the
        // punch.
        l.addAnyStateTransition(pop).whenTrigger("pop").canTransitionToSelf(true);
        l.addTransition(pop, rest).exitTime(1);
        return std::shared_ptr<const AnimatorController>(g);
    }();
    return c;
}

} // namespace bb
