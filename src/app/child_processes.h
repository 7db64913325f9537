#pragma once
// Runs copies of this program as child processes, a few at a time: the tools that play many
// levels give each level a process of its own, since a game run owns the process's state.
#include <functional>
#include <string>
#include <vector>

namespace bb {

struct ChildJob {
    std::vector<std::string> args; ///< after the program name; passed as they are, no shell
    std::string outputFile;        ///< standard output and error go here
};

/// The running program's own path, for starting copies of it.
std::string selfExecutable();

/// Runs every job with at most `parallel` at once, calling `done(index, exitStatus, seconds)` as
/// each ends (exit status -1 when it could not be started or was killed; seconds of wall time).
/// `program` is the path of the program to run, this one unless given.
void runChildJobs(const std::vector<ChildJob>& jobs, int parallel,
                  const std::function<void(size_t index, int exitStatus, double seconds)>& done,
                  const std::string& program = selfExecutable());

} // namespace bb
