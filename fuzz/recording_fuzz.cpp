// The pointer-recording reader on any bytes: no crash, and what it accepts writes out as a
// recording that reads back to the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/ball/pointer_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb::fuzz::silenceLog();
    std::string error;
    auto events = bb::parsePointerRecording(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!events) {
        bb::fuzz::check(!error.empty(), "a refused recording says why");
        return 0;
    }
    // The text keeps three decimals, so the first write settles the values; later ones repeat it.
    const std::string written = bb::formatPointerRecording(*events);
    auto again = bb::parsePointerRecording(written, error);
    bb::fuzz::check(again.has_value(), "a written recording reads back");
    auto settled = bb::formatPointerRecording(*again);
    auto third = bb::parsePointerRecording(settled, error);
    bb::fuzz::check(third && bb::formatPointerRecording(*third) == settled, "a recording survives its round trip");
    return 0;
}
