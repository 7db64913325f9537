#pragma once
// `beakball tool dump-level N [--cohort NAME]`: builds level N headless and prints what the
// builders placed, one JSON object per line, then a summary line (docs/levels.md).
#include <iosfwd>
#include <string>
#include <vector>

namespace bb {

class Scene;
struct LevelScene;

/// `args` are the words after "dump-level". Returns the exit status (2 for a bad command line).
int runDumpLevelCommand(const std::vector<std::string>& args);
/// The same, writing to `out` and `err`.
int runDumpLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Writes the placed objects of a freshly built level and the summary line.
void writeLevelDump(std::ostream& out, Scene& scene, const LevelScene& level);

} // namespace bb
