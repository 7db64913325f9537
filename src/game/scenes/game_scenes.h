#pragma once
// The game's scenes: the loader, "main" (every ordinary level), "Bonus_New" (also "Bonus") and
// "LV10" (the home tower), and the resources they build from.
namespace bb {

class Engine;
class Scene;

inline constexpr const char* kLoaderScene = "loader";

/// Registers the templates and data the scenes use (ball, level pieces, worlds, level packs).
void registerGameResources(Engine& engine);
/// Registers the scenes by name.
void registerGameScenes(Engine& engine);
/// What every gameplay scene holds before its first frame: light, camera, the controller with
/// the builders, and what the ball reports to.
void buildGameplayScene(Scene& scene);

} // namespace bb
