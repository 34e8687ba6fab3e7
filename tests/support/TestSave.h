#pragma once

// The save service as tests run it: in the data folder the test has set, under a build id of the
// test's choosing, and with writes that skip the flush to disk (tests write and read back many
// saves; what a flush protects against is a power cut, which no test has).
#include <string>

#include "engine/storage/AtomicFile.h"
#include "framework/save/SaveController.h"

namespace test_support {

// Writes without the flush to disk.
inline void UseFastSaveWrites() {
    engine::AtomicWriteOptions fast;
    fast.sync = false;
    Brightwell::SaveController::SetWriteOptions(fast);
}

// A save service started from nothing: the service reset, the build id set, fast writes, and the
// save file of the data folder loaded (or, with startClear, ignored for an empty save).
inline void StartTestSave(bool startClear = false, const std::string& buildId = "test") {
    Brightwell::SaveController::Reset();
    Brightwell::SaveController::SetBuildId(buildId);
    UseFastSaveWrites();
    Brightwell::SaveController::Initialise(0, startClear);
}

}  // namespace test_support
