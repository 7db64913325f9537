/*
 * Readies a gameplay scene for the ball in a fixed order: the stage learns its camera, gets
 * effects, sounds and feedback, and only then is the ball created. The camera's own components and
 * its link to the stage come last.
 */
#include "game/scenes/ball_level_setup.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_setup.h"
#include "game/ball/ball_sounds.h"
#include "game/ball/ball_stage.h"
#include "game/ball/hit_effects.h"
#include "game/camera/camera_states.h"
#include "game/ui/hit_feedback.h"

namespace bb {

BallScript* setupBallLevel(Scene& scene, const Template& skin, const BallSetup& setup, Camera& camera, Canvas& hud,
                           AudioSource& sounds) {
    BallStage& stage = scene.system<BallStage>();
    GameObject& cam = camera.gameObject();
    stage.camera = &cam;
    installHitEffects(scene, stage);
    installBallSounds(stage, sounds);
    HitFeedback::install(scene, stage, hud, camera);
    BallScript* ball = SetupBall(scene, skin, setup, BallScript::ball.get(), &cam.transform());
    // The follow state measures its distance behind the ball on entering, so it comes after.
    if (!cam.getComponent<CameraFX>()) cam.addComponent<CameraFX>();
    // Like CameraFX above, the animator is added only when absent, so a camera that already has
    // one keeps it.
    if (!cam.getComponent<Animator>()) cam.addComponent<Animator>(cameraController());
    connectCamera(stage, cam);
    return ball;
}

} // namespace bb
