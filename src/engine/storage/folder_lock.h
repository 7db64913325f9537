#pragma once
// One running instance per data folder: two instances on one folder would overwrite each
// other's saves. The hold is an advisory lock on "<folder>/.lock", which the system drops when
// the process ends in any way (even kill -9), so a crash never leaves the folder locked.
#include <filesystem>
#include <optional>
#include <string>

namespace bb {

class FolderLock {
public:
    struct Taken;
    /// Takes the folder, creating it when missing.
    static Taken take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

struct FolderLock::Taken {
    std::optional<FolderLock> lock;
    bool heldElsewhere = false; ///< another holder has the folder
    std::string error;          ///< why there is no lock
};

} // namespace bb
