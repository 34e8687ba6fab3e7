#pragma once

#include <cstdint>

#include "game/port/PierBehavior.h"

namespace Brightwell::HarborFalcon {

// The first dock of each world, where fish go into containers. This version is the dock part
// only (ship, crew, zones, opening, tutorial start); the containers with their cranes, drop-off
// zones and second money stack come with the container station.
class ContainersPierBehavior final : public PierBehavior {
public:
    static constexpr std::int32_t TUTORIAL_ID = 1;  // the first dock's tutorial

    // No container to unload into yet.
    bool HasAvailableExtractor(WorkerBehavior*) override { return false; }
    void ActivateTutorial() override;
    void OnPlayerEnteredUnlockZone() override {}

    template <class V>
    void Fields(V& v) {
        PierBehavior::Fields(v);
    }
};

}  // namespace Brightwell::HarborFalcon
