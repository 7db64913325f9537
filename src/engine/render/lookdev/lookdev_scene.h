#pragma once
// "lookdev": a scene with no game rules for judging the look (sky, fog, light, palette
// blocks, particles, a trail, UI text) on screen and in picture tests and benchmarks.
#include <functional>

namespace bb {

class Scene;
class SceneManager;

struct LookdevOptions {
    /// Extra palette blocks scattered on the ground (benchmarks use thousands).
    int extraBlocks = 0;
};

namespace lookdev {

inline constexpr const char* kSceneName = "lookdev";

/// Registers the scene under kSceneName.
void registerScene(SceneManager& scenes, LookdevOptions options = {});
/// Builds the scene's objects into `scene`.
void build(Scene& scene, const LookdevOptions& options = {});
/// Called at the end of build with the scene: the app adds the UI texts (English, Chinese and
/// the inline coin icon) here, where the UI toolkit is at hand.
void setUiHook(std::function<void(Scene&)> hook);

} // namespace lookdev
} // namespace bb
