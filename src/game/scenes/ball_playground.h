#pragma once
// "ballpark": a tall column with bull's-eyes and metal plates, the plain ball and the following
// camera, for trying the controls by hand (--scene ballpark) or with the bot (--autoplay).
// A fall or a finish starts it over.
namespace bb {

class SceneManager;

inline constexpr const char* kBallparkScene = "ballpark";

void registerBallPlayground(SceneManager& scenes);

} // namespace bb
