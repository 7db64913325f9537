#pragma once
// Viewer scenes "world:<Name>": one world on its ground under the first palette's sky, seen
// from the play camera a little way up a plain column, for looking at (and screenshots of)
// each world on its own.
namespace bb {

class SceneManager;

inline constexpr const char* kWorldViewerPrefix = "world:";

/// Registers "world:CandyWorldHard" ... "world:SciFiHouseWorld".
void registerWorldViewers(SceneManager& scenes);

} // namespace bb
