#pragma once
// "icon": the plain ball hanging on its stick from a block, framed square, for the application's
// icon (`beakball --scene icon --window 256x256 --frames 40 --screenshot icon.png`).
namespace bb {

class SceneManager;

inline constexpr const char* kBallIconScene = "icon";

void registerBallIcon(SceneManager& scenes);

} // namespace bb
