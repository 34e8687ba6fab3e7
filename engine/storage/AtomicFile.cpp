#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// Closes on every path out, so an early return cannot leak the descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Close() {
        if (fd_ < 0) return 0;
        int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& why) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) != 0) {
        why = ErrnoText(errno);
        return false;
    }
    return true;
}

fs::path FolderOf(const fs::path& target) {
    fs::path parent = target.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// target.bak becomes the current target. A hard link costs no copy and leaves the target in
// place, so there is no moment without a target; file systems without links get a copy.
bool KeepBackup(const fs::path& target, bool sync, std::string& why) {
    const fs::path bak = BackupPathFor(target);
    fs::path staged = bak;
    staged += ".tmp";
    std::error_code ec;
    fs::remove(staged, ec);
    if (::link(target.c_str(), staged.c_str()) != 0) {
        if (!fs::copy_file(target, staged, fs::copy_options::overwrite_existing, ec)) {
            why = "copy: " + ec.message();
            return false;
        }
        if (sync) {
            Fd fd(::open(staged.c_str(), O_RDONLY | O_CLOEXEC));
            if (!fd.valid() || ::fsync(fd.get()) != 0) {
                why = "sync of the copy: " + ErrnoText(errno);
                return false;
            }
        }
    }
    if (::rename(staged.c_str(), bak.c_str()) != 0) {
        why = "rename to " + bak.string() + ": " + ErrnoText(errno);
        fs::remove(staged, ec);
        return false;
    }
    return true;
}

}  // namespace

const char* AtomicStepName(AtomicStep step) {
    switch (step) {
        case AtomicStep::TempWritten: return "TempWritten";
        case AtomicStep::TempSynced: return "TempSynced";
        case AtomicStep::BackupKept: return "BackupKept";
        case AtomicStep::Renamed: return "Renamed";
        case AtomicStep::FolderSynced: return "FolderSynced";
    }
    return "?";
}

fs::path TempPathFor(const fs::path& target) {
    fs::path p = target;
    p += ".tmp";
    return p;
}

fs::path BackupPathFor(const fs::path& target) {
    fs::path p = target;
    p += ".bak";
    return p;
}

bool WriteFileAtomic(const fs::path& target, std::span<const std::byte> bytes, const AtomicWriteOptions& options,
                     AtomicWriteFailure* failure) {
    return WriteFileAtomic(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options,
                           failure);
}

bool WriteFileAtomic(const fs::path& target, std::string_view bytes, const AtomicWriteOptions& options,
                     AtomicWriteFailure* failure) {
    const fs::path tmp = TempPathFor(target);
    const std::string name = target.string();

    auto stopped = [&](AtomicStep step) {
        if (!options.faultInjector || options.faultInjector(step)) return false;
        if (failure) *failure = {fmt::format("stopped after {}", AtomicStepName(step)), {}};
        else Log::WarningF("WriteFileAtomic: {}: stopped after {}", name, AtomicStepName(step));
        return true;
    };
    auto fail = [&](std::string_view what, const std::string& why) {
        if (failure) *failure = {std::string(what), why};
        else Log::ErrorF("WriteFileAtomic: {}: {} failed: {}", name, what, why);
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    };

    {
        // A temporary file left by an earlier crash is simply truncated.
        Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!fd.valid()) {
            const int err = errno;
            return fail("create " + tmp.string(), ErrnoText(err));
        }
        if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return fail("write", ErrnoText(errno));
        if (stopped(AtomicStep::TempWritten)) return false;
        if (options.sync) {
            if (::fsync(fd.get()) != 0) return fail("sync", ErrnoText(errno));
            if (stopped(AtomicStep::TempSynced)) return false;
        }
        // close can report a delayed write error (NFS, full disks).
        if (fd.Close() != 0) return fail("close", ErrnoText(errno));
    }

    if (options.keepBackup) {
        std::error_code ec;
        if (fs::exists(target, ec)) {
            std::string why;
            if (!KeepBackup(target, options.sync, why)) return fail("backup", why);
            if (stopped(AtomicStep::BackupKept)) return false;
        }
    }

    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename", ErrnoText(errno));
    if (stopped(AtomicStep::Renamed)) return false;

    if (options.sync) {
        std::string why;
        // The new bytes are in place; only their durability is in doubt, so this is not a failure.
        if (!SyncFolder(FolderOf(target), why)) Log::WarningF("WriteFileAtomic: {}: folder sync failed: {}", name, why);
        else if (stopped(AtomicStep::FolderSynced)) return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& path, std::size_t maxBytes, ReadFileError* error) {
    auto result = [&](ReadFileError e) {
        if (error) *error = e;
        return std::optional<std::string>();
    };
    auto notRegular = [&] {
        Log::ErrorF("ReadFile: {}: not a regular file", path.string());
        return result(ReadFileError::NotRegular);
    };
    // Opening a FIFO for reading waits for a writer, and a device may never answer: look first.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return result(ReadFileError::Missing);
        Log::ErrorF("ReadFile: {}: {}", path.string(), ErrnoText(errno));
        return result(ReadFileError::IoError);
    }
    if (!S_ISREG(st.st_mode)) return notRegular();
    // Non-blocking as well, so a file swapped for a FIFO after the look cannot make it wait;
    // reads of a regular file are not affected by the flag.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        if (errno == ENOENT) return result(ReadFileError::Missing);
        Log::ErrorF("ReadFile: {}: {}", path.string(), ErrnoText(errno));
        return result(ReadFileError::IoError);
    }
    if (::fstat(fd.get(), &st) != 0) {
        Log::ErrorF("ReadFile: {}: {}", path.string(), ErrnoText(errno));
        return result(ReadFileError::IoError);
    }
    if (!S_ISREG(st.st_mode)) return notRegular();
    auto tooLarge = [&](std::uint64_t size) {
        Log::ErrorF("ReadFile: {}: {} bytes is over the limit of {}", path.string(), size, maxBytes);
        return result(ReadFileError::TooLarge);
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge(static_cast<std::uint64_t>(st.st_size));

    // Read to the end rather than trusting st_size: the file may grow meanwhile, and the
    // limit must hold for what is actually read.
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::ErrorF("ReadFile: {}: {}", path.string(), ErrnoText(errno));
            return result(ReadFileError::IoError);
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes)
            return tooLarge(out.size() + static_cast<std::size_t>(n));
        out.append(chunk, static_cast<std::size_t>(n));
    }
    if (error) *error = ReadFileError::None;
    return out;
}

}  // namespace engine
