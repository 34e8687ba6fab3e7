#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The process id the holder wrote, or empty when the file holds none yet.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buffer[i])); ++i) pid += buffer[i];
    return pid;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder, std::string* error) {
    if (Held() && folder == folder_) return Result::Taken;
    Release();
    auto failed = [&](Result result, std::string line, int fd) {
        if (fd >= 0) ::close(fd);
        if (error) *error = std::move(line);
        return result;
    };
    auto unwritable = [&](std::string_view what, int err, int fd) {
        return failed(Result::Unwritable,
                      fmt::format("the data folder {} cannot be written: {}{}", folder.string(), what, ErrnoText(err)),
                      fd);
    };

    const fs::path file = folder / kFileName;
    // No symbolic link is followed: the lock must be on a file of this folder.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int err = errno;
        return unwritable(err == EROFS || err == EACCES || err == EPERM ? "" : fmt::format("{}: ", file.string()), err,
                          -1);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return failed(Result::Unwritable,
                      fmt::format("the data folder {} cannot be locked: {} is not a regular file", folder.string(),
                                  file.string()),
                      fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            return failed(Result::InUse,
                          fmt::format("the data folder {} is in use by another game{}; only one game can run on a "
                                      "data folder at a time",
                                      folder.string(), holder.empty() ? "" : " (process " + holder + ")"),
                          fd);
        }
        return failed(Result::Unwritable,
                      fmt::format("the data folder {} cannot be locked: {}", folder.string(), ErrnoText(err)), fd);
    }
    // The write is the check that the folder takes new bytes at all; the sync makes a folder
    // whose device refuses writes fail here, not at the first save.
    const std::string pid = fmt::format("{}\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) != 0) return unwritable("", errno, fd);
    if (!WriteAll(fd, pid) || ::fsync(fd) != 0) return unwritable("", errno, fd);
    fd_ = fd;
    folder_ = folder;
    return Result::Taken;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
    folder_.clear();
}

}  // namespace engine
