#pragma once

#include <cstdint>
#include <string>

#include "framework/currencies/Currency.h"

namespace Brightwell::HarborFalcon {

// The game's analytics front. This version holds only the two start-up calls the game
// controller makes; the events themselves (money, levels, rewarded videos) come with the
// analytics subsystem and are added here.
class AnalyticsController {
public:
    // Once per game scene, after the save is loaded.
    static void Initialise();
    // Once, when the publisher's kit reports ready.
    static void OnServicesInitialised();

    // Money or gems granted: a resource event of flow "source". Before the kit is ready the
    // event is held back and sent, in order, when it is.
    static void OnMoneyPicked(Currency::Type currency, float amount, const std::string& itemType,
                              const std::string& itemId);
    // A level-up. For now only its log line; the level's analytics events come with the
    // analytics subsystem.
    static void OnNewLevelReached(std::int32_t currentLevel);

    static bool IsInitialised();
    static bool AreServicesInitialised();

    // Back to the state before start-up; for tests.
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
