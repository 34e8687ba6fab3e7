#pragma once

#include <cstdint>
#include <string_view>

#include "bridge/kptool/MonoSingleton.h"
#include "engine/core/Routine.h"

namespace KPTOOL {

// Pushes the sea-parcel offer at the player every interval, without a button press: once the
// game screen exists, each interval after the last sea-parcel window closed it opens the
// offer, unless the skin store is open, and never over a reward window that is showing. All
// waits are real time: pausing the game does not delay the offer.
class AutoPlaqueManager final : public MonoSingleton<AutoPlaqueManager>, public MonoInterface {
public:
    static constexpr std::string_view kFullTypeName = "KPTOOL.AutoPlaqueManager";
    static constexpr std::int32_t kDefaultInterval = 40;
    static constexpr double kPollSeconds = 2.0;

    void Init() override {}

    // The loop, run on this manager's object until the application ends.
    engine::Routine SetAutoPlaque();
    // Starts the loop.
    void ShowPlaque();

    std::int32_t IsPlaqueTime = kDefaultInterval;  // seconds between offers
    bool IsPlaque = false;
};

}  // namespace KPTOOL
