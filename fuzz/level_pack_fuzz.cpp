// The level-pack reader on any bytes: no crash; a refused pack says why, and a pack it accepts
// only names sequences it holds.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/levels/level_pack_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb::fuzz::silenceLog();
    bb::LevelPackReading r = bb::readLevelPack(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    bb::fuzz::check(r.pack.has_value() == r.problems.empty(), "a pack is either whole or refused with reasons");
    if (!r.pack) return 0;
    for (const bb::Level& level : r.pack->levels)
        for (int32_t index : level.sequences)
            bb::fuzz::check(index >= 0 && size_t(index) < r.pack->sequenceList.size(), "levels name sequences of the pack");
    return 0;
}
