// The save file reader on any bytes: no crash, and a record it accepts writes a file that reads
// back to the same record (compared as text, since NaN never equals itself).
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "game/records/game_data_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb::fuzz::silenceLog();
    bb::GameDataXmlRead read = bb::gameDataFromXml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.data) {
        bb::fuzz::check(!read.error.empty(), "a refused save says why");
        return 0;
    }
    const std::string written = bb::gameDataToXml(*read.data);
    bb::GameDataXmlRead again = bb::gameDataFromXml(written);
    bb::fuzz::check(again.data.has_value(), "a written save reads back");
    bb::fuzz::check(bb::gameDataToXml(*again.data) == written, "a save survives its round trip");
    return 0;
}
