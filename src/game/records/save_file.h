#pragma once
// The save file "poke.dat" in the data folder: reading it, the scene-start load, and saving.
// A save goes to a temporary file of its own first and then replaces the old file, so a crash or a full disk
// during a save leaves the last good save in place. A file that cannot be read is moved aside
// to "poke.dat.damaged" before the game starts from a fresh record.
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/atomic_file.h"
#include "game/records/game_data.h"

namespace bb {

/// Writes the bytes of the temporary file; tests pass one that fails on purpose.
using SaveWriter = FileWriter;

struct SaveRead {
    enum class Status { Loaded, Missing, Damaged };
    Status status = Status::Missing;
    GameData data;     ///< the file's record when Loaded, else a fresh one
    std::string error; ///< why a Damaged file could not be read
};

class SaveFile {
public:
    /// The save file at `path`; `writer` does the byte writing of every save.
    explicit SaveFile(std::string path, SaveWriter writer = writeSynced);
    /// `dataFolder` + "/poke.dat".
    static SaveFile inDataFolder(const std::string& dataFolder, SaveWriter writer = writeSynced);

    const std::string& path() const { return path_; }
    std::string damagedPath() const { return path_ + ".damaged"; }

    /// Reads the file without changing anything on disk.
    SaveRead read() const;

    /// The load of a scene start: the file's record, or a fresh one when the file is missing or
    /// damaged (a damaged file is first moved to damagedPath()); then, when `fpsChangeNum` > 0,
    /// it is lowered by one and saved at once. The caller makes the result GameData::data.
    GameData load();

    /// Sets `coinstring` from `coins` and writes the record; false (logged) when the write failed,
    /// in which case the previous file is untouched.
    bool save(GameData& record);
    /// The errno of this object's last save (load() may save too); 0 after a good one.
    int lastSaveError() const { return lastSaveError_; }

private:
    std::string path_;
    SaveWriter writer_;
    int lastSaveError_ = 0;
};

} // namespace bb
