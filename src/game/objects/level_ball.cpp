/*
 * Lets level objects read and affect the live ball. The queries start from the pointer held by
 * BallScript and fall back to null, false or the origin when there is no ball; ballTop then gives
 * one radius. The actions change the ball's flight or the level's score directly and leave sounds
 * and pulses to BallStage.
 */
#include "game/objects/level_ball.h"

#include "engine/anim/animator.h"
#include "engine/haptics/haptics.h"
#include "engine/math/mathf.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/ball/jump_behaviour.h"
#include "game/levels/level_random.h"
#include "game/records/game_data.h"
#include "game/rules/scoring.h"

namespace bb {

namespace {
constexpr float kReboundKeep = 0.8f; // the share of its speed a rebounding ball keeps, turned back
} // namespace

BallScript* theBall() { return BallScript::ball.get(); }

Animator* ballGraph() {
    BallScript* b = theBall();
    return b ? b->gameObject().getComponent<Animator>() : nullptr;
}

Vec3 ballPosition() {
    BallScript* b = theBall();
    return b ? b->transform().position() : Vec3{};
}

float ballTop() { return ballPosition().y + kBallRadius; }

bool ballInState(BallLayer layer, const char* name) {
    Animator* g = ballGraph();
    return g && g->getCurrentStateInfo(layer.index).isName(name);
}

bool ballJumping() { return ballInState(ball_layer::body, ball_state::jump); }

bool rebound(float y) {
    if (!ballJumping()) return false;
    // A true ballJumping means that both the ball and its animator exist, so neither is tested
    // again here.
    Animator& g = *ballGraph();
    // The sign flips whichever way the ball moves: 10 becomes -8, and -10 becomes 8.
    if (auto* jump = g.getBehaviour<JumpBehaviour>()) jump->speed = jump->speed * -kReboundKeep;
    g.setFloat(ball_param::vel, g.getFloat(ball_param::vel) * -kReboundKeep);
    Transform& t = theBall()->transform();
    Vec3 p = t.position();
    t.setPosition({p.x, y, p.z});
    // A soft bounce, quieter than a launch.
    g.scene().system<BallStage>().play(BallSound::Boing, 0.3f);
    return true;
}

void scoreRing(Scene& scene, Vec3 ringPosition) {
    BallStage& stage = scene.system<BallStage>();
    int points = getPointsValue(GameData::data.level, 1);
    // The callback runs before the total changes, so a listener reading the score still sees the
    // old one.
    if (stage.points) stage.points({ringPosition + Vec3{0.5f, 0, 0}, points, false});
    GameData::data.score = saturatingAdd(GameData::data.score, points);
    stage.pulse(HapticImpact::Medium);
}

Vec3 randomUnitVector() { return levelRandom().onUnitSphere(); }

} // namespace bb
