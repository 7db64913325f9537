#pragma once
// Plain log lines to stderr. Tests install a sink to capture what was said.
#include <functional>
#include <string>
#include <string_view>

namespace bb {

enum class LogLevel { Info, Warning, Error };

/// `text` with every control character (and DEL) written as \xNN, so bytes quoted from a file
/// cannot start a new line or send terminal escapes.
std::string printableText(std::string_view text);

/// Writes one line, made printable; goes to stderr unless a sink is installed.
void logLine(LogLevel level, std::string_view text);
inline void logInfo(std::string_view text) { logLine(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { logLine(LogLevel::Warning, text); }
inline void logError(std::string_view text) { logLine(LogLevel::Error, text); }

using LogSink = std::function<void(LogLevel, std::string_view)>;
/// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);
/// Drops Info lines from stderr (headless runs stay quiet); sinks still see them.
void setLogQuiet(bool quiet);

} // namespace bb
