#pragma once
// The record's trips between GameData::data and the save file of the data folder. When a save
// cannot be written (a read-only data folder, a full disk), the record in memory is the newer
// one: scene starts keep it instead of re-reading the file, so play goes on; every later save
// tries the file again, and the screens tell the player once why progress is not kept.
namespace bb {

class Engine;

/// Kept on the engine while the save file is behind the record in memory.
struct UnsavedRecord {
    int error = 0;            ///< errno of the last failed write
    bool announced = false;   ///< the player has been told (the screens set it)
    double noticeUntil = -1;  ///< unscaled time the note stays up to, across scene changes
};

/// The scene start: the file's record (SaveFile::load), or the record in memory while a save is
/// pending. Without a data folder the record lives in memory only.
void loadRecord(Engine& engine);
/// Writes GameData::data; false when the file could not be written.
bool saveRecord(Engine& engine);
/// The pending save, or null when the file holds the record.
UnsavedRecord* unsavedRecord(Engine& engine);

} // namespace bb
