#include "engine/storage/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/log/log.h"

namespace bb {

namespace {

bool fail(const std::filesystem::path& path, std::string_view what, int err) {
    logError("could not save " + path.string() + ": " + std::string(what) + " (" + std::strerror(err) + ")");
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing the save for.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const std::filesystem::path&)>& savedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

} // namespace

bool writeSynced(const std::filesystem::path& path, std::string_view bytes) {
    // A leftover from a crash is removed first, and O_EXCL then refuses to write through
    // anything (a link) that appears in its place.
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    int err = writeAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    errno = err;
    return err == 0;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, const FileWriter& writer) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return fail(path, "cannot create folder " + folder.string(), ec.value());

    std::filesystem::path temp = path;
    temp += ".tmp";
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

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) logError("could not read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string content;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            logError("could not read " + path.string() + ": " + std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

} // namespace bb
