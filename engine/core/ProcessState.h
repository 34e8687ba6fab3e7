#pragma once

#include <string>
#include <vector>

namespace engine {

// The registry of process-wide state. A game runs once per process, so its services keep
// their state in statics; each such static registers how to clear it, once, where it is
// declared. Tests that boot the game many times in one process clear everything with
// ResetAll and start each boot from a clean slate.
class ProcessState {
public:
    using ResetFunction = void (*)();

    // Lower phases are cleared first: runners that own routines and objects before the
    // services those routines call. Within a phase, by name, so the order does not depend on
    // the link order.
    enum Phase { Runners = 0, Services = 1, Platform = 2 };

    // Registers `reset` under `name` (a second registration of one name replaces the first).
    // Returns true so that it can initialise a static at namespace scope.
    static bool Register(const char* name, ResetFunction reset, Phase phase = Services);
    static void ResetAll();
    // Every registered name, in reset order.
    static std::vector<std::string> Names();
};

}  // namespace engine
