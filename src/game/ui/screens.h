#pragma once
// Every screen of a gameplay scene on one canvas (HUD, title menu, tutorial, skip button,
// level completed and failed), wired to what the ball reports.
namespace bb {

class BallStage;
class Camera;
class Scene;
struct Template;

/// Builds the screens; call before the controller is made, so the screens' first frames come
/// before the level load that may pause the game for the tutorial.
void installScreens(Scene& scene, BallStage& stage, Camera& camera);

/// A full-screen image, transparent black, over everything (what `FadeToBlack` darkens).
const Template& blackScreenTemplate();

} // namespace bb
