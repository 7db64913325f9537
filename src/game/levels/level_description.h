#pragma once
// What a freshly built level holds, as `beakball tool dump-level` prints it: every object the
// builders placed and the level's own objects, one JSON object per line with its builder field,
// pose, parent and the parameters of its behaviour, then a summary line (docs/levels.md).
#include <iosfwd>

namespace bb {

class Scene;
struct LevelScene;

/// Writes the placed objects of a freshly built level and the summary line.
void writeLevelDump(std::ostream& out, Scene& scene, const LevelScene& level);

} // namespace bb
