#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/commands/save_command.h"
#include "app/commands/tool_command.h"

namespace bb {

int runApp(int argc, char** argv) {
    if (argc > 1) {
        std::string command = argv[1];
        std::vector<std::string> rest(argv + 2, argv + argc);
        if (command == "save") return runSaveCommand(rest);
        if (command == "tool") return runToolCommand(rest);
    }
    std::puts("beakball");
    return 0;
}

} // namespace bb
