#pragma once
// Captures log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace bb::test {

struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = setLogSink([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogCapture() { setLogSink(std::move(previous)); }
    bool contains(const std::string& needle) const {
        for (auto& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
};

} // namespace bb::test
