#pragma once
// Makes the disk look full for the object's lifetime: every write to a file fails with EFBIG, as
// ENOSPC would, even for root (a read-only folder does not stop root). It lowers this process's
// file-size limit to 0; pipes and terminals are not files, so test output goes on.
#include <csignal>
#include <sys/resource.h>

namespace bb::test {

struct DiskFull {
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        rlimit none{0, previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
};

} // namespace bb::test
