#pragma once
// What every fuzz target shares: the log stays silent (bad input is logged a million times), and
// a broken property aborts, which libFuzzer and the corpus replay both report as a crash.
#include <cstdio>
#include <cstdlib>

#include "engine/log/log.h"

namespace bb::fuzz {

inline void silenceLog() {
    static const bool once = [] {
        setLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

inline void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

} // namespace bb::fuzz
