/*
 * Shared helpers for a dock's areas: level number, upgrade price, money stack set-up, and choice
 * of points for the player and the workers. The worker points work as a small reservation list,
 * where AssignWorkerWaitingPoint marks an entry with its worker and ReleaseWorkerWaitingPoint
 * finds it again by that worker.
 */
#include "game/characters/GameplayLayerBehavior.h"

#include "game/progression/BaseUpgrade.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "framework/core/Collaborator.h"
#include "game/characters/ILevelNumber.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

// With no level registered the number is 1, so callers always get a usable value.
std::int32_t GameplayLayerBehavior::LevelNumber() {
    const ILevelNumber* level = Collaborator<ILevelNumber>::Get();
    return level ? level->LevelNumber() : 1;
}

float GameplayLayerBehavior::SqrDistanceToPlayer(engine::Vector3 point) {
    return (point - PlayerBehavior::Position()).SqrMagnitude();
}

// A result of 0 covers three cases: no upgrade, no stage left, or a premium next stage. It does
// not by itself mean that the upgrade is free.
std::int32_t GameplayLayerBehavior::OfferedPrice(const BaseUpgrade* upgrade) {
    const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
    return next && !next->IsPremium() ? next->Price() : 0;
}

void GameplayLayerBehavior::InitMoneyData() {
    MoneyStackBehaviour* stack = moneyStack.Get();
    if (!stack) return;
    stack->Init(moneyStackData);
    // The object's name, the level and the dock number all go into the hash, so renaming the
    // object or renumbering its dock can change it.
    stack->Init(MoneyStackBehaviour::GetMoneyStackHash(GetGameObject()->Name(), LevelNumber(), dockNumber, 1));
}

std::int32_t GameplayLayerBehavior::GetTargetRequirementLimit(WorkerBehavior*) { return -1; }

// Squared distances are enough to compare. With 9, 4 and 4 the second point wins, since a tie does
// not replace the earlier one. With no points the result is the zero vector.
engine::Vector3 GameplayLayerBehavior::GetClosestHoverboardPoint() {
    engine::Vector3 closest = engine::Vector3::Zero();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& point : hoverboardRVPoints) {
        const engine::Transform* t = point.Get();
        if (!t) continue;
        const float d = SqrDistanceToPlayer(t->Position());
        if (d < best) {
            best = d;
            closest = t->Position();
        }
    }
    return closest;
}

// Takes the first free entry in list order, or gives null when all are taken. The entry stays
// taken until the same worker is released.
engine::Transform* GameplayLayerBehavior::AssignWorkerWaitingPoint(WorkerBehavior* worker) {
    for (WorkerWaitingPointData& data : workersWaitingPoints) {
        if (data.IsOccupied) continue;
        data.IsOccupied = true;
        data.Worker = worker;
        return data.point.Get();
    }
    return nullptr;
}

void GameplayLayerBehavior::ReleaseWorkerWaitingPoint(WorkerBehavior* worker) {
    // A point whose worker has gone reads a null worker: it must not count as "held by null".
    if (!worker) return;
    for (WorkerWaitingPointData& data : workersWaitingPoints) {
        if (!data.IsOccupied || data.Worker.Get() != worker) continue;
        data.IsOccupied = false;
        data.Worker = nullptr;
        // One call frees one entry, so a worker that was assigned two points needs two releases.
        return;
    }
}

void GameplayLayerBehavior::InvokeOnPileExtractorChanged(ResourcePileExtractorBehavior* zone) {
    OnPileExtractorChanged(zone);
}

}  // namespace Brightwell::HarborFalcon
