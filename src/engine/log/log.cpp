/*
 * Makes text printable and hands it to the installed sink, or to stderr when there is none. The
 * sink and the quiet flag are process-wide state without locking.
 */
#include "engine/log/log.h"

#include <cstdio>

namespace bb {

namespace {
LogSink& sink() {
    // Built on first use, so logging also works from another file's static initialisers.
    static LogSink s;
    return s;
}
bool quietInfo = false;
} // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // As a signed char, UTF-8 bytes from 0x80 up would compare below 0x20 and be escaped. A
        // newline becomes \x0a.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    }
    return out;
}

void logLine(LogLevel level, std::string_view text) {
    std::string line = printableText(text);
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (level == LogLevel::Info && quietInfo) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogQuiet(bool quiet) { quietInfo = quiet; }

} // namespace bb
