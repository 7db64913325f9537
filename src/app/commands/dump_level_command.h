#pragma once
// `beakball tool dump-level N [--cohort NAME]`: builds level N headless and prints what the
// builders placed (game/levels/level_description.h).
#include <iosfwd>
#include <string>
#include <vector>

namespace bb {

/// `args` are the words after "dump-level". Returns the exit status (2 for a bad command line).
int runDumpLevelCommand(const std::vector<std::string>& args);
/// The same, writing to `out` and `err`.
int runDumpLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace bb
