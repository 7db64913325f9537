/*
 * Ends a level once the ball is out of sight and a short wait has passed. The trigger moves the
 * machine from playing to cleared, whose behaviours raise the best score on entry and then watch
 * the ball on each update. The finish goes through the hooks of the scene's RewardStage:
 * `coinBonusOffered` can hold it back, otherwise `levelDone` is called.
 */
#include "game/economy/level_clear.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/economy/economy_keys.h"
#include "game/economy/reward_stage.h"
#include "game/records/game_data.h"

namespace bb {

namespace {

constexpr float kDropWait = 1.5f; // seconds from the ball's disappearance to the level's end

bool ballHidden() {
    BallScript* ball = BallScript::ball.get();
    GameObject* body = ball ? ball->sphere.get() : nullptr;
    // A ball without a body has left the picture as surely as a hidden one.
    return !body || !body->activeInHierarchy();
}

} // namespace

void DroppingBonus::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    startTime = 0;
    done = false;
}

void DroppingBonus::OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) {
    float now = float(a.engine().time().time);
    // Only the first sighting is stored, so a ball shown again does not stop the wait. Hidden at
    // 10 s, the level ends on the first update after 11.5 s.
    if (ballHidden() && startTime <= 0) startTime = now;
    if (done || startTime <= 0 || now - startTime <= kDropWait) return;
    RewardStage& rewards = a.scene().system<RewardStage>();
    // `done` stays false here, so the hook is asked again on the next update.
    if (rewards.coinBonusOffered && rewards.coinBonusOffered()) return;
    // Set before the hook runs, and even without one, so the finish happens once per entry into
    // the state.
    done = true;
    if (rewards.levelDone) rewards.levelDone();
}

void LevelClear::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    GameData& d = GameData::data;
    d.bestScore = std::max(d.bestScore, d.score);
}

std::shared_ptr<const AnimatorController> levelEndController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("levelEnd");
        m->addTrigger(level_end_param::dropping);
        AnimatorLayer& l = m->addLayer(level_end_state::layer);
        AnimatorState& playing = l.addState(level_end_state::playing);
        AnimatorState& cleared = l.addState(level_end_state::cleared);
        cleared.addBehaviour<LevelClear>();
        cleared.addBehaviour<DroppingBonus>();
        l.addTransition(playing, cleared).whenTrigger(level_end_param::dropping);
        return m;
    }();
    return c;
}

} // namespace bb
