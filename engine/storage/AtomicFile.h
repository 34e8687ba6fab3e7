#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The points of an atomic write, in the order they happen.
enum class AtomicStep {
    TempWritten,   // target.tmp holds every byte (not yet flushed)
    TempSynced,    // target.tmp is on the device (skipped when sync is off)
    BackupKept,    // target.bak is the previous target (only with keepBackup and a previous target)
    Renamed,       // target holds the new bytes
    FolderSynced,  // the rename is on the device (skipped when sync is off)
};

const char* AtomicStepName(AtomicStep step);

struct AtomicWriteOptions {
    // fsync the temporary file and the folder. Off only where durability does not matter
    // (benchmarks that time the syncs apart); the rename stays atomic either way.
    bool sync = true;
    // Keep the target as it was before this write in target.bak. Pass false when the
    // caller knows the current target is bad, so it does not replace a good backup.
    bool keepBackup = false;
    // Called after each step that happened; returning false stops the write right there,
    // as a crash would (files are left as they are). For tests.
    std::function<bool(AtomicStep)> faultInjector;
};

// Why a write failed: the step ("create <file>.tmp", "write", "sync", "close", "backup",
// "rename", or "stopped after <step>" for the fault injector) and the system's reason.
struct AtomicWriteFailure {
    std::string step;
    std::string reason;
    // One text per kind of failure, the same every time the same thing goes wrong, so a
    // caller that writes periodically can report each kind once.
    std::string Kind() const { return reason.empty() ? step : step + ": " + reason; }
};

// Writes target.tmp, flushes it, optionally keeps the old target as target.bak, renames
// the temporary file over the target and syncs the folder. On failure it returns false and
// the old target is left intact; the failure is logged, or, when `failure` is given, stored
// there for the caller to report. The target's folder must exist.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     const AtomicWriteOptions& options = {}, AtomicWriteFailure* failure = nullptr);
bool WriteFileAtomic(const std::filesystem::path& target, std::span<const std::byte> bytes,
                     const AtomicWriteOptions& options = {}, AtomicWriteFailure* failure = nullptr);

std::filesystem::path TempPathFor(const std::filesystem::path& target);    // target.tmp
std::filesystem::path BackupPathFor(const std::filesystem::path& target);  // target.bak

enum class ReadFileError { None, Missing, TooLarge, NotRegular, IoError };

// The whole file, or nullopt. Anything but a regular file (a FIFO, a device, a folder) is
// refused before it is opened, and opening never waits, so no path given from outside can
// hang the caller. Files over maxBytes are refused without being read. Every failure is
// logged except a missing file, which is the normal first-run case; `error` (optional) tells
// which one it was.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    ReadFileError* error = nullptr);

}  // namespace engine
