#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/AtomicFile.h"

namespace engine {

// Atomic file writes done by a thread of their own, one after another in the order they were
// asked for, so that a frame never waits while the device flushes a save (a few milliseconds
// each on a phone's storage, and the game saves at every step of a tutorial).
//
// Off by default: then every write runs at once on the caller's thread, exactly as
// WriteFileAtomic. The game turns it on for its run; turning it off (and the process-state
// reset) waits for what is queued, so nothing asked for is lost at exit.
class FileWriteQueue {
public:
    // Called once the write is on the device or has failed (a failure is logged, as by
    // WriteFileAtomic). For a queued write that is on the writer thread: it may touch only state
    // guarded by a lock, and must not Flush.
    using Done = std::function<void(bool ok)>;

    // Writes `bytes` to `target` as WriteFileAtomic does. Returns the write's result when it ran
    // at once, true when it was queued.
    static bool Write(std::filesystem::path target, std::string bytes, AtomicWriteOptions options = {}, Done done = {});

    // Returns when every write asked for before the call is done.
    static void Flush();

    static void SetQueued(bool queued);
    static bool Queued();
};

}  // namespace engine
