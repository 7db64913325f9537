#pragma once
// `beakball tool verify-levels [FROM TO | L,L,...] [--cohort NAME] [--jobs N] [--frames N] [--report FILE]`:
// the bot plays each level headless, in processes of their own and several at once, and the
// tool prints a table of what happened to each (finished, stuck at a height, died) with a summary
// line. Exit status 1 when a level was not finished, 2 for a bad command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace bb {

int runVerifyLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace bb
