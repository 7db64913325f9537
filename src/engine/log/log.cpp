#include "engine/log/log.h"

#include <cstdio>

namespace bb {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
bool quietInfo = false;
} // namespace

void logLine(LogLevel level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    if (level == LogLevel::Info && quietInfo) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, int(text.size()), text.data());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogQuiet(bool quiet) { quietInfo = quiet; }

} // namespace bb
