#pragma once
// Everything the ball needs in a gameplay scene, in one call: the hit effects, sounds and score
// feedback wired to the ball's stage, the ball itself, and the camera's follow states.
// The scene's own hooks (failed and completed screens, the final poke's coins, crates of the
// bonus level) are the caller's to set on the stage afterwards.
namespace bb {

class AudioSource;
class BallScript;
class Camera;
class Canvas;
class Scene;
struct BallSetup;
struct Template;

BallScript* setupBallLevel(Scene& scene, const Template& skin, const BallSetup& setup, Camera& camera, Canvas& hud,
                           AudioSource& sounds);

} // namespace bb
