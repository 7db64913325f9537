#pragma once
// The level-construction part of a gameplay scene: the controller's objects the finishing
// places (goal, finish line, legs, cones, portals, gift platform), the building, the tower
// builder with its template cache and the path builder, wired to the level templates of the engine's resources.
#include <optional>
#include <string>

namespace bb {

class Building;
class GameBehaviour;
class PathBuilder;
class Scene;
class TemplateManager;
class Tower;

struct LevelScene {
    GameBehaviour& gb;
    Building& building;
    PathBuilder& pathBuilder;
    Tower& tower;
    TemplateManager& templates;
};

/// Makes the objects in `scene` for the record's level (`GameData::data.level`) and the
/// player's `cohort`, and seeds the engine's random generator with level x 1234. Templates
/// missing from the resources are logged and left empty.
LevelScene setUpLevelScene(Scene& scene, const std::optional<std::string>& cohort);

} // namespace bb
