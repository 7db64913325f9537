// The level-pack reader on any bytes: no crash; a pack it accepts only names sequences it holds.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/levels/level_pack_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb::fuzz::silenceLog();
    auto pack = bb::readLevelPack(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!pack) return 0;
    for (const bb::Level& level : pack->levels)
        for (int32_t index : level.sequences)
            bb::fuzz::check(index >= 0 && size_t(index) < pack->sequenceList.size(), "levels name sequences of the pack");
    return 0;
}
