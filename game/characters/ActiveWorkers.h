#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace Brightwell::HarborFalcon {

class WorkerBehavior;

// Every enabled worker of the loaded level, whoever spawned it: a worker joins when it is enabled
// and leaves when it is disabled.
class ActiveWorkers {
public:
    // Each level load, before the level scene loads: a new, empty registry.
    static void Initialise();
    // Level teardown: every registered worker is disabled (back to its pool).
    static void DisableWorkers();

    static void Add(WorkerBehavior* worker);
    static void Remove(WorkerBehavior* worker);

    // Workers that were destroyed while registered read null here.
    static const std::vector<engine::Ref<WorkerBehavior>>& Workers() { return activeWorkers; }
    static int Count() { return activeWorkersCount; }
    // Game time of the last Initialise, for the developer productivity log.
    static double LevelStartTime() { return levelStartTime; }

    // The selected skin's speed factor for the workers (LevelController::WorkersSpeedBoost);
    // a worker takes it when it starts work. A new level keeps it.
    static float SpeedBoost() { return speedBoost; }
    static void SetSpeedBoost(float value) { speedBoost = value; }

private:
    static std::vector<engine::Ref<WorkerBehavior>> activeWorkers;
    static int activeWorkersCount;
    static double levelStartTime;
    static inline float speedBoost = 1.0f;
};

}  // namespace Brightwell::HarborFalcon
