#pragma once
// Runs the game's command line in-process, as the executable would with these arguments.
#include <string>
#include <vector>

#include "app/app.h"

namespace bb::test {

inline int runBeakball(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("beakball")};
    for (std::string& a : args) argv.push_back(a.data());
    return runApp(int(argv.size()), argv.data());
}

} // namespace bb::test
