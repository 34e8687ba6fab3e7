#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/core/Callbacks.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

// The booth's entrance pad: standing still on it for STAND_TIME opens the player-upgrades
// window, once per visit (the player has to leave the pad and come back for the next).
class PlayerUpgradeEntranceBehavior : public engine::Component {
public:
    static constexpr float STAND_TIME = 0.2f;

    // Raised when the window opens (the first dock's tutorial waits for it).
    SimpleCallback OnEntered;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;

    // The window's tutorial mode for that upgrade (the first dock's tutorial sets it).
    void SetTutorial(UpgradeType type);

    bool IsWatching() const { return static_cast<bool>(standRoutine) && standRoutine.IsRunning(); }

private:
    engine::Routine StandStillWatch();
    void StopWatch();

    engine::RoutineHandle standRoutine;
};

}  // namespace Brightwell::HarborFalcon
