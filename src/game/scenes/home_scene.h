#pragma once
// The home tower's scene ("LV10"): its controller with the piece sets, checkpoints, disks and
// gift boxes, the column's plinth and the garden round it, and its screen.
namespace bb {

class BallStage;
class GameBehaviour;
class Resources;
class Scene;

inline constexpr const char* kHomeScene = "LV10";

/// The home tower's templates (pieces, gift box, disks).
void registerHomeTemplates(Resources& r);
/// Builds the home tower into `scene` and connects it to the ball and the controller.
void installHomeTower(Scene& scene, BallStage& stage, GameBehaviour& gb);

} // namespace bb
