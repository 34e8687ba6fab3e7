/*
 * Keeps one process-wide list of the level's workers, with a count beside it that is recomputed
 * after each change. Initialise empties both and stamps the start time; Add and Remove then follow
 * the workers, and DisableWorkers walks a copy of the list.
 */
#include "game/characters/ActiveWorkers.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/characters/WorkerBehavior.h"

namespace Brightwell::HarborFalcon {

std::vector<engine::Ref<WorkerBehavior>> ActiveWorkers::activeWorkers;
int ActiveWorkers::activeWorkersCount = 0;
double ActiveWorkers::levelStartTime = 0;

void ActiveWorkers::Initialise() {
    activeWorkers.clear();
    activeWorkersCount = 0;
    levelStartTime = engine::Time::TimeAsDouble();
}

void ActiveWorkers::DisableWorkers() {
    // Each Disable takes its worker out of the list: walk a copy.
    const std::vector<engine::Ref<WorkerBehavior>> workers = activeWorkers;
    for (const auto& ref : workers)
        if (WorkerBehavior* worker = ref.Get()) worker->Disable();
}

void ActiveWorkers::Add(WorkerBehavior* worker) {
    if (!worker) return;
    // Duplicates are not filtered: a worker added twice has two entries, and Remove takes out one
    // per call.
    activeWorkers.emplace_back(worker);
    activeWorkersCount = static_cast<int>(activeWorkers.size());
}

void ActiveWorkers::Remove(WorkerBehavior* worker) {
    auto it = std::find_if(activeWorkers.begin(), activeWorkers.end(),
                           [worker](const engine::Ref<WorkerBehavior>& ref) { return ref.Get() == worker; });
    if (it != activeWorkers.end()) activeWorkers.erase(it);
    // Also drops workers destroyed while registered, so the count may fall by more than one.
    std::erase_if(activeWorkers, [](const engine::Ref<WorkerBehavior>& ref) { return !ref; });
    activeWorkersCount = static_cast<int>(activeWorkers.size());
}

}  // namespace Brightwell::HarborFalcon
