// The key-value store on any file: no crash; a damaged file is set aside byte for byte; a file
// it accepts is written back and reads back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "fuzz_check.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "beakball-fuzz-kv-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return made;
}

// A change that ends where it began: the store must write, whatever the file held under the key.
void touch(bb::KeyValueStore& store) {
    store.setInt("fuzz.touched", 0);
    store.setInt("fuzz.touched", 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bb::fuzz::silenceLog();
    const std::filesystem::path file = folder() / "prefs.kv", damaged = folder() / "prefs.kv.damaged";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove(damaged);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    {
        bb::KeyValueStore store(file);
        if (std::filesystem::exists(damaged)) {
            bb::fuzz::check(bb::readWholeFile(damaged) == bytes, "a damaged store is kept byte for byte");
            return 0;
        }
        touch(store); // forces a write of every entry read
    }
    const std::optional<std::string> first = bb::readWholeFile(file);
    {
        bb::KeyValueStore reread(file);
        bb::fuzz::check(!std::filesystem::exists(damaged), "a store it wrote reads back");
        touch(reread);
    }
    bb::fuzz::check(bb::readWholeFile(file) == first, "a store survives its round trip");
    return 0;
}
