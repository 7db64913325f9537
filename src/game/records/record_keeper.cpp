#include "game/records/record_keeper.h"

#include <memory>
#include <optional>

#include "engine/runtime/engine.h"
#include "game/records/game_data.h"
#include "game/records/save_location.h"

namespace bb {

namespace {

// Remembers the outcome of a write: a failure keeps the record pending, a success clears it.
bool noteWrite(Engine& engine, int error) {
    if (error == 0) {
        engine.removeService<UnsavedRecord>();
        return true;
    }
    UnsavedRecord* pending = unsavedRecord(engine);
    if (!pending) pending = &engine.setService(std::make_shared<UnsavedRecord>());
    // A new kind of failure is news to the player; the same one again is not.
    if (pending->error != error) pending->announced = false;
    pending->error = error;
    return false;
}

} // namespace

void loadRecord(Engine& engine) {
    std::optional<SaveFile> file = saveFileOf(engine);
    if (!file) return;
    if (unsavedRecord(engine)) {
        if (consumeFpsChangeNum(GameData::data)) saveRecord(engine);
        return;
    }
    GameData::data = file->load();
    if (file->lastSaveError()) noteWrite(engine, file->lastSaveError());
}

bool saveRecord(Engine& engine) {
    std::optional<SaveFile> file = saveFileOf(engine);
    if (!file) return true;
    file->save(GameData::data);
    return noteWrite(engine, file->lastSaveError());
}

UnsavedRecord* unsavedRecord(Engine& engine) { return engine.service<UnsavedRecord>(); }

} // namespace bb
