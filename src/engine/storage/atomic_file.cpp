/*
 * Reads and replaces whole files through POSIX calls. writeFileAtomically has a writer fill a
 * temporary file beside the target, renames it over the target, syncs the folder and then runs the
 * saved hook. errno carries the cause of a failure from step to step, so it is saved before any
 * cleanup call that could change it. readRegularFile reports through a status and an error text,
 * which readWholeFile reduces to an optional.
 */
#include "engine/storage/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/log.h"

namespace bb {

namespace {

bool fail(const std::filesystem::path& path, std::string_view what, int err) {
    logError("could not save " + path.string() + ": " + std::string(what) + " (" + std::strerror(err) + ")");
    errno = err; // the caller may tell the player why
    return false;
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the other
// 6. A call interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A write of zero bytes sets no errno, and retrying it could loop forever.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing the save for.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has no folder part and lies in the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const std::filesystem::path&)>& savedHook() {
    // Built on first use, so the hook can be set even while other static objects are being
    // initialised.
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

// "<path>.tmp-<pid>-<n>": two writers of one file, in one process or two, never share a
// temporary file, so neither can rename the other's half-written bytes into place.
std::filesystem::path uniqueTempPath(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    // The suffix keeps the temporary file in the target's folder; rename cannot move a file to
    // another file system.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

} // namespace

bool writeSynced(const std::filesystem::path& path, std::string_view bytes) {
    // A leftover from a crash is removed first, and O_EXCL then refuses to write through
    // anything (a link) that appears in its place.
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data is synced before the caller renames the file; otherwise a crash could leave the new
    // name on content that never reached the disk.
    int err = writeAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
    // close can report a late write error. It counts only when nothing failed earlier, so the
    // first cause is the one passed on.
    if (::close(fd) != 0 && err == 0) err = errno;
    errno = err;
    return err == 0;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, const FileWriter& writer) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return fail(path, "cannot create folder " + folder.string(), ec.value());

    const std::filesystem::path temp = uniqueTempPath(path);
    // Cleared so that a writer which fails without setting errno is reported as EIO, not with a
    // stale cause.
    errno = 0;
    if (!writer(temp, bytes)) {
        int err = errno ? errno : EIO;
        ::unlink(temp.c_str());
        return fail(path, "cannot write " + temp.string(), err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(path, "cannot replace the file", err);
    }
    syncFolder(folder);
    if (savedHook()) savedHook()(path);
    return true;
}

void setFileSavedHook(std::function<void(const std::filesystem::path&)> hook) { savedHook() = std::move(hook); }

FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileRead out;
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Keeps the default status Missing, with no error text.
        if (errno == ENOENT) return out;
        out.status = FileRead::Status::Refused;
        out.error = std::string("it cannot be opened: ") + std::strerror(errno);
        return out;
    }
    // Refused holds until the whole file has been read. The steps below only fill in error, and
    // whether it is empty decides the final status.
    out.status = FileRead::Status::Refused;
    struct stat info {};
    // Examines the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) out.error = std::string("it cannot be examined: ") + std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) out.error = "it is not a regular file";
    else if (std::uintmax_t(info.st_size) > maxBytes)
        out.error = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (!out.error.empty()) {
        ::close(fd);
        return out;
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = std::string("it cannot be read: ") + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        out.bytes.append(buffer, static_cast<size_t>(n));
        // The size check above saw only one moment. Checking after each block keeps the text at
        // most one buffer, 8192 bytes, over the limit.
        if (out.bytes.size() > maxBytes) { // it grew while being read
            out.error = "it is larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
    }
    ::close(fd);
    // Content read before an error is dropped, so bytes is filled only with status Read.
    if (out.error.empty()) out.status = FileRead::Status::Read;
    else out.bytes.clear();
    return out;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    FileRead r = readRegularFile(path, 16u << 20);
    // A missing file gives an empty optional without a log line.
    if (r.status == FileRead::Status::Refused) logError("could not read " + path.string() + ": " + r.error);
    if (r.status != FileRead::Status::Read) return std::nullopt;
    return std::move(r.bytes);
}

} // namespace bb
