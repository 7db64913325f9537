#pragma once
// Whole-file reads and crash-safe whole-file writes for saved data.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

/// Writes all of `bytes` into a new file at `path`; false (with errno set) when any part fails.
using FileWriter = std::function<bool(const std::filesystem::path& path, std::string_view bytes)>;

/// The standard writer: creates the file (refusing to write through a link), writes everything and
/// flushes it to the disk, each step checked.
bool writeSynced(const std::filesystem::path& path, std::string_view bytes);

/// Replaces `path` with `bytes` so that a crash leaves either the old or the new file, never a mix:
/// `writer` writes a temporary file of this write alone, "<path>.tmp-<pid>-<n>", which is then
/// renamed over `path`. Creates missing parent
/// folders. On failure logs why, removes the temporary file, leaves any old file untouched and
/// returns false with errno set to the cause.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const FileWriter& writer = writeSynced);

/// Runs `hook` after every file writeFileAtomically replaced (the browser backend then copies the
/// data folder to lasting storage); an empty hook removes it.
void setFileSavedHook(std::function<void(const std::filesystem::path& path)> hook);

struct FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; ///< why it was Refused: not a regular file, too large, or a read error
};

/// The whole content of `path` when it is a regular file of at most `maxBytes`; special files
/// (a device, a pipe, a folder) are refused without reading a byte of them.
FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

/// The whole content of `path` (at most 16 MiB), or nothing when it does not exist or cannot be
/// read (the latter is logged).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace bb
