#pragma once

#include <cstdint>
#include <memory>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// The "Session Save" record: the number of the current run (1 on the first) and the play time
// of every run, in seconds, as of the last save write.
class SessionSave final : public ISaveObject {
public:
    static constexpr const char* SAVE_UNIQUE_IDENTIFIER = "Session Save";

    std::int32_t sessionNumber = 0;
    float totalPlaytime = 0.0f;

    // Just before a write: the record takes the earlier runs plus this run so far.
    void Flush() override;

    template <class V>
    void Fields(V& v) {
        v("sessionNumber", sessionNumber);
        v("totalPlaytime", totalPlaytime);
    }
};

// Counts the runs on this save and the play time over all of them. The offline income reads
// the run number so that it never shows on the first run.
//
// The earlier runs' total is kept apart from this run's time, so however many writes happen
// between two frames the stored total counts this run exactly once.
class SessionStats {
public:
    // The record before the save is loaded (RegisterGame calls it).
    static void RegisterTypes();
    // Once per game scene, after the save is loaded: takes the record and counts this run.
    static void Init();

    static bool IsInitialised();
    static std::int32_t SessionNumber();
    static float ThisSessionPlaytime();
    static void SetThisSessionPlaytime(float seconds);
    // The earlier runs plus this one.
    static float TotalPlaytime();
    // Every frame, with the play time since this run started.
    static void UpdateSessionTime(float seconds);
    // A write included this run's time in the record.
    static void OnSessionTimeApplied();

    static std::shared_ptr<SessionSave> Save();
    // For tests.
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
