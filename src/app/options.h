#pragma once
// The game's command-line flags.
#include <optional>
#include <string>
#include <vector>

namespace bb {

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1; ///< stop after this many frames; -1 runs until the window closes
    std::string scene;
    std::string screenshot;
    int windowWidth = 540, windowHeight = 960;
    bool windowGiven = false; ///< --window was on the command line
    bool fullscreen = false;
    int quality = 0; ///< 0 high, 1 low
    std::string dataDir;
    std::string lang;
    bool dev = false;
    std::optional<int> level;
    std::string cohort;
    std::string videos; ///< "", "fail" or "none"
    bool autoplay = false;
    bool untilNextLevel = false; ///< a headless run stops once the level is finished
    int clockFrames = 0;         ///< a headless run's game clock starts this many frames on
    bool autoplayShop = false;
    bool bonusSkin = false; ///< bonus levels reveal a locked skin instead of coins
    std::string report;
    std::string record;
    std::string replay;
};

struct ParseResult {
    Options options;
    std::string error; ///< empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
/// The text `--help` prints.
std::string helpText();

} // namespace bb
