#pragma once
// The prompt after a chest level: into the home tower, or on to the next level. It waits
// invisible and untouchable until the path travel fades it in.
namespace bb {

class CanvasGroup;
class Scene;
class Transform;

/// Builds the prompt under `canvas`; its opacity group is what the controller fades.
CanvasGroup& buildHomeTowerPrompt(Scene& scene, Transform& canvas);
/// The prompt starts taking input and fades in over 0.3 s.
void showHomeTowerPrompt(CanvasGroup& prompt);

} // namespace bb
