#pragma once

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

    static bool IsInitialised();
    static bool AreServicesInitialised();

    // Back to the state before start-up; for tests.
    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
