#pragma once
// Every screen of a gameplay scene on one canvas (HUD, title menu, tutorial, skip button,
// level completed and failed), wired to what the ball reports.
namespace bb {

class BallStage;
class Camera;
class CanvasGroup;
class Scene;
class ShopView;
struct Template;
class Transform;

struct Screens {
    /// The prompt after a chest level, for the controller's `enterHomeTowerPrompt`.
    CanvasGroup& homeTowerPrompt;
    /// The canvas the screens are on.
    Transform& canvas;
    /// The skin shop, whose ports the controller's side connects.
    ShopView& shop;
};

/// Builds the screens; call before the controller is made, so the screens' first frames come
/// before the level load that may pause the game for the tutorial.
Screens installScreens(Scene& scene, BallStage& stage, Camera& camera);

/// A full-screen image, transparent black, over everything (what `FadeToBlack` darkens).
const Template& blackScreenTemplate();

} // namespace bb
