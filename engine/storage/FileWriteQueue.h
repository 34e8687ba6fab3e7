#pragma once

#include <functional>

namespace engine {

// Atomic file writes done by a thread of their own, one after another in the order they were
// asked for, so that a frame never waits while the device flushes a save (a few milliseconds
// each on a phone's storage, and the game saves at every step of a tutorial).
//
// Off by default: then every write runs at once on the caller's thread. The game turns it on for its run; turning it off (and the process-state
// reset) waits for what is queued, so nothing asked for is lost at exit.
class FileWriteQueue {
public:
    // Runs `write` (a WriteFileAtomic and what its caller does with the result) on the writer
    // thread after every write asked for before it, or at once on the caller's thread when the
    // queue is off. Returns its result when it ran at once, true when it was queued. A queued
    // write may touch only state guarded by a lock, and must not Flush.
    static bool Write(std::function<bool()> write);

    // Returns when every write asked for before the call is done.
    static void Flush();

    static void SetQueued(bool queued);
    static bool Queued();
};

}  // namespace engine
