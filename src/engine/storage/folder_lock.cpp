/*
 * Holds a data folder through an exclusive flock on a file inside it. take creates the folder,
 * opens the file and tries the lock without waiting; on success the descriptor passes to a
 * FolderLock, which keeps it open for its lifetime.
 */
#include "engine/storage/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace bb {

FolderLock::Taken FolderLock::take(const std::filesystem::path& folder) {
    Taken out;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / ".lock";
    // O_NOFOLLOW: a link planted in the folder cannot make us create or lock another file.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        out.error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return out;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        int err = errno;
        ::close(fd);
        out.heldElsewhere = err == EWOULDBLOCK;
        out.error = out.heldElsewhere ? "another instance is using the data folder " + folder.string()
                                      : "cannot lock " + file.string() + ": " + std::strerror(err);
        return out;
    }
    // Moving leaves the temporary's fd_ at -1, so its destructor does not close the descriptor.
    out.lock.emplace(FolderLock(fd));
    return out;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing drops the lock
}

} // namespace bb
