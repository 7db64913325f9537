// Saves kept in the browser's IndexedDB, and files the player hands the page (saves.post.js).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "engine/backend/platform.h"
#include "engine/backend/web/web_page.h"
#include "engine/storage/atomic_file.h"

namespace bb::platform {

namespace {

// The folder the page mounts on IndexedDB before the game starts (storage.pre.js).
constexpr const char* kStorageFolder = "/beakball";

// Where the page puts a file the player picked or dropped, in memory only, before it is checked.
constexpr const char* kHandedFile = "/handed-file";
// Larger than any save; the page refuses such files before copying them.
constexpr size_t kMaxHandedBytes = 1 << 20;

std::function<std::string(std::string_view)> importHandler;

// One copy to IndexedDB at a time; saves made meanwhile are copied by one more round.
EM_JS(void, persistJs, (), {
    const storage = Module.beakballStorage;
    if (!storage) return;
    if (storage.busy) {
        storage.again = true;
        return;
    }
    storage.busy = true;
    FS.syncfs(false, (error) => {
        storage.busy = false;
        if (error) console.warn("beakball: the save could not be kept in IndexedDB", error);
        if (storage.again) {
            storage.again = false;
            _bbPersistFiles();
        }
    });
});

EM_JS(int, storageMountedJs, (), { return !!Module.beakballStorage; });

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bbPersistFiles() { persistJs(); }

// The page wrote the player's file to kHandedFile; the answer is the text to show them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bbImportHandedFile() {
    static std::string answer;
    std::optional<std::string> bytes = readWholeFile(kHandedFile);
    std::remove(kHandedFile);
    if (!bytes || bytes->size() > kMaxHandedBytes) answer = "That file could not be read; nothing was changed.";
    else answer = importHandler ? importHandler(*bytes) : "Nothing here takes files.";
    return answer.c_str();
}

void setFileImportHandler(std::function<std::string(std::string_view bytes)> handler) {
    importHandler = std::move(handler);
}

std::filesystem::path openStorage() {
    if (!web::inBrowser() || !storageMountedJs()) return {};
    setFileSavedHook([](const std::filesystem::path&) { persistJs(); });
    return kStorageFolder;
}

} // namespace bb::platform
