#pragma once

namespace Brightwell::HarborFalcon {

// Per-session statistics (session number, session length). This version only marks the
// start-up call; the session record and its component come with the statistics subsystem.
class SessionStats {
public:
    // Once per game scene, after the save is loaded.
    static void Init();

    static bool IsInitialised();
    // For tests.
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
