/*
 * Reads and writes the record at one path. read() sorts the outcome into loaded, missing or
 * damaged; load() builds on it, moves a damaged file aside and takes one step of the
 * `fpsChangeNum` countdown, saving if it moved. save() leaves its outcome in `lastSaveError_`, the
 * one way a caller of load() learns that the save inside it failed.
 */
#include "game/records/save_file.h"

#include <cerrno>
#include <filesystem>

#include "engine/log/log.h"
#include "game/records/game_data_xml.h"

namespace bb {

namespace fs = std::filesystem;

namespace {

// A real save is a few kilobytes; anything far larger is not one and is not read into memory.
constexpr std::uintmax_t kMaxSaveBytes = 16u << 20;

} // namespace

SaveFile::SaveFile(std::string path, SaveWriter writer) : path_(std::move(path)), writer_(std::move(writer)) {}

SaveFile SaveFile::inDataFolder(const std::string& dataFolder, SaveWriter writer) {
    return SaveFile(dataFolder + "/poke.dat", std::move(writer));
}

SaveRead SaveFile::read() const {
    SaveRead out;
    FileRead file = readRegularFile(path_, kMaxSaveBytes);
    if (file.status == FileRead::Status::Missing) return out;
    // Damaged stands until the parse succeeds, so both early returns below report it.
    out.status = SaveRead::Status::Damaged;
    if (file.status == FileRead::Status::Refused) {
        out.error = file.error;
        return out;
    }
    GameDataXmlRead parsed = gameDataFromXml(file.bytes);
    if (!parsed.data) {
        out.error = parsed.error;
        return out;
    }
    out.status = SaveRead::Status::Loaded;
    out.data = std::move(*parsed.data);
    return out;
}

GameData SaveFile::load() {
    SaveRead r = read();
    if (r.status == SaveRead::Status::Damaged) {
        std::error_code ec;
        // The error_code form reports failure without throwing, so a failed move is logged and the
        // game still starts.
        fs::rename(path_, damagedPath(), ec);
        if (ec)
            logWarning("save file " + path_ + " is unreadable (" + r.error + ") and could not be kept aside (" +
                       ec.message() + "); starting from a fresh record");
        else
            logWarning("save file " + path_ + " is unreadable (" + r.error + "); kept as " + damagedPath() +
                       ", starting from a fresh record");
    }
    // A fresh record has a count of 0, so nothing is written here after a missing or damaged file.
    if (consumeFpsChangeNum(r.data)) save(r.data);
    return std::move(r.data);
}

bool SaveFile::save(GameData& record) {
    record.coinstring = record.coins.get_str();
    lastSaveError_ = 0;
    if (!writeFileAtomically(path_, gameDataToXml(record), writer_)) {
        // EIO replaces an errno of 0, which would read as success.
        lastSaveError_ = errno ? errno : EIO;
        logWarning("could not save " + path_ + "; the previous save is kept");
        return false;
    }
    return true;
}

} // namespace bb
