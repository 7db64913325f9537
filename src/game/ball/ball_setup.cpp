/*
 * Swaps the player's ball for a new one and readies it for its level. The old ball goes first, so
 * a template that builds no ball leaves the caller with none. The new ball keeps the pointer
 * `setup.skin`, which must not be null and must outlive it.
 */
#include "game/ball/ball_setup.h"

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"

namespace bb {

// Level 4 gives 5, a multiple of 5 but not of 10, so it is flipped; level 9 gives 10 and is not.
bool humanFlipped(int level) { return (level + 1) % 5 == 0 && (level + 1) % 10 != 0; }

BallScript* SetupBall(Scene& scene, const Template& skin, const BallSetup& setup, BallScript* old, Transform* camera) {
    if (old) scene.destroy(old->gameObject());
    GameObject* go = scene.instantiate(skin, setup.spawn, Quat::identity());
    BallScript* ball = go ? go->getComponent<BallScript>() : nullptr;
    if (!ball) {
        logError("ball template without a BallScript: " + skin.name);
        return nullptr;
    }
    BallScript::ball = ball; // the old ball may still be alive until the end of the frame
    ball->skin = setup.skin;
    if (setup.secondChance) {
        // Replaces the spawn point before PlaceForLevel runs, so the skin is placed where the ball
        // really stands.
        ball->transform().setPosition(setup.secondChance->ballPosition);
        if (camera) camera->setPosition(setup.secondChance->cameraPosition);
    }
    ball->PlaceForLevel(setup.level);
    if (setup.level % 10 != 4)
        if (auto* a = go->getComponent<Animator>()) a->setTrigger(ball_param::extend);
    if (setup.skin->skin == Skin::Ball) ball->SetTexture(plainBallTexture(setup.theme.ballColor, setup.theme.strokeColor));
    return ball;
}

} // namespace bb
