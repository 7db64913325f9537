#pragma once
// `beakball save show FILE` prints a save file as one JSON object;
// `beakball save set FILE field=value ...` changes fields and writes it with the game's saver.
#include <iosfwd>
#include <string>
#include <vector>

namespace bb {

/// `args` are the words after "save". Exit status: 0 done, 1 the file cannot be read or written,
/// 2 a usage error, unknown field or bad value (the file is then untouched).
int runSaveCommand(const std::vector<std::string>& args);
/// The same, printing to `out` and `err`.
int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace bb
