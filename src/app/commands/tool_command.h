#pragma once
// `beakball tool NAME ...`: small developer tools over the game's rules, one per row of a table
// in tool_command.cpp (abbreviate, coin-amount, gift-price, reward-tier).
#include <iosfwd>
#include <string>
#include <vector>

namespace bb {

/// `args` are the words after "tool". Exit status: 0 done, 2 a usage error or bad value.
int runToolCommand(const std::vector<std::string>& args);
/// The same, printing to `out` and `err`.
int runToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace bb
