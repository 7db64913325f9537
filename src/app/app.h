#pragma once

namespace bb {

/// Parses the command line and runs the game or a sub-command; returns the exit status.
int runApp(int argc, char** argv);

} // namespace bb
