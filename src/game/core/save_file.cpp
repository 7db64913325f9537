/*
 * Stores the game record as XML in a way that keeps the previous save when a write fails. Saving
 * writes a temporary file, renames it over the real one and then syncs the folder. Loading tells
 * an absent file from a damaged one, and tries to move a damaged file aside before it goes on with
 * a fresh record. Loading can itself trigger a save, when consumeFpsChangeNum returns true.
 */
#include "game/core/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "game/core/game_data_xml.h"

namespace bb {

namespace fs = std::filesystem;

namespace {

// A real save is a few kilobytes; anything far larger is not one and is not read into memory.
constexpr std::uintmax_t kMaxSaveBytes = 16u << 20;

std::string systemError() { return std::strerror(errno); }

// Makes the rename itself survive a power cut; a failure here does not undo the save.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// One write may accept only part of the bytes, so the loop drops what was taken and continues. An
// interrupted call is retried, while a result of 0 counts as failure and ends the loop. Success
// also needs fsync, so the caller renames only a file whose bytes were flushed.
bool writeWholeFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(size_t(n));
    }
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when an earlier
    // step failed.
    return ::close(fd) == 0 && ok;
}

SaveFile::SaveFile(std::string path, SaveWriter writer) : path_(std::move(path)), writer_(std::move(writer)) {}

SaveFile SaveFile::inDataFolder(const std::string& dataFolder, SaveWriter writer) {
    return SaveFile(dataFolder + "/poke.dat", std::move(writer));
}

SaveRead SaveFile::read() const {
    SaveRead out;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return out;
    // Set ahead of the checks, so each early return below reports damage until parsing succeeds.
    out.status = SaveRead::Status::Damaged;
    if (!fs::is_regular_file(path_, ec)) {
        out.error = "it is not a regular file";
        return out;
    }
    // On an error file_size returns the largest uintmax_t, so a size that cannot be read is
    // refused here too.
    if (fs::file_size(path_, ec) > kMaxSaveBytes) {
        out.error = "it is larger than any save file";
        return out;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        out.error = "it cannot be opened or read: " + systemError();
        return out;
    }
    GameDataXmlRead parsed = gameDataFromXml(bytes.str());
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
        fs::rename(path_, damagedPath(), ec);
        if (ec)
            logWarning("save file " + path_ + " is unreadable (" + r.error + ") and could not be kept aside (" +
                       ec.message() + "); starting from a fresh record");
        else
            logWarning("save file " + path_ + " is unreadable (" + r.error + "); kept as " + damagedPath() +
                       ", starting from a fresh record");
    }
    if (consumeFpsChangeNum(r.data)) save(r.data);
    return std::move(r.data);
}

bool SaveFile::save(GameData& record) {
    // Refreshed before serialising, so the text form agrees with coins when gameDataToXml reads
    // the record.
    record.coinstring = record.coins.get_str();
    fs::path folder = fs::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);

    const std::string temp = tempPath();
    if (!writer_(temp, gameDataToXml(record))) {
        logWarning("could not write the save file " + temp + "; the previous save is kept");
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        logWarning("could not replace the save file " + path_ + " (" + ec.message() + "); the previous save is kept");
        fs::remove(temp, ec);
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace bb
