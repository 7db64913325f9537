#pragma once
// Whole-file reads and crash-safe whole-file writes for saved data.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

/// Replaces `path` with `bytes` so that a crash leaves either the old or the new file, never a mix:
/// writes "<path>.tmp", flushes it to the disk, then renames it over `path`. Creates missing parent
/// folders. On failure logs why, removes the temporary file, leaves any old file untouched and
/// returns false.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// The whole content of `path`, or nothing when it does not exist or cannot be read (the latter is logged).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace bb
