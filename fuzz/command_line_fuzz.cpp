// The command-line parser on any arguments (the bytes split at NUL): no crash, and an accepted
// line keeps the options in their documented ranges.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb::fuzz::silenceLog();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    bb::ParseResult r = bb::parseOptions(args);
    if (!r.error.empty()) return 0;
    const bb::Options& o = r.options;
    bb::fuzz::check(o.frames >= -1, "frames is -1 or a count");
    bb::fuzz::check(!o.level || *o.level >= 0, "a level is never negative");
    bb::fuzz::check(o.windowWidth > 0 && o.windowHeight > 0 && o.windowWidth <= 16384 && o.windowHeight <= 16384,
                    "the window has a sane size");
    bb::fuzz::check(o.quality == 0 || o.quality == 1, "quality is 0 or 1");
    bb::fuzz::check(!(o.headless && !o.screenshot.empty()), "a headless run takes no screenshot");
    return 0;
}
